#include "engine/PersistentData.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct FolderState {
    std::string override;
    std::string failedPath;  // the folder whose creation failure was logged last
};

FolderState& State() {
    static FolderState state;
    return state;
}

// XDG says relative values are invalid and must be ignored.
const char* AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return nullptr;
    return value;
}

std::string HomeFolder() {
    if (const char* home = AbsoluteEnv("HOME")) return home;
    // No usable $HOME (a service account, a stripped environment): ask the user database.
    std::string buffer(16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    // Last resort: the working directory, so the game still has somewhere to write.
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? std::string(".") : cwd.string();
}

}  // namespace

std::string PersistentData::DefaultPath() {
    if (const char* xdg = AbsoluteEnv("XDG_DATA_HOME")) return (fs::path(xdg) / "isleopolis").string();
    return (fs::path(HomeFolder()) / ".local" / "share" / "isleopolis").string();
}

std::string PersistentData::Path() {
    const FolderState& s = State();
    return s.override.empty() ? DefaultPath() : s.override;
}

std::string PersistentData::Folder() {
    FolderState& s = State();
    std::string path = Path();
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        s.failedPath.clear();
        return path;
    }
    fs::create_directories(path, ec);
    if (ec && !fs::is_directory(path)) {
        if (s.failedPath != path) {
            Debug::LogError(fmt::format("Persistent data folder {} cannot be created: {}", path,
                                        FolderProblem(path, ec)));
            s.failedPath = path;
        }
    } else {
        s.failedPath.clear();
    }
    return path;
}

void PersistentData::SetFolder(const std::string& path) {
    if (path.empty()) {
        ClearOverride();
        return;
    }
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) {
        State().override = path;
        return;
    }
    absolute = absolute.lexically_normal();
    // "saves/" and "saves" are the same folder; keep one spelling.
    if (!absolute.has_filename() && absolute.has_parent_path() && absolute != absolute.root_path()) {
        absolute = absolute.parent_path();
    }
    State().override = absolute.string();
}

std::string PersistentData::FolderProblem(const std::string& path, const std::error_code& ec) {
    // The link itself, or the first link on the way that leads nowhere.
    std::error_code linkEc;
    for (fs::path at = fs::path(path); !at.empty(); at = at.parent_path()) {
        if (fs::is_symlink(fs::symlink_status(at, linkEc)) && !fs::exists(at, linkEc)) {
            const fs::path target = fs::read_symlink(at, linkEc);
            const std::string where = at == fs::path(path) ? "it is" : at.string() + " is";
            return fmt::format("{} a link to {}, which does not exist", where,
                               Debug::Head(target.string(), 200));
        }
        if (at == at.root_path()) break;
    }
    return ec.message();
}

void PersistentData::ClearOverride() {
    State().override.clear();
}

}  // namespace engine
