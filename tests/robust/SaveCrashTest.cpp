// The save under SIGKILL: a child process saves the park again and again and is killed at a
// random moment; the parent then loads the way the next start of the game would. What it
// finds must be a whole record the child saved: the last one the child reported done, or the
// one it was writing when it died (its commit may land just before the kill). Never a damaged
// text, never the backup standing in for a good save, never an empty park.
//
// The ctest run kills 1,000 children per store mode; ISLE_SAVE_CRASH_KILLS=10000 (or any
// count) makes a longer run, ISLE_SAVE_CRASH_SEED another sequence of moments.
//
// The child is a plain fork of this process (no exec, which costs far more under the
// sanitizers): the test program is single-threaded and holds no open database across the
// fork, so the child may use the whole engine.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Record.h"
#include "save/PlayerSave.h"
#include "tests/engine/TempFolder.h"

using engine::AtomicFile;
using engine::PlayerPrefs;
using Clock = std::chrono::steady_clock;

namespace {

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

int64_t MicrosSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// The record sizes a run cycles through: one ride (about 1 KB of text) to 300 (about 17 KB).
constexpr std::array<int, 5> kRides = {1, 8, 40, 120, 300};

size_t SizeClass(int seq) {
    return static_cast<size_t>(seq) % kRides.size();
}

// Save number `seq` of the run: its number is the prestige count.
void Fill(PlayerSave::PlayerData& d, int seq) {
    d.isTutorialSuccess = true;
    d.saveVersion = "1.0";
    d.prestigeCount = seq;
    d.softCurrency.Clone(SuperBigFloat(static_cast<float>(seq % 997) + 0.5f, seq % 9));
    d.hardCurrency.Clone(SuperBigFloat(static_cast<float>(seq % 13)));
    d.experience.lv = seq % 60;
    d.inventorySaveStructures.data.clear();
    for (int i = 0; i < kRides[SizeClass(seq)]; ++i) {
        d.inventorySaveStructures.data.push_back(
            {fmt::format("ST{:04}", i), (i + seq) % 50, fmt::format("ST{:04}{:02}", i, seq % 100)});
    }
}

// The text of save `seq`, kept for the few numbers a check can meet.
const std::string& Expected(int seq) {
    static std::map<int, std::string> texts;
    auto it = texts.find(seq);
    if (it != texts.end()) return it->second;
    while (texts.size() > 8) texts.erase(texts.begin());
    PlayerSave save;
    Fill(save.data, seq);
    return texts[seq] = engine::RecordJson::ToText(save.data, "Save data");
}

// What the child tells the parent through the pipe, in order.
struct Note {
    enum Kind : int32_t { loaded, started, done, failed };
    int32_t kind;
    int32_t seq;
    int64_t micros;  // loaded: time to open and load; done: time the save took
};

struct Mode {
    const char* name;
    bool isFile;
};

class SaveCrashTest : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        engine::PersistentData::SetFolder(temp.str());
    }
    void TearDown() override {
        PlayerPrefs::Close();
        engine::PersistentData::ClearOverride();
    }

    void Configure(PlayerSave& save) const {
        save.isUseSavePath = GetParam().isFile;
        save.saveName = GetParam().isFile ? "park.json" : "";
    }

    [[noreturn]] void Child(int out) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const auto start = Clock::now();
        auto tell = [out](int32_t kind, int seq, int64_t micros) {
            const Note note{kind, seq, micros};
            if (::write(out, &note, sizeof note) != sizeof note) ::_exit(4);
        };
        bool failedSave = false;
        engine::Debug::AddSink([&](engine::LogLevel, std::string_view line) {
            if (line.find("PlayerSave >> Save failed") != std::string_view::npos) failedSave = true;
        });
        PlayerPrefs::Open(temp.str());
        PlayerSave save;
        Configure(save);
        int seq = save.Load() ? save.data.prestigeCount : 0;
        tell(Note::loaded, seq, MicrosSince(start));
        // Loading cleared the record's save name with it; the child keeps using its own.
        Configure(save);
        save.isReadyToSave = true;
        // Bounded, so that a parent that stops killing does not leave it running for ever.
        for (int i = 0; i < 100000; ++i) {
            Fill(save.data, ++seq);
            const auto begin = Clock::now();
            tell(Note::started, seq, 0);
            save.Save(true);
            if (failedSave) {
                tell(Note::failed, seq, 0);
                ::_exit(3);
            }
            tell(Note::done, seq, MicrosSince(begin));
        }
        // The parent always kills; a child that runs out of saves waits for it.
        for (;;) ::pause();
    }

    // The raw text of the slot or of its backup; "" when there is none.
    std::string Stored(bool backup) const {
        if (GetParam().isFile) {
            std::string text;
            AtomicFile::Read(temp / (backup ? "park.json.bak" : "park.json"), text);
            return text;
        }
        return PlayerPrefs::GetString(backup ? "isleopolis.bak" : "isleopolis");
    }

    // The temporary files a killed write left, by name.
    std::string LeftoverTemporaries() const {
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp-") != std::string::npos) names += " " + name;
        }
        return names;
    }

    isle_test::TempFolder temp;
};

