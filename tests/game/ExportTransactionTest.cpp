// The export as one transaction: whatever refuses it is found before the first
// byte of a game file changes, the notice says exactly what was written and
// what was not, and an edited default picture reaches the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/FixedText.h"
#include "base/PathText.h"
#include "game/ExportOutcome.h"
#include "game/ExportPlan.h"
#include "game/GameDirectory.h"
#include "game/InterruptedExport.h"
#include "game/RaceExport.h"
#include "lbx/Bitmap.h"
#include "lbx/ColourMapping.h"
#include "lbx/GamePicture.h"
#include "lbx/LbxArchive.h"
#include "shell/StartUpSteps.h"
#include "support/PictureFixtures.h"
#include "support/SampleInstall.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// The sample game as the start-up leaves it, and what the tests do with it.
struct Installed {
  void Export() {
    ShowExportOutcome(install.ui, ExportRaceTable(install.session.ws, install.gameDir, install.session.races,
                                                  install.session.palettes, install.session.raceFolders));
  }
  // A custom picture for slot n: a bitmap of the given form in the data directory.
  fs::path GiveCustomPicture(std::size_t n, bool large, const test::BitmapForm& form = {}) {
    const auto path = install.data / ("custom" + std::to_string(n) + (large ? "L" : "S") + ".bmp");
    test::WriteAll(path, test::MakeBitmap(test::PatternImage(large ? 290 : 76, large ? 322 : 88, 7),
                                          ToGamePalette(test::TestPalette()), form));
    auto& race = install.session.races[n];
    (large ? race.LargePicDefault : race.SmallPicDefault) = kCustomPicture;
    EXPECT_TRUE(SetPaddedText(large ? race.LargePicPath : race.SmallPicPath, PathToUtf8(path)));
    return path;
  }
  // The game files as they are now, to compare with after a refused export.
  std::vector<Bytes> GameFiles() const {
    std::vector<Bytes> files;
    for (const auto name : test::kSampleDataFiles) files.push_back(install.GameFile(name));
    return files;
  }

  test::SampleInstall install;
};

class ExportTransactionTest : public testing::Test, protected Installed {};

// Each refusal names the file and its cause, and leaves every game file as it was.
TEST_F(ExportTransactionTest, ARefusedExportChangesNoGameFile) {
  struct Case {
    const char* fault;
    std::function<std::string(Installed&)> make;  // what the warning must name
  } cases[] = {
      {"a picture archive cut short",
       [](Installed& t) {
         const auto path = t.install.game / "RACES.LBX";
         auto bytes = test::ReadAll(path);
         bytes.resize(static_cast<std::size_t>(FindLbxRecord(bytes, 40).start) + 10);
         test::WriteAll(path, bytes);
         return PathToUtf8(path);
       }},
      {"an empty backup",
       [](Installed& t) {
         test::WriteAll(t.install.game / "racestuf.bak", Bytes{});
         return PathToUtf8(t.install.game / "racestuf.bak");
       }},
      {"a backup of the string file without its names",
       [](Installed& t) {
         auto bytes = test::ReadAll(t.install.game / "estrings.bak");
         std::fill(bytes.begin() + 16263, bytes.end(), std::uint8_t{'x'});
         test::WriteAll(t.install.game / "estrings.bak", bytes);
         return PathToUtf8(t.install.game / "estrings.bak");
       }},
      {"a custom picture that is no bitmap",
       [](Installed& t) {
         const auto path = t.GiveCustomPicture(11, false);
         test::WriteAll(path, Bytes{'B', 'M', 1, 2, 3});
         return PathToUtf8(path);
       }},
      {"a default bitmap that is gone",
       [](Installed& t) {
         // An edited one would be mapped; a missing one cannot be.
         fs::remove(t.install.data / "RaceL12.bmp");
         return PathToUtf8(t.install.data / "RaceL12.bmp");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    Installed t;
    auto& races = t.install.session.races;
    for (auto& race : races) race.Picks[0] ^= 1;  // an export would change every table
    EXPECT_TRUE(SetFixedText(races[0].RaceName, "Renamed"));
    const auto named = c.make(t);
    const auto before = t.GameFiles();
    t.Export();
    const auto warnings = t.install.ui.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].title, "ExportRace");
    EXPECT_EQ(warnings[0].text.rfind("Nothing was exported: ", 0), 0u) << warnings[0].text;
    EXPECT_NE(warnings[0].text.find(named), std::string::npos) << warnings[0].text;
    EXPECT_EQ(t.GameFiles(), before);
    EXPECT_FALSE(FindInterruptedExport(t.install.session.ws)) << "no export was under way";
  }
}

