#include "lbx/LbxFiles.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/AtomicWrite.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/InPlaceWrite.h"
#include "base/PathText.h"
#include "lbx/LbxArchive.h"

namespace vh {
namespace {

// The game's records are at most a few hundred kilobytes.
constexpr std::int64_t kMaxRecordSize = 64 << 20;

// Where record n lies, from the archive's header alone: a picture archive is
// more than a megabyte, of which a picture export needs a few hundred bytes.
// The entry count, from the archive's first bytes.
int EntryCountIn(FileReader& archive) {
  return LbxEntryCount(archive.Read(0, std::min<std::uintmax_t>(archive.size(), kLbxTableOffset)));
}

LbxRecordPlace PlaceInFile(FileReader& archive, int n) {
  const auto headSize = std::min<std::uintmax_t>(archive.size(), LbxHeadSize(n));
  return FindLbxRecord(archive.Read(0, static_cast<std::size_t>(headSize)), archive.size(), n);
}

}  // namespace

Bytes ReadLbxRecord(const std::filesystem::path& archivePath, int n) {
  FileReader archive(archivePath);
  const auto place = PlaceInFile(archive, n);
  CheckLbxExtraction(place, n);
  // As a whole-file read would, a record far larger than any of the game's is refused unread.
  if (place.length() > kMaxRecordSize) {
    throw FileError(archivePath, "record " + std::to_string(n) + " is " + std::to_string(place.length()) +
                                     " bytes long, more than the " + std::to_string(kMaxRecordSize) + " expected");
  }
  return archive.Read(static_cast<std::uintmax_t>(place.start), static_cast<std::size_t>(place.length()));
}

int CheckLbxArchiveFile(const std::filesystem::path& archivePath) {
  FileReader file(archivePath);
  const auto count = EntryCountIn(file);
  const auto headSize = std::min<std::uintmax_t>(file.size(), LbxHeadSize(count - 1));
  CheckLbxArchive(file.Read(0, static_cast<std::size_t>(headSize)), file.size());
  return count;
}

int LbxFileEntryCount(const std::filesystem::path& archivePath) {
  FileReader file(archivePath);
  return EntryCountIn(file);
}

bool WriteLbxRecordFromFile(const Workspace& ws, const std::filesystem::path& archivePath, int n,
                            const std::filesystem::path& sourcePath) {
  try {
    const auto place = [&] {
      FileReader archive(archivePath);
      return PlaceInFile(archive, n);
    }();
    // Checked before the source is read, so that a huge source never fills memory.
    const auto room = static_cast<std::uintmax_t>(std::max<std::int64_t>(place.length(), 0));
    if (std::filesystem::file_size(sourcePath) > room) {
      ws.ui.Warn("LBXport", "Exported file is longer than LBX record to be replaced.  Aborting...");
      return false;
    }
    const auto source = ReadFileBytes(sourcePath, room);
    CheckLbxReplacement(place, n, source.size());
    WriteInPlace(archivePath, static_cast<std::uintmax_t>(place.start), source);
    return true;
  } catch (const std::runtime_error& error) {
    ws.ui.Warn("LBXport", "Error exporting record to file " + Quoted(archivePath) + ": " + error.what());
    return false;
  }
}

bool ExtractLbxRecordToFile(const Workspace& ws, const std::filesystem::path& archivePath, int n,
                            const std::filesystem::path& destPath) {
  try {
    CheckOutputFile(destPath, archivePath);
  } catch (const FileError& error) {
    ws.ui.Warn("LBXtract", std::string("Error writing ") + error.what());
    return false;
  }
  try {
    WriteFileAtomic(destPath, ReadLbxRecord(archivePath, n));
    return true;
  } catch (const std::runtime_error& error) {
    ws.ui.Warn("LBXtract", "Error extracting record from file " + Quoted(archivePath) + ": " + error.what());
    return false;
  }
}

}  // namespace vh
