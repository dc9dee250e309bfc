#pragma once
// Runs of the balance runner side by side, and the plots. The engine keeps process-wide
// state, so each seed is played by its own process: this program started again with the
// run's seed and output folder (arguments passed as a list, never through a shell). Then
// the plotting script reads every run folder and writes the PNGs and report.html.

#include <iosfwd>
#include <string>
#include <vector>

class BalanceRuns {
public:
    // How many runs at once: the cores less two, at least one.
    static int Parallel();

    // Starts `program` once per argument list, at most `parallel` at a time, and waits for
    // all. Returns how many failed (a non-zero exit or no start).
    static int RunAll(const std::string& program, const std::vector<std::vector<std::string>>& argLists,
                      int parallel, std::ostream& err);

    // Runs `python script OUT RUNDIR...`; the script's exit code (127: it could not start).
    static int Plot(const std::string& python, const std::string& script, const std::string& outFolder,
                    const std::vector<std::string>& runFolders, std::ostream& err);

private:
    static int Spawn(const std::string& program, const std::vector<std::string>& args);
    static int Wait(int pid);
};
