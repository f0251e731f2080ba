#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "base/FixedText.h"
#include "base/PathText.h"
#include "race/CustomPicture.h"
#include "support/RaceFixtures.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// A path text as this platform spells it.
std::string Native(std::string_view utf8) { return PathToUtf8(PathFromUtf8(utf8).lexically_normal()); }

// The field holding the text; all zeros for a text it cannot hold.
PicPath Path(std::string_view text) {
  PicPath path{};
  if (!SetPaddedText(path, text)) path.fill(0);
  return path;
}

// A race file's folder under a home folder whose name has no Windows-1252 code.
class CustomPictureTest : public testing::Test {
 protected:
  // The members are initialised before this body runs, and races is built from temp, so temp must
  // stay declared first. Creating the innermost folder creates its parents too.
  CustomPictureTest() { fs::create_directories(races / "pictures"); }
  test::TempDir temp;
  fs::path races = temp.path() / PathFromUtf8("Игрок") / "Races";
};

// No picture is created here: the stored text is worked out from the paths alone. A relative name
// leaves out the Cyrillic folder, which is why small.bmp can be stored inside races but not one
// level above it.
TEST_F(CustomPictureTest, APictureInsideTheRaceFilesFolderIsStoredByItsRelativeName) {
  const struct {
    const char* fault;
    fs::path picture;
    std::optional<std::string> stored;
  } cases[] = {
      {"beside it", races / "small.bmp", "small.bmp"},
      {"in a folder of its own", races / "pictures" / "small.bmp", Native("pictures/small.bmp")},
      {"outside, Windows-1252", PathFromUtf8("/pictures/Zoë.bmp"), Native("/pictures/Zoë.bmp")},
      {"outside, under the home folder", races.parent_path() / "small.bmp", std::nullopt},
      {"inside, a name without Windows-1252 codes", races / PathFromUtf8("Картинка.bmp"), std::nullopt},
      {"inside, longer than the field", races / (std::string(255, 'p') + ".bmp"), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(PictureTextFor(races, c.picture), c.stored) << c.fault;
}

TEST_F(CustomPictureTest, ARelativePathIsTakenFromTheRaceFilesFolder) {
  // The file has to exist, since a well-formed relative path to an absent one, as with gone.bmp
  // below, gives nothing.
  test::WriteAll(races / "pictures" / "small.bmp", Bytes{1});
  EXPECT_EQ(CustomPictureFile(races, 0, Path("pictures/small.bmp")), races / "pictures" / "small.bmp");
  EXPECT_EQ(CustomPictureFile(races, 0, Path(PathToUtf8(races / "pictures" / "small.bmp"))), std::nullopt)
      << "a full path the record cannot hold names nothing";
  // The default marker wins even though the path names a picture that is there.
  EXPECT_EQ(CustomPictureFile(races, kDefaultPicture, Path("pictures/small.bmp")), std::nullopt);
  EXPECT_EQ(CustomPictureFile(races, 0, Path("pictures/gone.bmp")), std::nullopt);
  EXPECT_EQ(CustomPictureFile(races, 0, Path("")), std::nullopt);
}

// A race folder given to a friend: its race files name their pictures by full
// paths of the machine they came from, and the pictures lie beside them.
TEST_F(CustomPictureTest, AFullPathOfAnotherMachineFindsThePictureBesideTheRaceFile) {
  test::WriteAll(races / "SslithCoS.bmp", Bytes{1});
  EXPECT_EQ(CustomPictureFile(races, 0, Path("/home/someone/Races/SslithCoS.bmp")), races / "SslithCoS.bmp");
  EXPECT_EQ(CustomPictureFile(races, 0, Path("C:\\MPS\\ORION2\\SslithCoS.bmp")), races / "SslithCoS.bmp");
  EXPECT_EQ(CustomPictureFile(races, 0, Path("/home/someone/Races/Gone.bmp")), std::nullopt);
  EXPECT_EQ(CustomPictureFile(races, 0, Path("elsewhere/SslithCoS.bmp")), std::nullopt)
      << "a relative path names its own place";
}

TEST_F(CustomPictureTest, PathsMoveWithTheRaceFile) {
  auto race = test::MakeRace("Zorgon");
  race.SmallPicDefault = 0;
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, "pictures/small.bmp"));
  race.LargePicDefault = kDefaultPicture;
  const auto largeBefore = race.LargePicPath;
  // Saved in the pictures' folder, then elsewhere, then back.
  EXPECT_TRUE(MovePicturePaths(race, races, races / "pictures"));
  EXPECT_EQ(PaddedTextToString(race.SmallPicPath), "small.bmp");
  EXPECT_EQ(race.LargePicPath, largeBefore) << "a default picture's path is left";
  const auto before = race;
  // From /elsewhere the picture would need its full path, which contains the Cyrillic folder. The
  // move is refused as a whole and the record stays as it was.
  EXPECT_FALSE(MovePicturePaths(race, races / "pictures", "/elsewhere")) << "its full path cannot be held";
  EXPECT_EQ(race, before);
  EXPECT_TRUE(MovePicturePaths(race, races / "pictures", races));
  EXPECT_EQ(PaddedTextToString(race.SmallPicPath), Native("pictures/small.bmp"));
}

}  // namespace
}  // namespace vh
