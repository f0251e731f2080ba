#include "base/TempFiles.h"

#include <cstdint>
#include <fstream>
#include <random>
#include <system_error>

#include "base/ByteStreams.h"
#include "base/DiskWaits.h"
#include "base/FileError.h"

namespace vh {

// Seeded once: opening a std::random_device costs tens of microseconds on some
// machines (virtual ones trap the processor queries it makes), and an export
// writes fifty files.
std::string TempNameNumber() {
  thread_local std::minstd_rand numbers(std::random_device{}());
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
  const auto cause = LastSystemError();
  std::error_code ec;
  fs::remove(temp, ec);
  throw FileError(named, "cannot be written: " + cause);
}

}  // namespace vh
