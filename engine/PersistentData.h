#pragma once
// The folder where the game keeps its files (preferences, timed events, analytics).
// A run can point it elsewhere (--save-dir); the choice lives for the process and a
// restart inside the process keeps it, like a real restart of the same program would.

#include <string>
#include <system_error>

namespace engine {

class PersistentData {
public:
    // The folder, created when missing. A folder that cannot be created is logged once
    // (with the path and the reason) and its path is returned all the same, so callers
    // report their own failure when they write there.
    static std::string Folder();

    // The folder that Folder() would return, without creating it or logging.
    static std::string Path();

    // The default folder: $XDG_DATA_HOME/isleopolis, else $HOME/.local/share/isleopolis.
    static std::string DefaultPath();

    // Overrides the folder for this process; a relative path is made absolute now so a
    // later change of the working directory does not move the saves. Empty clears it.
    static void SetFolder(const std::string& path);
    static void ClearOverride();

    // Why `path` cannot be used as a folder, given the error that making it gave: a link to
    // nothing says where it points ("a link to /mnt/x, which does not exist"), not the
    // system's "File exists"; else the error's own text.
    static std::string FolderProblem(const std::string& path, const std::error_code& ec);
};

}  // namespace engine
