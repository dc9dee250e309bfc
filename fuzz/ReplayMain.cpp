// The fuzz targets without libFuzzer: runs every seed of the corpus folders given, then a fixed
// number of inputs made by mutating them, under whatever sanitizers the build has. It takes
// libFuzzer's flags for what it does, so one command line serves both:
//     fuzz_save_text -runs=3000 -seed=1 -max_len=65536 -timeout=10 <folder or file>...
// A crash, a sanitizer report, a broken check or an input running past the timeout stops the
// run with the input written to "<artifact_prefix>crash-<n>" (or "timeout-<n>").

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// libFuzzer treats this hook as optional, but main calls it unconditionally, so each target linked
// here must define it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// The input being run, for the handlers that keep it when the run dies.
std::string g_current;
std::string g_artifactPrefix;
long g_index = 0;

// Runs inside a signal handler or the sanitizers' death callback, so the file and the report go
// out through plain open and write calls, which leave the stdio streams alone. With the prefix
// "out/" and input 12, the kind "crash" gives "out/crash-12".
void KeepInput(const char* kind) {
    char name[4096];
    std::snprintf(name, sizeof name, "%s%s-%ld", g_artifactPrefix.c_str(), kind, g_index);
    int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        ssize_t ignored = ::write(fd, g_current.data(), g_current.size());
        (void)ignored;
        ::close(fd);
    }
    char line[4200];
    // The name holds at most 4095 characters and the rest of the line under 100, so 4200 bytes are
    // enough and n is the true length to write.
    int n = std::snprintf(line, sizeof line, "replay: input %ld (%zu bytes) kept as %s\n", g_index,
                          g_current.size(), name);
    if (n > 0) {
        ssize_t ignored = ::write(STDERR_FILENO, line, static_cast<size_t>(n));
        (void)ignored;
    }
}

#if defined(__SANITIZE_ADDRESS__)
void OnDeath() {
    KeepInput("crash");
}
#endif

// _exit ends the process at once, without running destructors or exit handlers on whatever state
// the interrupted input left behind. Status 1 sets a dead run apart from 0 for a finished one and
// 2 for a bad corpus path.
void OnSignal(int sig) {
    if (sig == SIGALRM) {
        const char text[] = "replay: an input ran past the timeout\n";
        ssize_t ignored = ::write(STDERR_FILENO, text, sizeof text - 1);
        (void)ignored;
        KeepInput("timeout");
    } else {
        KeepInput("crash");
    }
    ::_exit(1);
}

// Byte sequences that parsers of numbers and JSON treat specially.
const std::vector<std::string>& Tokens() {
    static const std::vector<std::string> tokens = {"{",
                                                    "}",
                                                    "[",
                                                    "]",
                                                    "\"",
                                                    ":",
                                                    ",",
                                                    "\\",
                                                    "\\u0000",
                                                    "\\ud800",
                                                    "null",
                                                    "true",
                                                    "false",
                                                    "-",
                                                    "+",
                                                    ".",
                                                    "e",
                                                    "E",
                                                    "0",
                                                    "1e999",
                                                    "-0",
                                                    "NaN",
                                                    "Infinity",
                                                    "1e-45",
                                                    "1e39",
                                                    "\xff",
                                                    "\xc3",
                                                    "\n",
                                                    " ",
                                                    "#",
                                                    "\t",
                                                    "999999",
                                                    "1000",
                                                    "2147483648",
                                                    "-2147483649",
                                                    "18446744073709551616",
                                                    "3.4028235e38",
                                                    "0.5",
                                                    "\"value\"",
                                                    "\"notation\"",
                                                    "\"uid\"",
                                                    "\"kind\""};
    return tokens;
}

