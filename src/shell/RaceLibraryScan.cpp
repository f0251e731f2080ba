/*
 * Reads race folders on a worker thread and merges what it finds into the rows on the owner's
 * thread. Start and Reread lead to Read, which numbers the scan and gives a new worker its own
 * copies of the sources and of the known portraits. The worker passes batches, then the end, to
 * the delivery callbacks, and the owner hands them to Take and Finish. Whatever carries a number
 * other than scan_ is dropped there. The rows, folder lists and scan number belong to the owner's
 * thread; of the object the worker uses only the palette and the callbacks.
 */
#include "shell/RaceLibraryScan.h"

#include <algorithm>
#include <utility>

#include "shell/SlotPortrait.h"

namespace vh {
namespace {

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  return LibraryFolderKey(a) == LibraryFolderKey(b);
}

bool HasFolder(const std::vector<std::filesystem::path>& folders, const std::filesystem::path& folder) {
  return std::any_of(folders.begin(), folders.end(), [&](const auto& known) { return SameFolder(known, folder); });
}

}  // namespace

// From 64 the sizes go 128, 256 and so on to 4096, where they stay.
std::size_t NextBatchSize(std::size_t size) { return std::min(size * 2, kLargestBatchSize); }

std::string LibraryCountCaption(std::size_t shown, std::size_t total, bool reading) {
  auto text = shown == total ? std::to_string(total) + (total == 1 ? " race" : " races")
                             : std::to_string(shown) + " of " + std::to_string(total) + " races";
  if (reading) text += ", reading...";
  return text;
}

RaceLibraryScan::RaceLibraryScan(const GamePalette& palette, Delivery delivery)
    : palette_(palette), delivery_(std::move(delivery)) {}

RaceLibraryScan::~RaceLibraryScan() { Stop(); }

void RaceLibraryScan::Start(const LibrarySources& sources) {
  Stop();
  sources_ = sources;
  races_.clear();
  unreadable_.clear();
  Read(sources_.folders);
}

void RaceLibraryScan::Reread(const std::filesystem::path& folder) {
  if (!scanning_) {
    Read({folder});
  } else if (!HasFolder(changed_, folder)) {
    changed_.push_back(folder);
  }
}

void RaceLibraryScan::Stop() {
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
  ++scan_;  // what the stopped worker had handed on is not taken in
  scanning_ = false;
  changed_.clear();
}

void RaceLibraryScan::Read(std::vector<std::filesystem::path> folders) {
  const auto scan = ++scan_;
  scanning_ = true;
  // Emptied for each scan, so that the first batch of every folder replaces its old rows again.
  cleared_.clear();
  auto sources = sources_;
  sources.folders = std::move(folders);
  worker_ = std::jthread([this, sources = std::move(sources), scan, known = portraits_](std::stop_token stop) mutable {
    ReadOnWorker(sources, scan, std::move(known), stop);
  });
}

void RaceLibraryScan::ReadOnWorker(const LibrarySources& sources, unsigned scan,
                                   std::set<std::filesystem::path> portraits, std::stop_token stop) const {
  std::set<std::filesystem::path> seen;
  for (const auto& folder : sources.folders) {
    if (!seen.insert(LibraryFolderKey(folder)).second) continue;
    std::size_t limit = kFirstBatchSize;
    LibraryBatch batch{scan, folder, {}, {}};
    const bool finished = ScanLibraryFolder(
        folder, sources,
        [&](LibraryItem item) {
          const auto* race = std::get_if<LibraryRace>(&item);
          // The insert fails for a picture the owner knew when the scan began or that this scan
          // has met already, so neither is decoded again.
          if (race && race->portrait && portraits.insert(*race->portrait).second) {
            batch.portraits.push_back({*race->portrait, PortraitOfBitmap(palette_, *race->portrait)});
          }
          batch.items.push_back(std::move(item));
          if (batch.items.size() < limit) return;
          // The exchange leaves an empty batch with the same scan and folder for the items that
          // follow.
          delivery_.batch(std::exchange(batch, LibraryBatch{scan, folder, {}, {}}));
          limit = NextBatchSize(limit);
        },
        stop);
    // A stopped scan drops its half-filled batch and reports no end.
    if (!finished) return;
    delivery_.batch(std::move(batch));  // also when empty: the folder's old rows then go
  }
  delivery_.finished(scan);
}

bool RaceLibraryScan::Take(LibraryBatch batch) {
  if (batch.scan != scan_) return false;
  if (!HasFolder(cleared_, batch.folder)) {
    // A folder read again replaces what was read of it.
    cleared_.push_back(batch.folder);
    Forget(batch.folder);
  }
  for (auto& portrait : batch.portraits) portraits_.insert(portrait.bitmap);
  for (auto& item : batch.items) {
    if (auto* race = std::get_if<LibraryRace>(&item)) {
      races_.push_back(std::move(*race));
    } else {
      unreadable_.push_back(std::get<UnreadableRaceFile>(std::move(item)));
    }
  }
  return true;
}

void RaceLibraryScan::Forget(const std::filesystem::path& folder) {
  std::erase_if(races_, [&](const LibraryRace& race) { return SameFolder(race.folder(), folder); });
  std::erase_if(unreadable_, [&](const UnreadableRaceFile& file) {
    // An entry is either the folder itself, when it could not be listed, or a file directly in it.
    return SameFolder(file.file, folder) || SameFolder(file.file.parent_path(), folder);
  });
}

bool RaceLibraryScan::Finish(unsigned scan) {
  if (scan != scan_) return false;
  // Must run on the owner's thread, since a thread cannot join itself. The wait is short:
  // reporting the end is the worker's last step.
  if (worker_.joinable()) worker_.join();
  scanning_ = false;
  if (changed_.empty()) return true;
  // changed_ is emptied before the new scan starts, so that folders changed during that scan
  // gather for the one after it.
  Read(std::exchange(changed_, {}));
  return false;
}

}  // namespace vh
