/*
 * Checks HoldTheSameRace, which compares two race records by what a player sets and passes over
 * bytes that have no effect. Each case changes one thing in a copy of a fixture record, and the
 * two are compared in both directions, so the answer must not depend on the order of the
 * arguments. The flags of the fixture decide what counts: a path or a tree behind a default flag
 * is ignored.
 */
#include "race/PlayerChoices.h"

#include <gtest/gtest.h>

#include <string>

#include "base/FixedText.h"
#include "support/RaceFixtures.h"

namespace vh {
namespace {

struct ChoiceCase {
  const char* name;
  void (*change)(RaceRecord&);
  bool same;
};

// Neighbouring cases mark where the used part ends: ruler 7 and ship class 5 count, ruler 8 and
// class 6 do not. An XOR with 1 changes a byte whatever the fixture put there.
const ChoiceCase kCases[] = {
    {"Unchanged", [](RaceRecord&) {}, true},
    {"APicturePathBehindTheDefaultFlag", [](RaceRecord& r) { (void)SetPaddedText(r.LargePicPath, "Old large.bmp"); },
     true},
    {"ATreeNotInUse", [](RaceRecord& r) { r.CustomTree.Status[4] ^= 1; }, true},
    {"BytesAfterANamesZero", [](RaceRecord& r) { r.RaceName[20] = 'x'; }, true},
    {"TheUnusedNinthRuler", [](RaceRecord& r) { r.RulerNames[8][0] = 'Q'; }, true},
    {"TheUnusedSeventhShipClass", [](RaceRecord& r) { r.ShipNames[6][0][0] = 'Q'; }, true},
    {"TheRaceName", [](RaceRecord& r) { (void)SetFixedText(r.RaceName, "Vorquel"); }, false},
    {"APick", [](RaceRecord& r) { r.Picks[3] ^= 1; }, false},
    {"ARuler", [](RaceRecord& r) { r.RulerNames[7][0] = 'Q'; }, false},
    {"AShip", [](RaceRecord& r) { r.ShipNames[5][7][0] = 'Q'; }, false},
    {"TheHomeworld", [](RaceRecord& r) { r.HomeworldName[0] = 'Q'; }, false},
    {"ThePersonality", [](RaceRecord& r) { r.Personality ^= 1; }, false},
    {"TheObjective", [](RaceRecord& r) { r.Objective ^= 1; }, false},
    {"ATreeOfItsOwn", [](RaceRecord& r) { r.UseDefaultTree = kUsesCustomTree; }, false},
    {"TheSmallPicturesPath", [](RaceRecord& r) { (void)SetPaddedText(r.SmallPicPath, "Other.bmp"); }, false},
    {"TheLargePictureMadeCustom", [](RaceRecord& r) { r.LargePicDefault = kCustomPicture; }, false},
};

class PlayerChoicesTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(PlayerChoicesTest, ComparesWhatAPlayerSets) {
  auto race = test::MakeRace();  // a custom small picture, the default large one, the default tree
  // ATreeNotInUse needs the tree behind this flag, and ATreeOfItsOwn changes just the flag.
  race.UseDefaultTree = kUsesDefaultTree;
  auto other = race;
  GetParam().change(other);
  EXPECT_EQ(HoldTheSameRace(race, other), GetParam().same);
  EXPECT_EQ(HoldTheSameRace(other, race), GetParam().same);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerChoicesTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vh
