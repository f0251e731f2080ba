// A model of a power cut: the disk keeps only what was flushed. While a
// PowerCutDisk watches some folders, every fsync this process makes (the
// program's FlushFileToDisk and FlushFolderToDisk end in it) is passed on and
// noted: a file's content as it then is, or a folder's names; so is every change
// of names (rename, remove, unlink). A power cut between two of these moments
// leaves the disk of the first, so the states it can leave are one per moment,
// and the start's; each is then made in real folders for the next run to find.
// A kill at a moment leaves every write made so far.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/Bytes.h"

namespace vh::test {

// The ordinary files directly in a folder, by name.
using FolderFiles = std::map<std::string, Bytes, std::less<>>;

class PowerCutDisk {
 public:
  // Watches the files directly in these folders from now on, and lets this
  // process's writes wait for the disk (the tests' do not) while it does.
  explicit PowerCutDisk(std::vector<std::filesystem::path> folders);
  ~PowerCutDisk();
  PowerCutDisk(const PowerCutDisk&) = delete;
  PowerCutDisk& operator=(const PowerCutDisk&) = delete;

  // A moment to cut the power at besides the flushes: when a command has returned.
  void Mark();
  // How many moments there are: the start, each flush and each mark.
  std::size_t Moments() const;
  enum class Kept {
    Flushed,       // a power cut: what was flushed, names and data
    FlushedNames,  // a power cut whose journal kept the names but not the data
    Everything,    // a kill: every write made
  };
  // The files of folder f after the end at moment m.
  FolderFiles After(std::size_t moment, std::size_t folder, Kept kept) const;

  struct Moment;

 private:
  std::vector<std::filesystem::path> folders_;
};

// Makes folder hold exactly these ordinary files (its folders are left alone).
void MakeFolderHold(const std::filesystem::path& folder, const FolderFiles& files);

}  // namespace vh::test
