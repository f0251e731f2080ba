/*
 * Runs a RaceLibraryScan over real race files in temporary folders and checks what it hands on and
 * what it keeps. The scan's worker posts batches and ends of scans into a locked queue; the test's
 * thread takes them out and gives them to Take and Finish, which say whether they still count. A
 * test therefore starts or rereads, empties the queue, and only then looks at the results. Batch
 * growth and the count caption are checked without a worker.
 */
#include "shell/RaceLibraryScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>

#include "base/FixedText.h"
#include "race/RaceFile.h"
#include "support/PictureFixtures.h"
#include "support/RaceFixtures.h"
#include "support/TempDir.h"

namespace vh {
namespace {

// Long enough for any machine to read a few hundred race files; the wait ends as soon as they are read.
constexpr auto kScanWait = std::chrono::seconds(20);

RaceRecord Race(std::string_view name, std::string_view picture = {}) {
  auto race = test::MakeRace(name);
  race.SmallPicDefault = picture.empty() ? kDefaultPicture : kCustomPicture;
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, picture));
  return race;
}

// What the worker hands on, queued for the test's thread as the window's events queue it.
class Inbox {
 public:
  using Delivered = std::variant<LibraryBatch, unsigned>;  // a batch, or the end of a scan

  RaceLibraryScan::Delivery Delivery() {
    return {[this](LibraryBatch batch) { Post(std::move(batch)); }, [this](unsigned scan) { Post(scan); }};
  }

  // The next delivery, waiting for it when wait; none when there is none.
  std::optional<Delivered> Next(bool wait) {
    std::unique_lock lock(mutex_);
    // The condition is tested before sleeping and after each wake-up, so a delivery posted earlier
    // is not missed and a false wake-up does not count. A timeout falls through to the empty
    // queue.
    if (wait) arrived_.wait_for(lock, kScanWait, [this] { return !queue_.empty(); });
    if (queue_.empty()) return std::nullopt;
    auto next = std::move(queue_.front());
    queue_.pop_front();
    return next;
  }

 private:
  // Runs on the worker's thread. The inner block releases the mutex before the notify, so the
  // woken thread does not run into a lock still held.
  void Post(Delivered delivered) {
    {
      const std::lock_guard lock(mutex_);
      queue_.push_back(std::move(delivered));
    }
    arrived_.notify_one();
  }

  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Delivered> queue_;
};

// One batch as taken in: its folder, how many items and portraits it brought.
struct Taken {
  std::filesystem::path folder;
  std::size_t items = 0;
  std::vector<LibraryPortrait> portraits;
};

struct RaceLibraryScanTest : testing::Test {
  test::TempDir dir;
  std::filesystem::path mine = dir / "mine";
  std::filesystem::path theirs = dir / "theirs";
  GamePalette palette = ToGamePalette(test::TestPalette());
  Inbox inbox;  // outlives the scan, whose worker posts to it
  // Declared last and so destroyed first, while the palette, the inbox and the folders still
  // exist.
  RaceLibraryScan scan{palette, inbox.Delivery()};

  void SetUp() override {
    std::filesystem::create_directories(mine);
    std::filesystem::create_directories(theirs);
  }

  LibrarySources Sources(std::vector<std::filesystem::path> folders) const {
    LibrarySources sources;
    sources.folders = std::move(folders);
    sources.dataDir = dir.path();
    return sources;
  }

  static void Save(const std::filesystem::path& file, const RaceRecord& race) {
    test::WriteAll(file, EncodeRace(race));
  }

  // Takes in what the worker hands on, as the window does, until the library is read.
  std::vector<Taken> TakeUntilRead() {
    std::vector<Taken> taken;
    // The wait is for one delivery, not for the whole scan. A Finish that returns false does not
    // end the loop, so a folder read again after the first scan is collected in the same call.
    while (auto next = inbox.Next(true)) {
      if (auto* batch = std::get_if<LibraryBatch>(&*next)) {
        // Filled before Take, which is given the batch by move and may leave nothing in it; kept
        // only if Take accepts.
        Taken one{batch->folder, batch->items.size(), batch->portraits};
        if (scan.Take(std::move(*batch))) taken.push_back(std::move(one));
      } else if (scan.Finish(std::get<unsigned>(*next))) {
        return taken;
      }
    }
    ADD_FAILURE() << "the worker did not finish";
    return taken;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& race : scan.Races()) names.push_back(race.name);
    std::sort(names.begin(), names.end());
    return names;
  }
};

