#include "base/FileFingerprint.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <sstream>
#include <system_error>

#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/Fnv1a.h"

namespace vh {
namespace fs = std::filesystem;
namespace {

// A file written a moment ago can be written again within the same tick of a
// coarse file-system clock (whole seconds under Windows' C runtime) and keep its
// time: such a time is not trusted, so that the next check compares the bytes.
constexpr auto kTrustedAge = std::chrono::seconds(2);
constexpr std::int64_t kUntrustedTime = std::numeric_limits<std::int64_t>::min();

}  // namespace

std::string ContentFingerprint(ByteView bytes) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a(bytes)));
  return std::to_string(bytes.size()) + " " + hex;
}

FileFingerprint FileFingerprint::Stat(const fs::path& path) {
  const auto size = FileSize(path);
  std::error_code ec;
  const auto time = fs::last_write_time(path, ec);
  if (ec) throw FileError(path, "cannot be looked at: " + ec.message());
  return {size, static_cast<std::int64_t>(time.time_since_epoch().count()), ""};
}

FileFingerprint FileFingerprint::Of(const fs::path& path) {
  auto fingerprint = Stat(path);
  const auto bytes = ReadFileBytes(path);
  fingerprint.size = bytes.size();
  fingerprint.content = ContentFingerprint(bytes);
  const fs::file_time_type modified{fs::file_time_type::duration(fingerprint.modified)};
  if (fs::file_time_type::clock::now() - modified < kTrustedAge) fingerprint.modified = kUntrustedTime;
  return fingerprint;
}

std::optional<FileFingerprint> FileFingerprint::FromText(std::string_view text) {
  std::istringstream in{std::string(text)};
  FileFingerprint fingerprint;
  std::uintmax_t contentSize = 0;
  std::string hash;
  if (!(in >> fingerprint.size >> fingerprint.modified >> contentSize >> hash) || contentSize != fingerprint.size ||
      hash.size() != 16) {
    return std::nullopt;
  }
  fingerprint.content = std::to_string(contentSize) + " " + hash;
  return fingerprint;
}

std::string FileFingerprint::Text() const {
  return std::to_string(size) + " " + std::to_string(modified) + " " + content;
}

bool FileFingerprint::Matches(const fs::path& path) const {
  const auto now = Stat(path);
  if (SameStat(now)) return true;
  return now.size == size && ContentFingerprint(ReadFileBytes(path)) == content;
}

}  // namespace vh
