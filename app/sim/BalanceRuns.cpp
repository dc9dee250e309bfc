/*
 * Starts child processes from argument lists and turns the way they end into plain exit codes.
 * RunAll keeps a map from process id to run index: it fills the free slots through Spawn, blocks
 * until some child ends, then uses the map to name the run and free its slot. Plot starts a single
 * script and waits for that one pid through Wait. RunAll waits for any child of this process, so
 * no other code should be waiting for a child of its own meanwhile.
 */
#include "app/sim/BalanceRuns.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <ostream>
#include <thread>

extern char** environ;

int BalanceRuns::Parallel() {
    // The core count may be 0 when the system cannot tell; 0 - 2 is then raised to 1, while 8
    // cores give 6.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, cores - 2);
}

int BalanceRuns::Spawn(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // By convention the first entry is the program's own name. The pointers borrow from the
    // caller's strings, which must stay unchanged until the spawn call returns.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

int BalanceRuns::Wait(int pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A signal can interrupt the wait while the child still runs, so only other errors give
        // up.
        if (errno != EINTR) return 127;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

int BalanceRuns::RunAll(const std::string& program, const std::vector<std::vector<std::string>>& argLists,
                        int parallel, std::ostream& err) {
    int failed = 0;
    size_t next = 0;
    std::map<int, size_t> running;  // pid -> run
    while (next < argLists.size() || !running.empty()) {
        // A limit of zero or less counts as 1; otherwise nothing would start and the outer loop
        // would never end.
        while (next < argLists.size() && static_cast<int>(running.size()) < std::max(1, parallel)) {
            const int pid = Spawn(program, argLists[next]);
            if (pid < 0) {
                err << "balance: could not start run " << next + 1 << " (" << program << ")\n";
                ++failed;
            } else {
                running.emplace(pid, next);
            }
            ++next;
        }
        // Nothing is running when each start in this round failed, and waitpid would have no child
        // to wait for.
        if (running.empty()) continue;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            break;
        }
        auto it = running.find(pid);
        if (it == running.end()) continue;
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        if (code != 0) {
            err << "balance: run " << it->second + 1 << " ended with exit code " << code << "\n";
            ++failed;
        }
        running.erase(it);
    }
    return failed;
}

int BalanceRuns::Plot(const std::string& python, const std::string& script, const std::string& outFolder,
                      const std::vector<std::string>& runFolders, std::ostream& err) {
    std::vector<std::string> args{script, outFolder};
    args.insert(args.end(), runFolders.begin(), runFolders.end());
    const int pid = Spawn(python, args);
    if (pid < 0) {
        err << "balance: could not start " << python << " for the plots\n";
        return 127;
    }
    return Wait(pid);
}
