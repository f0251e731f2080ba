/*
 * Writes a time as a fixed-width UTC name and turns such a name back into readable text. The
 * reading side cuts by position, so both functions must keep the same 16-character layout.
 */
#include "base/TimeStamp.h"

#include <algorithm>

namespace vh {
namespace {

std::string Digits(long long value, std::size_t width) {
  auto text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string FileNameTime(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Floor rounds towards the past, also before 1970: half a second before the epoch becomes
  // 23:59:59 of the day before.
  const auto secs = floor<seconds>(time);
  const auto day = floor<days>(secs);
  const year_month_day date{day};
  const hh_mm_ss clock{secs - day};
  return Digits(static_cast<int>(date.year()), 4) + Digits(static_cast<unsigned>(date.month()), 2) +
         Digits(static_cast<unsigned>(date.day()), 2) + "T" + Digits(clock.hours().count(), 2) +
         Digits(clock.minutes().count(), 2) + Digits(clock.seconds().count(), 2) + "Z";
}

std::optional<std::string> ReadableFileNameTime(std::string_view text) {
  // The length is tested first, which keeps the fixed positions in range. Digits are not checked
  // as a calendar date.
  if (text.size() != 16 || text[8] != 'T' || text[15] != 'Z' || !AllDigits(text.substr(0, 8)) ||
      !AllDigits(text.substr(9, 6))) {
    return std::nullopt;
  }
  const std::string t(text);
  return t.substr(0, 4) + "-" + t.substr(4, 2) + "-" + t.substr(6, 2) + " " + t.substr(9, 2) + ":" + t.substr(11, 2) +
         ":" + t.substr(13, 2) + " UTC";
}

}  // namespace vh
