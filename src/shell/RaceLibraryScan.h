// The race library's reading of its folders on a worker thread, and what it has
// read. The worker hands on what it reads in batches, each portrait picture
// decoded with the first race that shows it; the thread that owns the scan takes
// each batch in, so that the races read only ever change on that thread. A
// folder changed while the worker reads is read again once it is done.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "lbx/IndexedImage.h"
#include "lbx/Palette.h"
#include "shell/RaceLibrary.h"

namespace vh {

// A portrait picture, mapped to the game palette; none when it cannot be read.
struct LibraryPortrait {
  std::filesystem::path bitmap;
  std::optional<IndexedImage> image;
};

// What the worker has read of one folder since its last batch.
struct LibraryBatch {
  unsigned scan = 0;  // the scan that read it
  std::filesystem::path folder;
  std::vector<LibraryItem> items;
  std::vector<LibraryPortrait> portraits;  // those its races show that no batch taken in brought
};

// The first rows come at once, then ever larger batches, so that the window
// keeps up with a folder of thousands of races.
inline constexpr std::size_t kFirstBatchSize = 64;
inline constexpr std::size_t kLargestBatchSize = 4096;
std::size_t NextBatchSize(std::size_t size);

// The count above the rows: "3 races", "1 of 3 races", "3 races, reading...".
std::string LibraryCountCaption(std::size_t shown, std::size_t total, bool reading);

class RaceLibraryScan {
 public:
  // Called on the worker: each hands its part on to the owner's thread, which
  // gives it to Take or Finish.
  struct Delivery {
    std::function<void(LibraryBatch)> batch;
    std::function<void(unsigned scan)> finished;
  };

  // Decodes the portraits in the palette.
  RaceLibraryScan(const GamePalette& palette, Delivery delivery);
  // Stops the worker between two files and waits for it.
  ~RaceLibraryScan();
  RaceLibraryScan(const RaceLibraryScan&) = delete;
  RaceLibraryScan& operator=(const RaceLibraryScan&) = delete;

  // Forgets what was read and reads every folder of the sources; a folder listed
  // twice is read once. Stops a scan under way first.
  void Start(const LibrarySources& sources);
  // Reads the folder again, with the sources last started, at once or, while
  // the worker reads, once it is done.
  void Reread(const std::filesystem::path& folder);
  // Stops the worker and waits for it; what it had handed on is then not taken
  // in, and no folder is read again.
  void Stop();
  // True from a start until its end is taken in or it is stopped.
  bool Scanning() const { return scanning_; }

  // Takes a delivered batch in; false, changing nothing, for one of a scan that
  // was stopped or followed by another. A folder's first batch of a scan
  // replaces what was read of it before, also when it is empty.
  bool Take(LibraryBatch batch);
  // Takes the end of a scan in; true when the library is then read, false for a
  // scan stopped, or when folders changed meanwhile are now being read.
  bool Finish(unsigned scan);

  // The races read, in the order read.
  const std::vector<LibraryRace>& Races() const { return races_; }
  // The files and folders that could not be read, in the order met.
  const std::vector<UnreadableRaceFile>& Unreadable() const { return unreadable_; }

 private:
  void Read(std::vector<std::filesystem::path> folders);
  // The worker's reading; portraits are those not to be decoded again.
  void ReadOnWorker(const LibrarySources& sources, unsigned scan, std::set<std::filesystem::path> portraits,
                    std::stop_token stop) const;
  void Forget(const std::filesystem::path& folder);

  GamePalette palette_;
  Delivery delivery_;
  LibrarySources sources_;
  std::jthread worker_;
  unsigned scan_ = 0;  // of the scan under way; a batch of an older one is not taken in
  bool scanning_ = false;
  std::vector<std::filesystem::path> changed_;  // to read again once the scan under way ends
  std::vector<std::filesystem::path> cleared_;  // folders whose old rows this scan has dropped
  std::set<std::filesystem::path> portraits_;   // the portraits taken in, each decoded once
  std::vector<LibraryRace> races_;
  std::vector<UnreadableRaceFile> unreadable_;
};

}  // namespace vh
