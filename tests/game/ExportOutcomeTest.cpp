// What an export returns and what the player is then told: the export itself
// tells nothing, and its outcome tells each thing once, in the order it arose.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/FixedText.h"
#include "base/PathText.h"
#include "game/ExportOutcome.h"
#include "game/RaceExport.h"
#include "lbx/Palette.h"
#include "support/PictureFixtures.h"
#include "support/SampleInstall.h"

namespace vh {
namespace {

namespace fs = std::filesystem;
using test::RecordedMessage;

// Keeps the messages of the two phases apart, so that a test can demand that the export itself
// told nothing.
struct Exported {
  ExportOutcome outcome;
  std::vector<RecordedMessage> duringExport;  // told while the export ran
  std::vector<RecordedMessage> shown;         // told of its outcome
};

Exported Export(test::SampleInstall& install) {
  auto& session = install.session;
  Exported exported;
  exported.outcome = ExportRaceTable(session.ws, install.gameDir, session.races, session.palettes, session.raceFolders);
  // The exchange also empties the recorder. Without that, messages told during the export would
  // turn up again among those shown afterwards.
  exported.duringExport = std::exchange(install.ui.messages, {});
  ShowExportOutcome(install.ui, exported.outcome);
  exported.shown = std::exchange(install.ui.messages, {});
  return exported;
}

// Slot n's small picture: a file of the data directory with these bytes, or a name with no file.
void GiveSmallPicture(test::SampleInstall& install, std::size_t n, const std::string& name, const Bytes& bytes) {
  // The race gets the path whether or not the file is written; empty bytes thus give a picture
  // that is named but missing.
  const auto path = install.data / name;
  if (!bytes.empty()) test::WriteAll(path, bytes);
  auto& race = install.session.races[n];
  race.SmallPicDefault = kCustomPicture;
  EXPECT_TRUE(SetPaddedText(race.SmallPicPath, PathToUtf8(path)));
}

// It has the size of a small picture, but 24 bits to the pixel. The export leaves it out with a
// warning and still completes.
Bytes DeepBitmap() {
  return test::MakeBitmap(test::PatternImage(76, 88, 7), ToGamePalette(test::TestPalette()), {.bitCount = 24});
}

// Counts over all the messages together, so a text told once in each of two messages gives 2.
std::size_t Occurrences(const std::vector<RecordedMessage>& messages, const std::string& text) {
  std::size_t count = 0;
  for (const auto& message : messages) {
    for (auto at = message.text.find(text); at != std::string::npos; at = message.text.find(text, at + 1)) ++count;
  }
  return count;
}

// A completed export ends with the notice, after any warnings. A refused one has no notice: its
// last message is the warning that says why nothing was exported.
TEST(ExportOutcomeTest, EachEndingIsToldAsTheOutcomeSays) {
  using Told = std::pair<MessageIcon, std::string>;  // a message's icon and title
  const auto warning = [](std::string title) { return Told{MessageIcon::Warning, std::move(title)}; };
  const Told notice{MessageIcon::Information, "ExportRace"};
  struct Case {
    const char* state;
    std::function<void(test::SampleInstall&)> set;
    ExportEnding ending;
    std::vector<Told> told;
    std::string lastBegins;  // the text of the last message
  } cases[] = {
      {"nothing to tell but the notice",
       [](test::SampleInstall&) {},
       ExportEnding::Complete,
       {notice},
       "The races of the 13 slots were written into "},
      {"a slot that holds no race",
       [](test::SampleInstall& t) { t.session.races[9] = RaceRecord{}; },
       ExportEnding::Refused,
       {warning("ExportRace")},
       "Nothing was exported: slot 10 holds no race"},
      {"a custom picture that is missing",
       [](test::SampleInstall& t) { GiveSmallPicture(t, 1, "gone.bmp", {}); },
       ExportEnding::Complete,
       {warning("ExportRace"), notice},
       "The races of the 13 slots were written into "},
      {"a picture the conversion cannot take",
       [](test::SampleInstall& t) { GiveSmallPicture(t, 2, "deep.bmp", DeepBitmap()); },
       ExportEnding::Complete,
       {warning("MapPalette"), notice},
       "The races of the 13 slots were written into "},
      {"a missing picture before a picture that is no bitmap",
       [](test::SampleInstall& t) {
         // The missing picture of slot 2 alone would only be a warning, as the third case shows.
         // The file of slot 12 has the two letters of a bitmap but is too short for a header, and
         // that refuses the export. The earlier warning must still be told, and first.
         GiveSmallPicture(t, 1, "gone.bmp", {});
         GiveSmallPicture(t, 11, "bad.bmp", Bytes{'B', 'M', 1, 2, 3});
       },
       ExportEnding::Refused,
       {warning("ExportRace"), warning("ExportRace")},
       "Nothing was exported: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    test::SampleInstall install;
    // Without a changed pick, a complete export could write the same bytes again and look like a
    // refused one below. It comes before the case's own change, so that the record emptied for
    // slot 10 stays empty.
    for (auto& race : install.session.races) race.Picks[0] ^= 1;
    c.set(install);
    const auto exported = Export(install);
    // The first message is read only if the check fails, and then the list has one.
    EXPECT_TRUE(exported.duringExport.empty()) << exported.duringExport[0].text;
    EXPECT_EQ(exported.outcome.ending, c.ending);
    // The directory is given for refused exports too, while the list of written files is filled
    // only for complete ones.
    EXPECT_EQ(exported.outcome.gameDir, fs::path(install.gameDir));
    EXPECT_EQ(exported.outcome.writtenFiles.empty(), c.ending != ExportEnding::Complete);
    std::vector<Told> told;
    for (const auto& message : exported.shown) told.emplace_back(message.icon, message.title);
    // Compares the order and the number of the messages as well as their icons and titles.
    EXPECT_EQ(told, c.told);
    ASSERT_FALSE(exported.shown.empty());
    // Searching backwards from position 0 can match only at the start, so this tests how the text
    // begins. What follows, such as the directory, is left open.
    EXPECT_EQ(exported.shown.back().text.rfind(c.lastBegins, 0), 0u) << exported.shown.back().text;
    const auto refused = c.ending == ExportEnding::Refused;
    // Both ways are checked: a refused export changes no game file, and a complete one changes at
    // least one.
    EXPECT_EQ(install.ChangedDataFiles().empty(), refused) << "the picks change wherever the export is made";
  }
}

// Index 2 is slot 3 in the texts. The warning gives the reason and the notice names the picture
// left out, so the player reads of the slot once.
TEST(ExportOutcomeTest, ASkippedPictureIsToldOnce) {
  test::SampleInstall install;
  GiveSmallPicture(install, 2, "deep.bmp", DeepBitmap());
  const auto exported = Export(install);
  EXPECT_TRUE(exported.duringExport.empty());
  ASSERT_EQ(exported.outcome.warnings.size(), 1u);
  const auto& skipped = exported.outcome.warnings[0];
  EXPECT_EQ(skipped.title, "MapPalette");
  EXPECT_EQ(skipped.leftOut, "the small picture of slot 3");
  // What was left out, followed by the warning's text in brackets as the reason.
  EXPECT_EQ(exported.outcome.NotWritten(),
            std::vector<std::string>{"the small picture of slot 3 (" + skipped.text + ")"});

  ASSERT_EQ(exported.shown.size(), 2u);
  // The text is shown as it stands in the outcome, without the name of the picture.
  EXPECT_EQ(exported.shown[0], (RecordedMessage{MessageIcon::Warning, "MapPalette", skipped.text}));
  EXPECT_EQ(exported.shown[1].icon, MessageIcon::Information);
  // Counted over both messages: the notice has it, so the warning must not.
  EXPECT_EQ(Occurrences(exported.shown, "the small picture of slot 3"), 1u) << exported.shown[1].text;
  // One heading, in the notice alone.
  EXPECT_EQ(Occurrences({exported.shown[1]}, "Not written: "), 1u);
}

}  // namespace
}  // namespace vh
