#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go to a
// temporary file in the same folder, are flushed to the disk, and the temporary is
// renamed over the target. A reader sees either the old file or the new one. A process
// killed mid-write leaves its temporary ("<file>.tmp-<pid>-<n>"); the next successful write
// of the same file removes those of processes that no longer run.
//
// Errors: every call returns false on failure and puts a text naming the path and the
// system's reason into *error; with no error string given the text goes to the log.

#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Replaces (or creates) `path` with `bytes`. On failure the old file is untouched and
    // the temporary is removed. The folder must exist.
    static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);

    // The whole file into `out` (left unchanged on failure).
    static bool Read(const std::string& path, std::string& out, std::string* error = nullptr);

    // True for an existing regular file (or a link to one); a folder is not a file.
    static bool Exists(const std::string& path);

    // Removes the file; true when it is gone afterwards (also when it was never there).
    static bool Remove(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