TEST_P(SaveCrashTest, AKilledSaveLeavesAWholeRecordTheChildSaved) {
    const int kills = EnvInt("ISLE_SAVE_CRASH_KILLS", 1000);
    const unsigned seed = static_cast<unsigned>(EnvInt("ISLE_SAVE_CRASH_SEED", 20260304));
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> whichSave(1, 3);

    // How long starting up and each size of save take here, learnt as the run goes, so that
    // the kill moments spread over the whole of a write whatever the machine's speed.
    int64_t startUpMicros = 10000;
    std::array<int64_t, kRides.size()> saveMicros;
    saveMicros.fill(10000);

    int verified = 0;  // the save number the last check found on disk
    int midSave = 0, duringStartUp = 0, landedUnreported = 0, largest = 0;
    const auto start = Clock::now();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(fmt::format("kill {} of {} (seed {})", kill + 1, kills, seed));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const auto forked = Clock::now();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Child(fds[1]);
        }
        ::close(fds[1]);

        // One kill in ten while the child opens the store and loads; the others while it
        // writes its first, second or third save.
        std::vector<Note> notes;
        Note note{};
        if (unit(random) < 0.1) {
            std::this_thread::sleep_for(
                std::chrono::microseconds(static_cast<int64_t>(unit(random) * startUpMicros)));
        } else {
            const int target = whichSave(random);
            int started = 0;
            while (::read(fds[0], &note, sizeof note) == sizeof note) {
                notes.push_back(note);
                if (note.kind == Note::loaded) startUpMicros = MicrosSince(forked);
                if (note.kind == Note::done) {
                    int64_t& known = saveMicros[SizeClass(note.seq)];
                    known = (3 * known + note.micros) / 4;
                }
                if (note.kind == Note::started && ++started == target) break;
            }
            const int64_t length = saveMicros[SizeClass(note.seq)];
            std::this_thread::sleep_for(
                std::chrono::microseconds(static_cast<int64_t>(unit(random) * 1.2 * length)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        while (::read(fds[0], &note, sizeof note) == sizeof note) notes.push_back(note);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own with status " << status
            << (notes.empty()
                    ? std::string()
                    : fmt::format(" after note {} of save {}", notes.back().kind, notes.back().seq));

        int lastDone = verified, lastStarted = verified;
        bool loaded = false;
        for (const Note& n : notes) {
            if (n.kind == Note::loaded) {
                loaded = true;
                ASSERT_EQ(n.seq, verified) << "the child found another park than the parent";
            }
            if (n.kind == Note::started) lastStarted = n.seq;
            if (n.kind == Note::done) lastDone = n.seq;
        }
        if (!loaded) ++duringStartUp;
        if (lastStarted != lastDone) ++midSave;

        // The next start of the game.
        engine::LogCapture log;
        PlayerPrefs::Open(temp.str());
        PlayerSave fresh;
        Configure(fresh);
        const bool found = fresh.Load();
        const int seq = fresh.data.prestigeCount;
        ASSERT_TRUE(seq == lastDone || seq == lastStarted)
            << "loaded save " << seq << "; the child had finished " << lastDone << " and started "
            << lastStarted;
        if (seq != lastDone) ++landedUnreported;
        ASSERT_EQ(found, seq > 0);
        ASSERT_FALSE(log.AnyContains("unreadable")) << "the main text was damaged";
        if (seq > 0) {
            const std::string text = Stored(false);
            ASSERT_EQ(text, Expected(seq));
            largest = std::max(largest, static_cast<int>(text.size()));
            // The backup is the save before. In file mode it is written first, so a kill
            // between the two files leaves both at the current save.
            const std::string backup = Stored(true);
            const bool bothCurrent = GetParam().isFile && backup == text;
            if (seq > 1 && !bothCurrent) {
                ASSERT_EQ(backup, Expected(seq - 1));
            }
        }
        PlayerPrefs::Close();
        const int verifiedBefore = verified;
        verified = seq;
        // A killed write leaves its temporary file behind; a completed save clears those of
        // the children before, so after one only this child's unfinished write can be left.
        if (GetParam().isFile && lastDone > verifiedBefore) {
            const std::string leftovers = LeftoverTemporaries();
            const std::string own = fmt::format(".tmp-{}-", pid);
            ASSERT_LE(std::count(leftovers.begin(), leftovers.end(), ' '), 1) << leftovers;
            ASSERT_TRUE(leftovers.empty() || leftovers.find(own) != std::string::npos) << leftovers;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf(
        "[ %s ] %d kills in %.1f s (%.1f ms each): %d during a save, %d during start-up, %d after an "
        "unreported commit; %d saves made, largest text %d bytes; start-up %.1f ms, largest save %.1f ms\n",
        GetParam().name, kills, seconds, 1000 * seconds / kills, midSave, duringStartUp, landedUnreported,
        verified, largest, startUpMicros / 1000.0, saveMicros[kRides.size() - 1] / 1000.0);
    // The test proves little unless most kills hit the child while it writes.
    EXPECT_GT(midSave, kills / 2);
    EXPECT_GT(verified, kills / 2) << "the child must get on with saving between kills";
}

// A kill while the start-up repairs a damaged prefs.db (reads what it can, builds the new
// store, moves the damaged one aside, puts the new one in its place): the next start finds
// the park, wherever in those steps the kill came. ISLE_SAVE_CRASH_REPAIR_KILLS sets the count.
TEST(SaveCrashRepairTest, AKillDuringTheRepairOfADamagedStoreKeepsThePark) {
    const int kills = EnvInt("ISLE_SAVE_CRASH_REPAIR_KILLS", 200);
    std::mt19937 random(static_cast<unsigned>(EnvInt("ISLE_SAVE_CRASH_SEED", 20260304)));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    isle_test::TempFolder temp;
    PlayerPrefs::Close();
    int64_t repairMicros = 20000;
    int beforeDone = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(fmt::format("kill {} of {}", kill + 1, kills));
        const std::string folder = temp / std::to_string(kill);
        const int seq = kill + 1;
        // The save first, then enough after it that cutting the file in half spares the save.
        PlayerPrefs::Open(folder);
        PlayerPrefs::SetString("isleopolis", Expected(seq));
        ASSERT_TRUE(PlayerPrefs::Save());
        for (int i = 0; i < 40; ++i)
            PlayerPrefs::SetString(fmt::format("filler{}", i), std::string(1000, 'f'));
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        const std::filesystem::path db = std::filesystem::path(folder) / "prefs.db";
        std::filesystem::resize_file(db, std::filesystem::file_size(db) / 2);

        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const auto begin = Clock::now();
            PlayerPrefs::Open(folder);
            const Note note{Note::done, seq, MicrosSince(begin)};
            if (::write(fds[1], &note, sizeof note) != sizeof note) ::_exit(4);
            ::pause();
            ::_exit(0);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(static_cast<int64_t>(unit(random) * 1.2 * repairMicros)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        Note note{};
        if (::read(fds[0], &note, sizeof note) == sizeof note) {
            repairMicros = (3 * repairMicros + note.micros) / 4;
        } else {
            ++beforeDone;
        }
        ::close(fds[0]);

        PlayerPrefs::Open(folder);
        PlayerSave fresh;
        ASSERT_TRUE(fresh.Load()) << "a new park after the kill";
        ASSERT_EQ(fresh.data.prestigeCount, seq);
        ASSERT_FALSE(std::filesystem::exists(db.string() + ".repair"));
        PlayerPrefs::Close();
        std::filesystem::remove_all(folder);
    }
    std::printf("[ repair ] %d kills, %d before the repair was done; a repair takes %.1f ms\n", kills,
                beforeDone, repairMicros / 1000.0);
    EXPECT_GT(beforeDone, kills / 2) << "most kills must land inside the repair";
}

INSTANTIATE_TEST_SUITE_P(Stores, SaveCrashTest, ::testing::Values(Mode{"prefs", false}, Mode{"file", true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
