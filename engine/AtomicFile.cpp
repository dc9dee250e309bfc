#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#include "engine/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool Fail(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    } else {
        Debug::LogError(text);
    }
    return false;
}

std::string Reason(int err) {
    return std::strerror(err);
}

std::string FolderOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Makes a rename or unlink in `folder` itself durable. Some file systems cannot sync a
// folder (EINVAL); the data is in place there regardless, so that is not an error.
int SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int result = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) result = errno;
    ::close(fd);
    return result;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::string TemporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return fmt::format("{}.tmp-{}-{}", path, static_cast<long>(::getpid()), counter++);
}

// The process id in a temporary's name ("<file>.tmp-<pid>-<n>"), or 0 when the name is not one.
long TemporaryOwner(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const char* digits = name.c_str() + prefix.size();
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return 0;
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(digits, &end, 10);
    if (errno != 0 || end == digits || *end != '-' || pid <= 0 || end[1] == '\0') return 0;
    for (const char* c = end + 1; *c != '\0'; ++c) {
        if (!std::isdigit(static_cast<unsigned char>(*c))) return 0;
    }
    return pid;
}

// A process killed between creating its temporary and renaming it leaves the temporary
// behind. Those of processes that have ended are removed; a running one may still be writing.
void RemoveStaleTemporaries(const std::string& path) {
    const std::string prefix = fs::path(path).filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = TemporaryOwner(it->path().filename().string(), prefix);
        if (pid == 0 || pid == static_cast<long>(::getpid())) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlink(it->path().c_str());
    }
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* error) {
    std::string temp = TemporaryName(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // A temporary left by an earlier process that had the same id: take the next name.
    for (int tries = 0; fd < 0 && errno == EEXIST && tries < 100; ++tries) {
        temp = TemporaryName(path);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    }
    if (fd < 0) {
        return Fail(error, fmt::format("Cannot write {}: cannot create the temporary file {}: {}", path, temp,
                                       Reason(errno)));
    }
    // A replaced file keeps its permissions.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    auto abandon = [&](const char* step, int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, fmt::format("Cannot write {}: {} failed: {}", path, step, Reason(err)));
    };
    if (!WriteAll(fd, bytes)) return abandon("writing", errno);
    if (::fsync(fd) != 0) return abandon("flushing to disk", errno);
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, fmt::format("Cannot write {}: closing failed: {}", path, Reason(err)));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, fmt::format("Cannot write {}: replacing the file failed: {}", path, Reason(err)));
    }
    // The new content is in place; only its survival of a power cut is in doubt.
    if (int err = SyncFolder(FolderOf(path)); err != 0) {
        Debug::LogWarning(fmt::format("Wrote {} but could not flush its folder: {}", path, Reason(err)));
    }
    RemoveStaleTemporaries(path);
    return true;
}

bool AtomicFile::Read(const std::string& path, std::string& out, std::string* error) {
    // Non-blocking so that a pipe in the file's place is refused instead of hanging.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Fail(error, fmt::format("Cannot read {}: {}", path, Reason(errno)));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int err = errno;
        ::close(fd);
        return Fail(error, fmt::format("Cannot read {}: {}", path, Reason(err)));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Fail(error, fmt::format("Cannot read {}: {}", path,
                                       S_ISDIR(info.st_mode) ? Reason(EISDIR) : "not a regular file"));
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return Fail(error, fmt::format("Cannot read {}: {}", path, Reason(err)));
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(bytes);
    return true;
}

bool AtomicFile::Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool AtomicFile::Remove(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) return true;
        return Fail(error, fmt::format("Cannot remove {}: {}", path, Reason(errno)));
    }
    SyncFolder(FolderOf(path));
    return true;
}

}  // namespace engine
