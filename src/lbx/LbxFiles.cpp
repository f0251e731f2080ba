#include "lbx/LbxFiles.h"

#include <algorithm>
#include <stdexcept>

#include "lbx/LbxArchive.h"
#include "shell/Files.h"

namespace vh {

bool LBXport(const Workspace& ws, const std::filesystem::path& archivePath, int n,
             const std::filesystem::path& sourcePath) {
  try {
    auto archive = ReadFileBytes(archivePath);
    const auto place = FindLbxRecord(archive, n);
    // Checked before the source is read, so that a huge source never fills memory.
    const auto room = static_cast<std::uintmax_t>(std::max<std::int64_t>(place.length(), 0));
    if (std::filesystem::file_size(sourcePath) > room) {
      ws.ui.Warn("LBXport", "Exported file is longer than LBX record to be replaced.  Aborting...");
      return false;
    }
    const auto source = ReadFileBytes(sourcePath, room);
    const auto start = ReplaceLbxRecord(archive, n, source);
    WriteInPlace(archivePath, start, source);
    return true;
  } catch (const std::runtime_error&) {
    ws.ui.Warn("LBXport", "Error exporting record to file '" + PathToUtf8(archivePath) + "'");
    return false;
  }
}

bool LBXtract(const Workspace& ws, const std::filesystem::path& archivePath, int n,
              const std::filesystem::path& destPath) {
  try {
    WriteFileAtomic(destPath, ExtractLbxRecord(ReadFileBytes(archivePath), n));
    return true;
  } catch (const std::runtime_error&) {
    ws.ui.Warn("LBXtract", "Error extracting record from file '" + PathToUtf8(archivePath) + "'");
    return false;
  }
}

}  // namespace vh
