/*
 * Runs whole-file writes, reads and removals against real folders and checks what is left on disk.
 * Failures are judged by the returned false plus the text put into the error string, or into the
 * log when no string is passed. The first three tests count folder entries afterwards, since a
 * finished or failed write must leave no temporary beside its target. The last test depends on how
 * temporaries are named: target path, ".tmp-", process id, "-" and a counter. It plants files
 * under such names before writing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "tests/engine/TempFolder.h"

using engine::AtomicFile;
using isle_test::TempFolder;

namespace {

// Counts direct entries only, and a subfolder counts as one, so a test that makes a folder has to
// include it in the expected number.
size_t FilesIn(const TempFolder& folder) {
    size_t n = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder.path())) ++n;
    return n;
}

TEST(AtomicFile, WritesReplacesReadsAndRemoves) {
    TempFolder temp;
    std::string path = temp / "TimeEvents";
    std::string error;
    EXPECT_FALSE(AtomicFile::Exists(path));
    ASSERT_TRUE(AtomicFile::Write(path, "first", &error)) << error;
    EXPECT_TRUE(AtomicFile::Exists(path));

    std::string bytes(100000, '\0');  // binary, with NULs, larger than one read chunk
    // The cast keeps the low byte, so values wrap: i = 37 gives 259, stored as 3. As 7 is odd,
    // every byte value turns up within 256 steps, and a text-mode or NUL-terminated copy would
    // show.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    ::chmod(path.c_str(), 0600);
    // The target exists by now and its mode was just narrowed to 0600, so this write takes the
    // replace path rather than the create path.
    ASSERT_TRUE(AtomicFile::Write(path, bytes, &error)) << error;
    std::string read;
    ASSERT_TRUE(AtomicFile::Read(path, read, &error)) << error;
    EXPECT_EQ(read, bytes);
    struct stat info {};
    ::stat(path.c_str(), &info);
    // st_mode also carries the file type bits; the mask leaves just the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "a replaced file keeps its permissions";
    EXPECT_EQ(FilesIn(temp), 1u) << "no temporary left behind";

    EXPECT_TRUE(AtomicFile::Remove(path, &error));
    EXPECT_FALSE(AtomicFile::Exists(path));
    EXPECT_TRUE(AtomicFile::Remove(path, &error)) << "removing a missing file leaves it missing";
}

TEST(AtomicFile, FailuresNameThePathAndReasonAndKeepTheOldFile) {
    TempFolder temp;
    std::string file = temp / "file";
    // This file serves twice: as the old content that must survive, and as a parent that is not a
    // directory in the second case below.
    ASSERT_TRUE(AtomicFile::Write(file, "old"));
    std::filesystem::create_directory(temp / "folder");

    struct Case {
        const char* what;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"folder missing", temp / "missing/x", "No such file or directory"},
        {"folder is a file", temp / "file/x", "Not a directory"},
        {"target is a folder", temp / "folder", "Is a directory"},
    };
    for (const Case& c : cases) {
        // A fresh string per case, so text from an earlier failure cannot satisfy the checks.
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(c.path, "new", &error)) << c.what;
        EXPECT_NE(error.find("Cannot write " + c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(isle_test::ReadBytes(file), "old");
    // The two entries are "file" and "folder".
    EXPECT_EQ(FilesIn(temp), 2u) << "no temporary left behind";

    // The marker text shows that a failed read leaves the caller's string alone.
    std::string error, out = "untouched";
    EXPECT_FALSE(AtomicFile::Read(temp / "missing", out, &error));
    EXPECT_EQ(error, "Cannot read " + (temp / "missing") + ": No such file or directory");
    EXPECT_FALSE(AtomicFile::Read(temp / "folder", out, &error));
    EXPECT_EQ(error, "Cannot read " + (temp / "folder") + ": Is a directory");
    EXPECT_EQ(out, "untouched");
    // Exists answers for files, so a folder at the path counts as absent, and Remove refuses it
    // instead of deleting it.
    EXPECT_FALSE(AtomicFile::Exists(temp / "folder"));
    EXPECT_FALSE(AtomicFile::Remove(temp / "folder", &error));
    EXPECT_NE(error.find("Cannot remove"), std::string::npos);

    // Without an error string the text goes to the log.
    engine::LogCapture log;
    EXPECT_FALSE(AtomicFile::Read(temp / "missing", out));
    EXPECT_TRUE(log.Contains("Cannot read " + (temp / "missing") + ": No such file or directory"));
}

TEST(AtomicFile, DiskFullLeavesTheOldFileAndNoTemporary) {
    isle_test::SmallDisk disk("256k");
    // Mounting depends on the rights of the user running the tests, so a refusal skips the test
    // rather than failing it.
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.reason() << ")";
    std::string path = disk.path() + "/save.json";
    ASSERT_TRUE(AtomicFile::Write(path, "old save"));

    std::string error;
    // 1 << 20 is 1048576 bytes, four times the 256k disk, so space runs out part-way through the
    // data.
    EXPECT_FALSE(AtomicFile::Write(path, std::string(1 << 20, 'n'), &error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(isle_test::ReadBytes(path), "old save");
    size_t files = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(disk.path())) ++files;
    EXPECT_EQ(files, 1u);
}

// What a process killed mid-write leaves behind must neither pile up nor block the next
// process that happens to get the same id.
TEST(AtomicFile, TemporariesOfEndedProcessesAreClearedAndATakenNameIsSkipped) {
    TempFolder temp;
    const std::string path = temp / "save.json";
    const pid_t ended = ::fork();
    // _exit leaves the child without running exit handlers or flushing buffers copied from the
    // parent, which would repeat test output.
    if (ended == 0) ::_exit(0);
    // Must come before the wait: a failed fork gives -1, and waitpid(-1) would wait for any child.
    // The wait itself matters because an unreaped child still holds its process id and would not
    // look ended.
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    const std::string dead = path + ".tmp-" + std::to_string(ended) + "-0";
    const std::string running = path + ".tmp-1-0";  // init runs for as long as we do
    const std::string otherFile = temp / "other.json.tmp-" + std::to_string(ended) + "-0";
    const std::string notOurs = path + ".tmp-notes";
    for (const std::string& name : {dead, running, otherFile, notOurs}) isle_test::WriteBytes(name, "x");

    // The name of this process's next temporary shows in the error of a write that cannot
    // create it; the ones after it are taken as a crashed earlier run with this id would.
    std::string error;
    ASSERT_FALSE(AtomicFile::Write(temp / "missing/x", "x", &error));
    const std::string mark = ".tmp-" + std::to_string(::getpid()) + "-";
    const size_t at = error.find(mark);
    ASSERT_NE(at, std::string::npos) << error;
    // stoul stops at the first non-digit. If the error names counter 3, next is 4 and the loop
    // below plants files 4 to 8.
    const unsigned next = static_cast<unsigned>(std::stoul(error.substr(at + mark.size()))) + 1;
    for (unsigned n = next; n < next + 5; ++n) {
        isle_test::WriteBytes(path + mark + std::to_string(n), "stale");
    }

    // One call has to do both jobs: clear the dead process's temporary and get past five taken
    // names.
    ASSERT_TRUE(AtomicFile::Write(path, "new save", &error)) << error;
    EXPECT_EQ(isle_test::ReadBytes(path), "new save");
    EXPECT_FALSE(std::filesystem::exists(dead));
    // Each survivor differs from the dead name in one respect: a live process id, another target
    // file, or a suffix that is not an id and counter.
    for (const std::string& name : {running, otherFile, notOurs}) {
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
    }
    EXPECT_EQ(isle_test::ReadBytes(path + mark + std::to_string(next)), "stale")
        << "this process's own names are never taken for stale";
}

}  // namespace
