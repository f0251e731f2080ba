// Times as the program writes them into file names, in UTC so that they sort
// and read the same on every machine, and into messages, in the player's local
// time with its zone.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vh {

// "20261221T171449Z": a form every file system takes in a name, sorting by time.
std::string FileNameTime(std::chrono::system_clock::time_point time);

// The local time of a FileNameTime as ReadableTime gives it; none for text of another form.
std::optional<std::string> ReadableFileNameTime(std::string_view fileNameTime);

// "2026-12-21 18:14:49 UTC+01:00": the local time, with its offset from UTC
// ("UTC" alone where the two are one).
std::string ReadableTime(std::chrono::system_clock::time_point time);

}  // namespace vh
