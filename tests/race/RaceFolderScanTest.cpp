/*
 * Checks how race files are listed and how one is read without being changed. RaceFilesIn goes by
 * the name alone, so a folder called 'folder.rac' is listed too, and ReadRaceFileOnly then finds
 * no race in it. A folder that cannot be listed throws FileError, while an unreadable file gives a
 * result without a race and with the reason, which lets a caller go on to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/FileError.h"
#include "race/RaceFolderScan.h"
#include "support/RaceFixtures.h"
#include "support/TempDir.h"

namespace vh {
namespace {

TEST(RaceFolderScanTest, ListsEveryRaceFileOfTheFolderWhateverTheCaseOfItsExtension) {
  test::TempDir dir;
  dir.Write("b.rac", EncodeRace(test::MakeRace("B")));
  dir.Write("A.RAC", EncodeRace(test::MakeRace("A")));
  dir.Write("notes.txt", Bytes{1, 2, 3});
  dir.Write("RaceS0.bmp", Bytes{1, 2, 3});
  std::filesystem::create_directories(dir / "sub");
  test::WriteAll(dir / "sub" / "deeper.rac", EncodeRace(test::MakeRace("C")));
  std::filesystem::create_directories(dir / "folder.rac");
  // The order is by name although 'b.rac' is written first, and 'sub' is not searched, so
  // 'deeper.rac' is missing.
  EXPECT_EQ(RaceFilesIn(dir.path()),
            (std::vector<std::filesystem::path>{dir / "A.RAC", dir / "b.rac", dir / "folder.rac"}));
}

TEST(RaceFolderScanTest, AFolderThatCannotBeListedIsAFileErrorNamingIt) {
  test::TempDir dir;
  try {
    RaceFilesIn(dir / "gone");
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), dir / "gone");
  }
}

struct ReadingCase {
  const char* name;
  Bytes bytes;
  bool isRace;
  const char* problemPart;
};

// Works on its own copy. A size above the present one would add zeros instead of cutting.
Bytes Truncated(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

class RaceFileReadingTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(RaceFileReadingTest, ReadsOrSaysWhyAndNeverChangesTheFile) {
  test::TempDir dir;
  const auto file = dir.Write("race.rac", GetParam().bytes);
  const auto reading = ReadRaceFileOnly(file);
  EXPECT_EQ(reading.file, file);
  EXPECT_EQ(reading.race.has_value(), GetParam().isRace);
  if (GetParam().isRace) {
    EXPECT_EQ(reading.problem, "");
  } else {
    // A problem has to give the cause and also the file, because it may be shown apart from the
    // path.
    EXPECT_NE(reading.problem.find(GetParam().problemPart), std::string::npos) << reading.problem;
    EXPECT_NE(reading.problem.find("race.rac"), std::string::npos) << reading.problem;
  }
  // This matters most for the two older layouts, which are read here without being converted on
  // disk.
  EXPECT_EQ(dir.Read("race.rac"), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaceFileReadingTest,
    testing::Values(ReadingCase{"CurrentLayout", EncodeRace(test::MakeRace()), true, ""},
                    ReadingCase{"Version930Layout", test::Version920File(test::MakeRace()), true, ""},
                    ReadingCase{"UnversionedLayout", test::UnversionedFile(test::MakeRace()), true, ""},
                    ReadingCase{"EmptyFile", Bytes{}, false, "too short"},
                    ReadingCase{"CutCurrentLayout", Truncated(EncodeRace(test::MakeRace()), 2000), false,
                                "shorter than the 2143 bytes"},
                    ReadingCase{"NoLayoutAtAll", Bytes(500, 7), false, "not a race file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RaceFolderScanTest, AFolderNamedLikeARaceFileIsNotReadAndSaysWhy) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "folder.rac");
  const auto reading = ReadRaceFileOnly(dir / "folder.rac");
  EXPECT_FALSE(reading.race);
  EXPECT_NE(reading.problem.find("folder.rac"), std::string::npos);
}

}  // namespace
}  // namespace vh
