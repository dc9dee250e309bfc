#include "engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <fmt/format.h>

namespace engine {
namespace {

struct Held {
    int fd = -1;
    std::string folder;
};

Held& H() {
    static Held held;
    return held;
}

int ReadPid(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    return n > 0 ? std::atoi(text) : 0;
}

bool Hold(int fd, const std::string& folder) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Without the id the lock still holds; only a second copy's message is poorer.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    H().fd = fd;
    H().folder = folder;
    return true;
}

}  // namespace

bool FolderLock::Acquire(const std::string& folder, int* otherPid, std::string* error) {
    if (otherPid != nullptr) *otherPid = 0;
    Held& h = H();
    if (h.fd >= 0 && h.folder == folder) return true;
    Release();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string file = (std::filesystem::path(folder) / kFileName).string();
    int fd = -1;
    // A copy that ends removes the file while it still holds the lock; one opened just before
    // that may be locked after it, so the lock counts only on the file that is in the folder.
    for (int attempt = 0; attempt < 5; ++attempt) {
        fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) break;
        struct stat opened {
        }, named{};
        if (::fstat(fd, &opened) == 0 && ::stat(file.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
            opened.st_dev == named.st_dev) {
            return Hold(fd, folder);
        }
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        // A folder that cannot be written: the store reports that itself, and nobody else can
        // write there either.
        if (errno == EROFS || errno == EACCES || errno == ENOTDIR || errno == ENOENT) return true;
        if (error != nullptr) *error = fmt::format("cannot make {}: {}", file, std::strerror(errno));
        return false;
    }
    const int why = errno;
    if (why == EWOULDBLOCK) {
        if (otherPid != nullptr) *otherPid = ReadPid(fd);
        ::close(fd);
        return false;
    }
    // A file system without locks: nothing to hold, nothing to refuse.
    ::close(fd);
    return true;
}

void FolderLock::Release() {
    Held& h = H();
    if (h.fd < 0) return;
    const std::string file = (std::filesystem::path(h.folder) / kFileName).string();
    // Removed while still locked, so that no other copy can have taken it in between.
    ::unlink(file.c_str());
    ::close(h.fd);
    h.fd = -1;
    h.folder.clear();
}

std::string FolderLock::HeldFolder() {
    return H().folder;
}

}  // namespace engine