// A picture the conversions cannot take is left out, said so with its reason,
// and the rest is written.
TEST_F(ExportTransactionTest, ASkippedPictureIsNamedInTheNotice) {
  const auto deep = GiveCustomPicture(2, false, {.bitCount = 24});
  install.session.races[5].Picks[0] ^= 1;
  Export();
  ASSERT_EQ(install.ui.messages.size(), 2u);
  EXPECT_EQ(install.ui.messages[0].title, "MapPalette");
  EXPECT_EQ(install.ui.messages[1].icon, MessageIcon::Information);
  EXPECT_EQ(install.ui.messages[1].text,
            "The races of the 13 slots were written into " + Quoted(install.gameDir) +
                ": ESTRINGS.LBX, RACESTUF.LBX, STARNAME.LBX, RACENAME.LBX, SHIPNAME.LBX, RACES.LBX, RACESEL.LBX.\n"
                "Not written: the small picture of slot 3 (" +
                install.ui.messages[0].text + ").");
  EXPECT_EQ(install.ChangedDataFiles(), std::vector<std::string>{"RACESTUF.LBX"});
  EXPECT_FALSE(FindInterruptedExport(install.session.ws)) << "the record goes with the last write";
}

// The names that cannot be written are said so with the cause; the rest is written.
TEST_F(ExportTransactionTest, NamesThatCannotBeWrittenAreNamedInTheNotice) {
  fs::remove(install.data / "EStrings.2");
  Export();
  ASSERT_EQ(install.ui.messages.size(), 2u);
  EXPECT_EQ(install.ui.messages[0].title, "Export Names");
  EXPECT_EQ(install.ui.messages[0].text.rfind("Error exporting race names: ", 0), 0u);
  EXPECT_NE(install.ui.messages[0].text.find(PathToUtf8(install.data / "EStrings.2")), std::string::npos)
      << install.ui.messages[0].text;
  EXPECT_NE(install.ui.messages[1].text.find("Not written: the race names (" + install.ui.messages[0].text + ")"),
            std::string::npos)
      << install.ui.messages[1].text;
  EXPECT_EQ(install.ui.messages[1].text.find("ESTRINGS.LBX"), std::string::npos);
}

// An edited default bitmap is the picture the player sees, and the one the game gets.
TEST_F(ExportTransactionTest, AnEditedDefaultPictureReachesTheGame) {
  const auto bitmap = install.data / "RaceS5.bmp";
  const auto extracted = test::ReadAll(bitmap);
  auto bytes = extracted;
  const auto header = ParseBitmapHeader(bytes);
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(header.pixelOffset),
            bytes.begin() + static_cast<std::ptrdiff_t>(header.pixelOffset + header.rowLength * 10), std::uint8_t{7});
  test::WriteAll(bitmap, bytes);
  Export();
  EXPECT_TRUE(install.ui.Warnings().empty());
  EXPECT_EQ(install.ChangedDataFiles(), std::vector<std::string>{"RACES.LBX"});
  const auto& palettes = install.session.palettes;
  auto expected = install.originals.find("RACES.LBX")->second;
  PutBlock(expected, static_cast<std::size_t>(FindLbxRecord(expected, 37).start),
           BitmapToPicture(MapBitmap(bytes, palettes.game, 255), palettes.raw));
  EXPECT_EQ(install.GameFile("RACES.LBX"), expected);

  // Written back as it was extracted, it is the game's own picture again.
  test::WriteAll(bitmap, extracted);
  Export();
  EXPECT_TRUE(install.ChangedDataFiles().empty());
}

// An export interrupted half-way, found at the next start: the player chooses
// to export again (the complete new set), to restore (the complete old set),
// or to leave it (asked again at the next start).
TEST_F(ExportTransactionTest, AnInterruptedExportIsRepairedAsThePlayerChooses) {
  struct Case {
    MessageAnswer answer;
    bool exported;    // the game files are the complete new set, else the old
    bool stillThere;  // the record stays for the next start
  } cases[] = {
      {MessageAnswer::Yes, true, false},
      {MessageAnswer::No, false, false},
      {MessageAnswer::Cancel, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    Installed t;
    auto& session = t.install.session;
    for (auto& race : session.races) race.Picks[0] ^= 1;
    Installed complete;
    complete.install.session.races = session.races;
    complete.Export();
    const auto newSet = complete.GameFiles();
    const auto oldSet = t.GameFiles();
    ASSERT_NE(newSet, oldSet);

    ASSERT_TRUE(BackUpExportedFiles(session.ws, t.install.gameDir));
    const auto plan = PlanExport(session.ws, GameDirectoryListing(t.install.gameDir), session.races, session.palettes,
                                 session.raceFolders);
    RecordExportUnderway(session.ws, {t.install.gameDir, plan.outcome.backups});
    MakeGameFileWrites(std::span(plan.writes).first(plan.writes.size() / 2));
    const auto mixed = t.GameFiles();
    t.install.ui.messages.clear();
    t.install.ui.messageAnswers.push_back(c.answer);
    RepairInterruptedExport(session);
    ASSERT_GE(t.install.ui.messages.size(), 1u);
    EXPECT_EQ(t.install.ui.messages[0].title, "Interrupted Export");
    EXPECT_NE(t.install.ui.messages[0].text.find(Quoted(t.install.gameDir)), std::string::npos);
    EXPECT_EQ(t.GameFiles(), c.stillThere ? mixed : c.exported ? newSet : oldSet);
    EXPECT_EQ(FindInterruptedExport(session.ws).has_value(), c.stillThere);
  }
}

}  // namespace
}  // namespace vh
