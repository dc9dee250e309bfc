/*
 * Runs the folder lock against a real second process, since a repeated Acquire by the holding
 * process simply succeeds and would show no refusal. HolderOf forks a child that takes the lock,
 * reports the outcome over a pipe and then sleeps; the tests compete with that child, kill it and
 * try again. The held lock is static state of the process, so the tests release it before another
 * process is meant to get the same folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FolderLock.h"
#include "tests/engine/TempFolder.h"

using engine::FolderLock;

namespace {

// Another process that takes the lock and keeps it until it is killed.
pid_t HolderOf(const std::string& folder) {
    // The pipe orders the two processes: the parent's read blocks until the child has tried the
    // lock, so no sleep or polling is needed.
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(fds[0]);
        FolderLock::Release();  // not the parent's
        const char ok = FolderLock::Acquire(folder, nullptr, nullptr) ? 'y' : 'n';
        if (::write(fds[1], &ok, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ::close(fds[1]);
    // A child that dies before writing makes read return 0, because the parent has closed its own
    // write end; that counts as failure, like an 'n'.
    char ok = 'n';
    if (::read(fds[0], &ok, 1) != 1 || ok != 'y') return -1;
    ::close(fds[0]);
    return pid;
}

TEST(FolderLockTest, ASecondProcessIsRefusedWithTheHoldersIdUntilTheHolderIsGone) {
    isle_test::TempFolder temp;
    FolderLock::Release();
    const pid_t holder = HolderOf(temp.str());
    ASSERT_GT(holder, 0);
    int other = 0;
    std::string error;
    EXPECT_FALSE(FolderLock::Acquire(temp.str(), &other, &error));
    EXPECT_EQ(other, holder);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(FolderLock::HeldFolder(), "");

    // Killed, not closed: the system drops its lock, and the file it left is taken over.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(FolderLock::Acquire(temp.str(), &other, &error));
    EXPECT_EQ(FolderLock::HeldFolder(), temp.str());
    std::string pid;
    std::ifstream(std::filesystem::path(temp.str()) / FolderLock::kFileName) >> pid;
    EXPECT_EQ(pid, std::to_string(::getpid()));
    EXPECT_TRUE(FolderLock::Acquire(temp.str(), &other, &error)) << "held by this process already";

    FolderLock::Release();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(temp.str()) / FolderLock::kFileName));
    const pid_t next = HolderOf(temp.str());
    EXPECT_GT(next, 0) << "released on exit: the next copy takes it";
    if (next > 0) {
        ::kill(next, SIGKILL);
        ::waitpid(next, nullptr, 0);
    }
}

TEST(FolderLockTest, TakingAnotherFolderReleasesTheFirst) {
    isle_test::TempFolder temp;
    ASSERT_TRUE(FolderLock::Acquire(temp / "a", nullptr, nullptr));
    ASSERT_TRUE(FolderLock::Acquire(temp / "b", nullptr, nullptr));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(temp / "a") / FolderLock::kFileName));
    // Folder "a" must be free for others while this process still holds "b".
    const pid_t holder = HolderOf(temp / "a");
    EXPECT_GT(holder, 0);
    if (holder > 0) {
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
    }
    FolderLock::Release();
}

}  // namespace
