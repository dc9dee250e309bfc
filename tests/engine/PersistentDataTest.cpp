/*
 * Checks how the persistent data folder is chosen and created: from environment variables by
 * default, from an override when one is set, and with a log line when creation fails. Both sources
 * are process-wide, so EnvVar restores the variables when its scope ends and the fixture clears
 * the override after each test. DefaultPath and Path are compared as text, while Folder is also
 * expected to make the directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/PersistentData.h"
#include "tests/engine/TempFolder.h"

using engine::LogCapture;
using engine::PersistentData;
using isle_test::TempFolder;

namespace {

// Sets or unsets an environment variable for one test and puts it back afterwards.
class EnvVar {
public:
    // The name pointer is kept for the destructor, so it must outlive this object; the tests pass
    // literals. The value is copied by setenv and need not.
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string first, because the pointer from getenv may stop
        // being valid once the variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    // Empty means the variable was unset before, which differs from being set to an empty string:
    // the destructor unsets it in the first case and sets it in the second.
    std::optional<std::string> old_;
};

class PersistentDataTest : public ::testing::Test {
protected:
    void TearDown() override { PersistentData::ClearOverride(); }
    TempFolder temp;
};

TEST_F(PersistentDataTest, DefaultFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/isleopolis"},
        {nullptr, "/home/p", "/home/p/.local/share/isleopolis"},
        {"", "/home/p", "/home/p/.local/share/isleopolis"},
        // Relative XDG values are invalid and ignored.
        {"relative/dir", "/home/p", "/home/p/.local/share/isleopolis"},
    };
    for (const Case& c : cases) {
        // Both variables are restored at the end of each pass, so no case sees the values of the
        // one before.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(PersistentData::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(PersistentData::Path(), c.expected);
    }
}

TEST_F(PersistentDataTest, FolderCreatesTheDefaultFolderOnFirstUse) {
    EnvVar xdg("XDG_DATA_HOME", temp.str().c_str());
    std::string expected = temp / "isleopolis";
    // Guards the test's premise: if the folder were already there, the later check would prove
    // nothing about Folder creating it.
    ASSERT_FALSE(std::filesystem::exists(expected));
    EXPECT_EQ(PersistentData::Folder(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
}

TEST_F(PersistentDataTest, OverrideWinsUntilCleared) {
    EnvVar xdg("XDG_DATA_HOME", temp.str().c_str());
    std::string saves = temp / "runs/one/saves";
    // The trailing slash is dropped from the result, and the missing parents "runs" and "runs/one"
    // are created along with "saves".
    PersistentData::SetFolder(saves + "/");
    EXPECT_EQ(PersistentData::Folder(), saves);
    EXPECT_TRUE(std::filesystem::is_directory(saves));

    PersistentData::ClearOverride();
    EXPECT_EQ(PersistentData::Folder(), temp / "isleopolis");
    PersistentData::SetFolder("");  // empty means no override
    EXPECT_EQ(PersistentData::Path(), temp / "isleopolis");
}

TEST_F(PersistentDataTest, RelativeOverrideIsFixedWhenSet) {
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    PersistentData::SetFolder("saves");
    // The working directory is back to the old one before Folder runs, so a path resolved at that
    // point would land outside the temporary folder.
    std::filesystem::current_path(before);
    EXPECT_EQ(PersistentData::Folder(), temp / "saves");
}

TEST_F(PersistentDataTest, UncreatableFolderIsLoggedOnceAndStillReturned) {
    isle_test::WriteBytes(temp / "file", "x");
    std::string below = temp / "file/saves";
    PersistentData::SetFolder(below);
    LogCapture log;
    EXPECT_EQ(PersistentData::Folder(), below);
    EXPECT_EQ(PersistentData::Folder(), below);
    // Two calls for the same folder give a single line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("Persistent data folder " + below + " cannot be created: ", 0), 0u)
        << log.lines()[0];
    EXPECT_TRUE(log.AnyContains("Not a directory"));

    // Another bad folder is worth its own line.
    std::string other = temp / "file/other";
    PersistentData::SetFolder(other);
    // Called for its log line alone, which brings the count in the same capture from 1 to 2.
    PersistentData::Folder();
    EXPECT_EQ(log.lines().size(), 2u);
}

// A save folder that is a link to nothing says so, not "File exists".
TEST_F(PersistentDataTest, ALinkToNothingIsNamedAsSuch) {
    const std::string link = temp / "saves";
    // A symbolic link can be created although its target does not exist, and here it never does.
    std::filesystem::create_symlink(temp / "unplugged/drive", link);
    PersistentData::SetFolder(link);
    LogCapture log;
    EXPECT_EQ(PersistentData::Folder(), link);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Persistent data folder " + link + " cannot be created: it is a link to " +
                                  (temp / "unplugged/drive") + ", which does not exist");
    // A folder below such a link names the link.
    EXPECT_EQ(PersistentData::FolderProblem(link + "/game", std::make_error_code(std::errc::file_exists)),
              link + " is a link to " + (temp / "unplugged/drive") + ", which does not exist");
}

}  // namespace
