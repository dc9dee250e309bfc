#pragma once
// What a long headless run (the soak, the balance runner) sets up before it launches the
// game: the log captured rather than printed, a development build, a save folder (a new
// temporary one unless given), the fake clock at the run's start and the seeded random
// stream, and rewarded videos that always play to their end.

#include <cstdint>
#include <string>

namespace HeadlessStart {

// `saveFolder` empty: a new temporary folder named after `prefix`, returned in `madeFolder`
// (the caller removes it at the end). False with the reason in `error` when the folder
// cannot be made or `now` is not an ISO 8601 UTC time.
bool Prepare(const std::string& prefix, const std::string& saveFolder, const std::string& now, uint64_t seed,
             std::string& madeFolder, std::string& error);

}  // namespace HeadlessStart