// Starts from a random seed, or from an empty string when there are no seeds, and applies one to
// six random edits, each to the result of the one before. All choices come from `random`, so the
// same seed number over the same corpus gives the same inputs again.
std::string Mutate(const std::vector<std::string>& corpus, std::mt19937_64& random, size_t maxLen) {
    // Gives 0 to n - 1. The zero case keeps an empty range from dividing by zero.
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(random() % n); };
    std::string s = corpus.empty() ? std::string() : corpus[pick(corpus.size())];
    const int steps = 1 + static_cast<int>(pick(6));
    for (int i = 0; i < steps; ++i) {
        // Drawn anew for each edit because the length changes. It can equal s.size(), which
        // insert, erase, substr and resize all accept as the end.
        const size_t at = pick(s.size() + 1);
        switch (pick(8)) {
            case 0:  // flip a bit
                if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
                break;
            case 1:  // any byte
                if (!s.empty()) s[pick(s.size())] = static_cast<char>(random());
                break;
            case 2:  // insert bytes
                s.insert(at, 1 + pick(4), static_cast<char>(random()));
                break;
            case 3:  // cut a piece
                if (!s.empty()) s.erase(at, 1 + pick(std::min<size_t>(s.size(), 64)));
                break;
            case 4:  // repeat a piece
                if (!s.empty()) {
                    const size_t from = pick(s.size());
                    s.insert(at, s.substr(from, 1 + pick(32)));
                }
                break;
            case 5:  // a token
                s.insert(at, Tokens()[pick(Tokens().size())]);
                break;
            case 6:  // the tail of another seed
                if (!corpus.empty()) {
                    const std::string& other = corpus[pick(corpus.size())];
                    // Both cut points are free: cutting "abcd" at 2 and "wxyz" at 3 gives "abz".
                    s = s.substr(0, at) + other.substr(pick(other.size() + 1));
                }
                break;
            default:  // cut short
                s.resize(at);
                break;
        }
    }
    // Edits can grow the text past the limit, so it is cut once at the end. Seeds that main runs
    // unchanged are not cut.
    if (s.size() > maxLen) s.resize(maxLen);
    return s;
}

// The name carries its equals sign, so "-runs=3000" against "-runs=" leaves "3000" and sets out to
// 3000. For an argument that does not match, out keeps its value; text that is no number gives 0.
// The copy into a string is there because strtol needs a closing zero.
bool Flag(std::string_view arg, std::string_view name, long& out) {
    if (arg.substr(0, name.size()) != name) return false;
    out = std::strtol(std::string(arg.substr(name.size())).c_str(), nullptr, 10);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    long runs = 1000, seed = 1, maxLen = 65536, timeout = 10;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (Flag(arg, "-runs=", runs) || Flag(arg, "-seed=", seed) || Flag(arg, "-max_len=", maxLen) ||
            Flag(arg, "-timeout=", timeout)) {
            continue;
        }
        if (arg.substr(0, 17) == "-artifact_prefix=") {
            // The prefix is put straight before the kind, so a folder needs its closing slash.
            g_artifactPrefix = std::string(arg.substr(17));
            continue;
        }
        // This has to stay below the known flags, since they begin with a dash too.
        if (!arg.empty() && arg[0] == '-') continue;  // libFuzzer flags that mean nothing here
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
            // Directory order is unspecified; sorting keeps the seed numbers, and the mutations
            // drawn from the seeds, the same from run to run.
            std::sort(files.begin(), files.end());
        } else if (std::filesystem::is_regular_file(argv[i])) {
            files.emplace_back(argv[i]);
        } else {
            std::fprintf(stderr, "replay: no corpus at %s\n", argv[i]);
            return 2;
        }
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }

#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers report faults themselves and then call this.
    __sanitizer_set_death_callback(OnDeath);
    // SIGABRT is how a failed FUZZ_CHECK arrives and SIGALRM is the timeout; memory faults are
    // left to the sanitizer's own handlers.
    for (int sig : {SIGABRT, SIGALRM}) ::signal(sig, OnSignal);
#else
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGALRM}) ::signal(sig, OnSignal);
#endif

    std::mt19937_64 random(static_cast<uint64_t>(seed));
    const auto start = std::chrono::steady_clock::now();
    // `runs` counts only the mutated inputs: 3 seeds and -runs=1000 make 1003 inputs, the seeds at
    // 0 to 2 and the mutations from 3 on.
    const long total = static_cast<long>(corpus.size()) + runs;
    for (g_index = 0; g_index < total; ++g_index) {
        // Stored before the target starts, since the handlers write out g_current. The alarm below
        // is set afresh for each input, so the timeout is per input, and a timeout of 0 sets none.
        g_current = g_index < static_cast<long>(corpus.size())
                        ? corpus[static_cast<size_t>(g_index)]
                        : Mutate(corpus, random, static_cast<size_t>(maxLen));
        ::alarm(static_cast<unsigned>(timeout));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(g_current.data()), g_current.size());
    }
    ::alarm(0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("replay: %zu seeds and %ld mutated inputs in %.1f s (%.0f exec/s)\n", corpus.size(), runs,
                seconds, seconds > 0 ? total / seconds : 0.0);
    return 0;
}
