/*
 * Checks how one UTC instant becomes a file name stamp and a readable local time, and how a stamp
 * is read back. The expected texts depend on the process's time zone, which a scoped guard sets.
 */
#include "base/TimeStamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace vh {
namespace {

#ifndef _WIN32
// A zone of the test's own for its life, the one before put back.
class LocalZone {
 public:
  explicit LocalZone(const char* zone) {
    // Copied into a string, since setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~LocalZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  LocalZone(const LocalZone&) = delete;
  LocalZone& operator=(const LocalZone&) = delete;

 private:
  std::optional<std::string> old_;
};
#endif

TEST(TimeStampTest, FileNamesKeepUtcAndMessagesShowTheLocalTimeWithItsZone) {
#ifdef _WIN32
  GTEST_SKIP() << "the zone is set through POSIX's TZ";
#else
  // POSIX counts offsets westwards, so -3 means UTC+03:00 and 17:14:49 reads 20:14:49.
  const LocalZone zone("XYZ-3");  // three hours east of UTC
  using namespace std::chrono;
  const auto time = sys_days{2026y / December / 21} + 17h + 14min + 49s;
  EXPECT_EQ(FileNameTime(time), "20261221T171449Z");
  EXPECT_EQ(ReadableTime(time), "2026-12-21 20:14:49 UTC+03:00");
  EXPECT_EQ(ReadableFileNameTime("20261221T171449Z"), "2026-12-21 20:14:49 UTC+03:00");
  EXPECT_EQ(ReadableFileNameTime("20261321T171449Z"), std::nullopt) << "no 13th month";
  // Saves "XYZ-3" as its old zone; destroyed first, it restores that before the outer guard
  // restores the original.
  const LocalZone west("ABC+5:30");
  EXPECT_EQ(ReadableTime(time), "2026-12-21 11:44:49 UTC-05:30");
  EXPECT_EQ(ReadableFileNameTime("20261221 171449Z"), std::nullopt);
#endif
}

}  // namespace
}  // namespace vh
