/*
 * Writes files under temporary names and clears away those an ended run left behind.
 * TempPathBeside adds ".tmp" and a number to the final name, WriteTempFile fills and flushes that
 * file, and a caller such as KeepPendingCopy then renames it. TempFileFor undoes the naming, so
 * that RemoveLeftoverTempFiles can ask through ours whether the final name is one to clean up
 * after; the naming and its undoing must change together.
 */
#include "base/TempFiles.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <system_error>
#include <vector>

#include "base/ByteStreams.h"
#include "base/DiskWaits.h"
#include "base/FileError.h"
#include "base/PathText.h"

namespace vh {

// Seeded once: opening a std::random_device costs tens of microseconds on some
// machines (virtual ones trap the processor queries it makes), and an export
// writes fifty files.
std::string TempNameNumber() {
  thread_local std::minstd_rand numbers(std::random_device{}());
  // At most 999999, which fits the six digits TempFileFor accepts.
  return std::to_string(static_cast<std::uint32_t>(numbers()) % 1000000);
}

fs::path TempPathBeside(const fs::path& path) { return fs::path(path).concat(".tmp" + TempNameNumber()); }

bool WriteTempFile(const fs::path& temp, const fs::path& named, ByteView bytes) {
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    WriteBytes(out, bytes);
    out.flush();
    if (out) {
      // Closing can still report a failed write, so the stream is tested again before the file is
      // flushed to disk.
      out.close();
      if (out) {
        try {
          FlushFile(temp);
          return true;
        } catch (const FileError& error) {
          std::error_code ec;
          fs::remove(temp, ec);
          throw FileError(named, error.cause());
        }
      }
    }
  }
  // Read before the removal, which may replace the system's last error.
  const auto cause = LastSystemError();
  std::error_code ec;
  fs::remove(temp, ec);
  throw FileError(named, "cannot be written: " + cause);
}

std::optional<std::string> TempFileFor(std::string_view fileName) {
  constexpr std::string_view kTemp = ".tmp";
  // The last ".tmp" counts: "a.tmp1.tmp22" gives "a.tmp1". ".tmp5" has no name before it and
  // "a.tmp1234567" has a digit too many, so both give none.
  const auto at = fileName.rfind(kTemp);
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  const auto number = fileName.substr(at + kTemp.size());
  const bool digits = !number.empty() && number.size() <= 6 &&
                      std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) return std::nullopt;
  return std::string(fileName.substr(0, at));
}

void RemoveLeftoverTempFiles(const fs::path& folder, const std::function<bool(std::string_view name)>& ours,
                             bool recursive) {
  std::vector<fs::path> leftovers;
  const auto look = [&](const fs::directory_entry& entry) {
    std::error_code ec;
    // is_regular_file follows links, so it takes the second test to pass over a link to a regular
    // file.
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) return;
    const auto name = TempFileFor(PathToUtf8(entry.path().filename()));
    if (name && ours(*name)) leftovers.push_back(entry.path());
  };
  std::error_code ec;
  const auto options = fs::directory_options::skip_permission_denied;
  if (recursive) {
    for (fs::recursive_directory_iterator it(folder, options, ec), end; !ec && it != end; it.increment(ec)) look(*it);
  } else {
    for (fs::directory_iterator it(folder, options, ec), end; !ec && it != end; it.increment(ec)) look(*it);
  }
  // What cannot be removed stays for the next run; it harms nothing.
  for (const auto& leftover : leftovers) fs::remove(leftover, ec);
}

}  // namespace vh
