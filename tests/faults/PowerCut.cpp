/*
 * Keeps a history of the watched folders and works out from it what an end at a chosen moment
 * would leave. The five wrappers below call the library's own function first and, when it
 * succeeds, append a Moment to the model that Model() points to. The PowerCutDisk constructor sets
 * that pointer and the destructor clears it, so calls outside its life are passed on without a
 * note. After then replays the history up to the moment asked for.
 */
#include "faults/PowerCut.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <system_error>
#include <utility>

#include "base/DiskWaits.h"
#include "support/TempDir.h"

namespace vh::test {
namespace fs = std::filesystem;

using Names = std::map<std::string, ino_t, std::less<>>;  // a folder's ordinary files

struct PowerCutDisk::Moment {
  std::vector<Names> names;                  // each folder's names at this moment
  std::map<ino_t, Bytes> contents;           // and what their files then hold
  std::optional<std::size_t> flushedFolder;  // a folder whose names reached the disk
  std::optional<ino_t> flushedFile;          // a file whose content reached the disk
  Bytes content;
};

namespace {

struct Watched {
  std::vector<fs::path> folders;
  std::vector<ino_t> folderInodes;
  std::vector<PowerCutDisk::Moment> moments;  // the first is the start
};

// One pointer serves the whole process, so one PowerCutDisk may live at a time; null means nothing
// is watched.
Watched*& Model() {
  static Watched* model = nullptr;
  return model;
}

// A folder that cannot be opened gives no names instead of throwing; lstat keeps a link from
// counting as the file it leads to.
Names NamesIn(const fs::path& folder) {
  Names names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    struct stat st {};
    if (lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.emplace(it->path().filename(), st.st_ino);
  }
  return names;
}

Bytes ContentOf(int fd) {
  Bytes bytes;
  Bytes piece(1 << 16);
  for (off_t at = 0;;) {
    // pread leaves the descriptor's own position alone, which the flushing code may still rely on.
    const auto got = pread(fd, piece.data(), piece.size(), at);
    if (got <= 0) break;
    bytes.insert(bytes.end(), piece.begin(), piece.begin() + got);
    at += got;
  }
  return bytes;
}

PowerCutDisk::Moment Now(const Watched& model) {
  PowerCutDisk::Moment moment;
  for (const auto& folder : model.folders) {
    moment.names.push_back(NamesIn(folder));
    // Content is keyed by inode, not name, so a file renamed later is still matched with the bytes
    // flushed under its old name.
    for (const auto& [name, inode] : moment.names.back()) moment.contents[inode] = ReadAll(folder / name);
  }
  return moment;
}

// After a flush the program asked for: what it put on the disk.
void NoteFlush(int fd) {
  auto* model = Model();
  if (!model) return;
  struct stat st {};
  if (fstat(fd, &st) != 0) return;
  auto moment = Now(*model);
  if (S_ISDIR(st.st_mode)) {
    for (std::size_t f = 0; f < model->folderInodes.size(); ++f) {
      if (model->folderInodes[f] == st.st_ino) moment.flushedFolder = f;
    }
  } else if (S_ISREG(st.st_mode)) {
    moment.flushedFile = st.st_ino;
    moment.content = ContentOf(fd);
  }
  model->moments.push_back(std::move(moment));
}

// After a change of names: a moment a power cut can fall on, with nothing more on the disk.
void NoteNames() {
  if (auto* model = Model()) model->moments.push_back(Now(*model));
}

template <typename Function>
Function Real(const char* name) {
  // RTLD_NEXT looks past this program's own definition; a plain lookup could return the wrapper,
  // which would then call itself without end.
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace
}  // namespace vh::test

// The C library's calls, passed on and noted; they stand in for the library's
// in this program, its own code and the standard library alike.
extern "C" int fsync(int fd) {
  static const auto real = vh::test::Real<int (*)(int)>("fsync");
  const int result = real(fd);
  if (result == 0) vh::test::NoteFlush(fd);
  return result;
}

extern "C" int fdatasync(int fd) {
  static const auto real = vh::test::Real<int (*)(int)>("fdatasync");
  const int result = real(fd);
  if (result == 0) vh::test::NoteFlush(fd);
  return result;
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static const auto real = vh::test::Real<int (*)(const char*, const char*)>("rename");
  const int result = real(from, to);
  if (result == 0) vh::test::NoteNames();
  return result;
}

extern "C" int remove(const char* path) noexcept {
  static const auto real = vh::test::Real<int (*)(const char*)>("remove");
  const int result = real(path);
  if (result == 0) vh::test::NoteNames();
  return result;
}

extern "C" int unlink(const char* path) noexcept {
  static const auto real = vh::test::Real<int (*)(const char*)>("unlink");
  const int result = real(path);
  if (result == 0) vh::test::NoteNames();
  return result;
}

namespace vh::test {

PowerCutDisk::PowerCutDisk(std::vector<fs::path> folders) : folders_(std::move(folders)) {
  auto* model = new Watched{folders_, {}, {}};
  for (const auto& folder : folders_) {
    struct stat st {};
    stat(folder.c_str(), &st);
    model->folderInodes.push_back(st.st_ino);
  }
  model->moments.push_back(Now(*model));
  // Set last, once the inodes and the start moment are in place, since from here on the wrappers
  // append to the model.
  Model() = model;
  SetWritesWaitForTheDisk(true);
}

PowerCutDisk::~PowerCutDisk() {
  SetWritesWaitForTheDisk(false);
  delete std::exchange(Model(), nullptr);
}

void PowerCutDisk::Mark() { NoteNames(); }

std::size_t PowerCutDisk::Moments() const { return Model()->moments.size(); }

// Say moment 1 flushes inode 7, moment 2 renames it into place and moment 3 flushes the folder. At
// moment 2 Flushed still gives the names of the start, while FlushedNames gives the new name with
// inode 7's flushed bytes; at moment 3 both give the new name. Everything skips the replay and
// takes the moment as it was.
FolderFiles PowerCutDisk::After(std::size_t moment, std::size_t folder, Kept kept) const {
  const auto& moments = Model()->moments;
  auto names = kept == Kept::Flushed ? moments.front().names[folder] : moments[moment].names[folder];
  auto contents = kept == Kept::Everything ? moments[moment].contents : moments.front().contents;
  for (std::size_t m = 1; m <= moment && kept != Kept::Everything; ++m) {
    // A later flush replaces what an earlier one left; an unset flushedFolder equals no index.
    if (kept == Kept::Flushed && moments[m].flushedFolder == folder) names = moments[m].names[folder];
    if (moments[m].flushedFile) contents[*moments[m].flushedFile] = moments[m].content;
  }
  FolderFiles files;
  for (const auto& [name, inode] : names) {
    const auto it = contents.find(inode);
    files.emplace(name, it == contents.end() ? Bytes{} : it->second);  // never flushed: empty
  }
  return files;
}

void MakeFolderHold(const fs::path& folder, const FolderFiles& files) {
  for (const auto& [name, inode] : NamesIn(folder)) fs::remove(folder / name);
  for (const auto& [name, bytes] : files) WriteAll(folder / name, bytes);
}

}  // namespace vh::test
