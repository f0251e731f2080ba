// Times as the program writes them into file names and messages, in UTC so that
// they sort and read the same on every machine.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vh {

// "20261221T171449Z": a form every file system takes in a name, sorting by time.
std::string FileNameTime(std::chrono::system_clock::time_point time);

// "2026-12-21 17:14:49 UTC" from a FileNameTime; none for text of another form.
std::optional<std::string> ReadableFileNameTime(std::string_view fileNameTime);

}  // namespace vh
