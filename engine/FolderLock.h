#pragma once
// One process at a time on a folder: a lock file in it ("app.lock") that holds the id of the
// process using it. The lock is an advisory lock on that file (flock), which the system drops
// when the process ends however it ends, so a copy that died leaves nothing in the way: the next
// one takes the lock over. A process holds at most one folder; taking another releases the first.

#include <string>

namespace engine {

class FolderLock {
public:
    static constexpr const char* kFileName = "app.lock";

    // Takes the lock on `folder` (true, also when this process holds it already). False when
    // another running process holds it, with its id in *otherPid (0 when the file names none),
    // or when the lock file cannot be made, with the reason in *error; a folder where locks do not
    // work at all is not refused.
    static bool Acquire(const std::string& folder, int* otherPid, std::string* error);
    static void Release();
    // The folder this process holds; "" when none.
    static std::string HeldFolder();
};

}  // namespace engine
