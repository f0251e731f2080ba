/*
 * Writes a moment as compact UTC text for file names or as local text with its offset, and turns
 * the first form into the second. ReadableFileNameTime checks the compact text, rebuilds the
 * moment from its digits and hands it to ReadableTime, so both routes print alike. Fractions of a
 * second are dropped.
 */
#include "base/TimeStamp.h"

#include <algorithm>
#include <ctime>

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
  const auto secs = floor<seconds>(time);
  // floor rounds down before 1970 too, where a cast would round up, so secs - day is never
  // negative.
  const auto day = floor<days>(secs);
  const year_month_day date{day};
  const hh_mm_ss clock{secs - day};
  return Digits(static_cast<int>(date.year()), 4) + Digits(static_cast<unsigned>(date.month()), 2) +
         Digits(static_cast<unsigned>(date.day()), 2) + "T" + Digits(clock.hours().count(), 2) +
         Digits(clock.minutes().count(), 2) + Digits(clock.seconds().count(), 2) + "Z";
}

std::optional<std::string> ReadableFileNameTime(std::string_view text) {
  // The size is tested first, so the fixed positions exist; with digits alone, stoi below cannot
  // throw.
  if (text.size() != 16 || text[8] != 'T' || text[15] != 'Z' || !AllDigits(text.substr(0, 8)) ||
      !AllDigits(text.substr(9, 6))) {
    return std::nullopt;
  }
  using namespace std::chrono;
  const auto number = [&](std::size_t at, std::size_t width) { return std::stoi(std::string(text.substr(at, width))); };
  const year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(4, 2))},
                            day{static_cast<unsigned>(number(6, 2))}};
  // Eight digits can still name no real day, as 20260230 does.
  if (!date.ok()) return std::nullopt;
  const auto time = sys_days{date} + hours{number(9, 2)} + minutes{number(11, 2)} + seconds{number(13, 2)};
  return ReadableTime(time);
}

std::string ReadableTime(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // With its fraction left in, a time half a second past would make an offset of 60 minutes come
  // out as 59.
  const auto secs = floor<seconds>(time);
  const auto seconds = system_clock::to_time_t(secs);
  // std::localtime's one buffer is shared, but times are made on one thread at a time.
  const std::tm* local = std::localtime(&seconds);
  char text[64];
  if (local == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", local) == 0) return "";
  // The zone by its offset from UTC, the same on every system (Windows names its
  // zones in long, translated words).
  const auto localAsUtc = sys_days{year{local->tm_year + 1900} / (local->tm_mon + 1) / local->tm_mday} +
                          hours{local->tm_hour} + minutes{local->tm_min} + std::chrono::seconds{local->tm_sec};
  const auto offset = duration_cast<minutes>(localAsUtc - secs).count();
  std::string zone = " UTC";
  if (offset != 0) {
    // The sign comes off before the split: -210 gives 3 and 30, so "-03:30".
    const auto size = offset < 0 ? -offset : offset;
    zone += (offset < 0 ? "-" : "+") + Digits(size / 60, 2) + ":" + Digits(size % 60, 2);
  }
  return text + zone;
}

}  // namespace vh
