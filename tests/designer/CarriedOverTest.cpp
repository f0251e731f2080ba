/*
 * Checks the caption that tells a player which names and pictures are still kept from an earlier
 * race, and the function that drops them. A table of cases builds a nearly empty race each time
 * and compares the whole caption; a separate test clears a filled race and expects the caption to
 * be empty again.
 */
#include "designer/CarriedOver.h"

#include <gtest/gtest.h>

#include "base/FixedText.h"
#include "support/RaceFixtures.h"

namespace vh {
namespace {

struct CarriedCase {
  const char* name;  // of the case
  bool names;
  bool picture;
  const char* raceName;
  const char* caption;
};

class CarriedOverTest : public testing::TestWithParam<CarriedCase> {};

TEST_P(CarriedOverTest, TheCaptionSaysWhatIsKeptAndFromWhichRace) {
  const auto& param = GetParam();
  RaceRecord race{};
  // In the zeroed record both flags would be 0, which counts as a picture of its own, and even the
  // case "Nothing" would get a caption.
  race.SmallPicDefault = race.LargePicDefault = kDefaultPicture;
  ASSERT_TRUE(SetFixedText(race.RaceName, param.raceName));
  // One letter in one ship name is enough to count as names.
  if (param.names) race.ShipNames[5][7][0] = 'S';
  // The small picture stays the default: one of the two is enough for "Pictures".
  if (param.picture) race.LargePicDefault = 0;
  EXPECT_EQ(CarriedOverCaption(race), param.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarriedOverTest,
    testing::Values(CarriedCase{"Nothing", false, false, "Zorgon Empire", ""},
                    CarriedCase{"Names", true, false, "Zorgon Empire", "Names from Zorgon Empire"},
                    CarriedCase{"APicture", false, true, "Zorgon Empire", "Pictures from Zorgon Empire"},
                    CarriedCase{"Both", true, true, "Zorgon Empire", "Pictures and names from Zorgon Empire"},
                    CarriedCase{"FromARaceWithoutAName", true, false, "", "Names from the race designed last"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForgetCarriedOverTest, LeavesTheNamesEmptyAndThePicturesTheDefault) {
  auto race = test::MakeRace("Zorgon Empire");
  // Copied before the call, since forgetting changes the race in place and must leave the picks
  // alone.
  const auto picks = race.Picks;
  ForgetCarriedOver(race);
  EXPECT_EQ(CarriedOverCaption(race), "");
  EXPECT_EQ(FixedTextToString(race.RaceName), "");
  EXPECT_EQ(FixedTextToString(race.HomeworldName), "");
  EXPECT_EQ(race.SmallPicDefault, kDefaultPicture);
  EXPECT_EQ(PaddedTextToString(race.SmallPicPath), "");
  EXPECT_EQ(race.Picks, picks);
}

}  // namespace
}  // namespace vh