// mine holds 194 races and one damaged file, 195 items in all: 64, then 128, then the 3 left over.
// theirs gets a batch of its own, since a batch belongs to one folder. The third source is mine
// spelt with a separator and must bring no fifth batch.
TEST_F(RaceLibraryScanTest, EachFolderIsReadOnceInBatchesThatGrow) {
  for (int n = 0; n < 194; ++n) Save(mine / ("r" + std::to_string(1000 + n) + ".rac"), Race("Many"));
  test::WriteAll(mine / "Broken.rac", Bytes(100, 7));
  Save(theirs / "Demo.rac", Race("Democrats"));
  scan.Start(Sources({mine, theirs, mine / ""}));
  EXPECT_TRUE(scan.Scanning());
  const auto taken = TakeUntilRead();
  EXPECT_FALSE(scan.Scanning());
  ASSERT_EQ(taken.size(), 4u);
  EXPECT_EQ(std::make_pair(taken[0].folder, taken[0].items), std::make_pair(mine, std::size_t{64}));
  EXPECT_EQ(std::make_pair(taken[1].folder, taken[1].items), std::make_pair(mine, std::size_t{128}));
  EXPECT_EQ(std::make_pair(taken[2].folder, taken[2].items), std::make_pair(mine, std::size_t{3}));
  EXPECT_EQ(std::make_pair(taken[3].folder, taken[3].items), std::make_pair(theirs, std::size_t{1}));
  EXPECT_EQ(scan.Races().size(), 195u);
  ASSERT_EQ(scan.Unreadable().size(), 1u);
  EXPECT_EQ(scan.Unreadable()[0].file, mine / "Broken.rac");
}

// Below the largest size the next is twice the last; the largest is followed by itself, so the
// growth stops there.
TEST(RaceLibraryBatchTest, BatchesDoubleUpToTheLargest) {
  const std::vector<std::pair<std::size_t, std::size_t>> cases = {
      {kFirstBatchSize, 128}, {1024, 2048}, {2048, 4096}, {kLargestBatchSize, kLargestBatchSize}};
  for (const auto& [size, next] : cases) EXPECT_EQ(NextBatchSize(size), next) << size;
}

// The second read must replace both the races and the unreadable files of mine, and leave the race
// read from theirs alone.
TEST_F(RaceLibraryScanTest, AFolderReadAgainReplacesWhatWasReadOfIt) {
  Save(mine / "X.rac", Race("Xenos"));
  Save(mine / "Y.rac", Race("Yeti"));
  test::WriteAll(mine / "Broken.rac", Bytes(100, 7));
  Save(theirs / "Demo.rac", Race("Democrats"));
  scan.Start(Sources({mine, theirs}));
  TakeUntilRead();
  std::filesystem::remove(mine / "Y.rac");
  std::filesystem::remove(mine / "Broken.rac");
  Save(mine / "Z.rac", Race("Zorgon"));
  scan.Reread(mine);
  TakeUntilRead();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Democrats", "Xenos", "Zorgon"}));
  EXPECT_TRUE(scan.Unreadable().empty());
  // A folder found empty drops what was read of it.
  std::filesystem::remove(mine / "X.rac");
  std::filesystem::remove(mine / "Z.rac");
  scan.Reread(mine);
  TakeUntilRead();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Democrats"}));
}

// Nothing leaves the inbox between Start and the rereads, so the scan still counts as running
// however fast the worker is. Three batches are due: mine, theirs, and theirs once more. A fourth
// would mean the two spellings passed for two folders.
TEST_F(RaceLibraryScanTest, AFolderChangedWhileReadingIsReadAgainOnceTheScanEnds) {
  Save(mine / "X.rac", Race("Xenos"));
  Save(theirs / "Demo.rac", Race("Democrats"));
  scan.Start(Sources({mine, theirs}));
  scan.Reread(theirs);
  scan.Reread(theirs / "");  // the same folder: read again once
  const auto taken = TakeUntilRead();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[2].folder, theirs);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Democrats", "Xenos"}));
}

