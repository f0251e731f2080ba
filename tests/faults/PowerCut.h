// A model of a power cut: the disk keeps only what was flushed. While a
// PowerCutDisk watches some folders, every fsync this process makes (the
// program's FlushFileToDisk and FlushFolderToDisk end in it) is passed on and
// noted: a file's content as it then is, or a folder's names. A power cut at any
// moment between two flushes leaves the same disk, so the states a power cut can
// leave are one per flush, and the first; each is then made in real folders for
// the next run to find.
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
  // The files of folder f after a power cut at moment m. Every write not flushed
  // is lost; the names are those of the folder's last flush, or with keptNames
  // those it had at that moment (a journal that kept the names but not the data).
  FolderFiles AfterCut(std::size_t moment, std::size_t folder, bool keptNames) const;

  struct Moment;

 private:
  std::vector<std::filesystem::path> folders_;
};

// Makes folder hold exactly these ordinary files (its folders are left alone).
void MakeFolderHold(const std::filesystem::path& folder, const FolderFiles& files);

}  // namespace vh::test