// How far the worker gets before Stop varies from run to run, so no batches are counted; whatever
// was posted must be refused, batch and end alike.
TEST_F(RaceLibraryScanTest, NothingAStoppedScanHandedOnIsTakenIn) {
  for (int n = 0; n < 300; ++n) Save(mine / ("r" + std::to_string(n) + ".rac"), Race("Many"));
  scan.Start(Sources({mine}));
  scan.Reread(theirs);
  scan.Stop();  // waits for the worker: all it handed on is in the inbox
  EXPECT_FALSE(scan.Scanning());
  while (auto next = inbox.Next(false)) {
    if (auto* batch = std::get_if<LibraryBatch>(&*next)) {
      EXPECT_FALSE(scan.Take(std::move(*batch)));
    } else {
      EXPECT_FALSE(scan.Finish(std::get<unsigned>(*next)));
    }
  }
  EXPECT_TRUE(scan.Races().empty());
  EXPECT_FALSE(scan.Scanning()) << "the folder changed meanwhile is not read";
}

TEST_F(RaceLibraryScanTest, EachPortraitIsDecodedOnceAndKeptOnceTakenIn) {
  test::WriteAll(mine / "own.bmp", test::MakeBitmap(test::PatternImage(76, 88), palette));
  test::WriteAll(mine / "bad.bmp", Bytes{'B', 'M'});
  Save(mine / "A.rac", Race("Alpha", "own.bmp"));
  Save(mine / "B.rac", Race("Beta", "own.bmp"));
  Save(mine / "C.rac", Race("Gamma", "bad.bmp"));
  Save(mine / "D.rac", Race("Delta"));  // no portrait
  scan.Start(Sources({mine}));
  auto taken = TakeUntilRead();
  ASSERT_EQ(taken.size(), 1u);
  // Four races, two portraits: Alpha and Beta share own.bmp, and Delta has none. The two-byte
  // bad.bmp cannot be decoded but still gets its entry, with no image.
  ASSERT_EQ(taken[0].portraits.size(), 2u);
  EXPECT_EQ(taken[0].portraits[0].bitmap, mine / "own.bmp");
  ASSERT_TRUE(taken[0].portraits[0].image);
  EXPECT_EQ(taken[0].portraits[0].image->width, 76);
  EXPECT_EQ(taken[0].portraits[0].image->height, 88);
  EXPECT_EQ(taken[0].portraits[1].bitmap, mine / "bad.bmp");
  EXPECT_FALSE(taken[0].portraits[1].image);

  // Read again, the races bring no portraits: the window has them.
  scan.Start(Sources({mine}));
  taken = TakeUntilRead();
  ASSERT_EQ(taken.size(), 1u);
  // bad.bmp is absent too: a portrait that failed counts as handed over and is not sent again.
  EXPECT_TRUE(taken[0].portraits.empty());
  EXPECT_EQ(scan.Races().size(), 4u);

  // One whose batch was not taken in comes again.
  test::WriteAll(theirs / "their.bmp", test::MakeBitmap(test::PatternImage(76, 88, 5), palette));
  Save(theirs / "T.rac", Race("Theta", "their.bmp"));
  scan.Reread(theirs);
  scan.Stop();
  while (inbox.Next(false)) {
  }
  scan.Start(Sources({mine, theirs}));
  taken = TakeUntilRead();
  ASSERT_EQ(taken.size(), 2u);
  // mine was taken in before the stop, so its portraits stay known; only their.bmp is still owed.
  EXPECT_TRUE(taken[0].portraits.empty());
  ASSERT_EQ(taken[1].portraits.size(), 1u);
  EXPECT_EQ(taken[1].portraits[0].bitmap, theirs / "their.bmp");
}

TEST(LibraryCountCaptionTest, SaysHowManyRacesAreShownAndWhetherMoreAreBeingRead) {
  struct Case {
    std::size_t shown, total;
    bool reading;
    const char* caption;
  };
  // The total appears only where it differs from the number shown, so 3 of 3 reads as "3 races";
  // one race of one takes the singular.
  const Case cases[] = {
      {0, 0, false, "0 races"},
      {1, 1, false, "1 race"},
      {3, 3, false, "3 races"},
      {1, 3, false, "1 of 3 races"},
      {0, 0, true, "0 races, reading..."},
      {2, 64, true, "2 of 64 races, reading..."},
  };
  for (const auto& c : cases) EXPECT_EQ(LibraryCountCaption(c.shown, c.total, c.reading), c.caption) << c.caption;
}

}  // namespace
}  // namespace vh
