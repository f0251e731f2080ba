/*
 * Runs vh describe as a program on race files in a temporary folder and compares its exit status,
 * its output and its error text. One test gives the same race in three file layouts and expects
 * three equal JSON entries; the other puts a bad file before a good one.
 */
#include <gtest/gtest.h>

#include "race/RaceRecord.h"
#include "support/RaceFixtures.h"
#include "support/RunVh.h"
#include "support/TempDir.h"

namespace vh {
namespace {

// A path as a JSON string holds it.
std::string Json(const std::filesystem::path& path) {
  // Only backslashes are doubled, which matters for Windows paths: C:\a becomes C:\\a.
  std::string text;
  for (const char c : path.string()) text += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return text;
}

class DescribeCommandTest : public testing::Test {
 protected:
  test::TempDir dir;
};

TEST_F(DescribeCommandTest, DescribesEveryLayoutWithoutWriting) {
  const auto race = test::MakeRace("Zorgon", "Zorg Prime");
  const auto current = dir.Write("current.rac", EncodeRace(race));
  // The old bytes are kept to show afterwards that reading an old layout did not convert the file
  // on disk.
  const auto old = test::Version920File(race);
  const auto v930 = dir.Write("v930.rac", old);
  const auto oldest = dir.Write("oldest.rac", test::UnversionedFile(race));

  const auto result = test::RunVh({"describe", "--json", current.string(), v930.string(), oldest.string()}, dir.path());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // One text serves all three files, since they hold the same race. It closes the object that the
  // file name opens.
  const std::string entry =
      R"("name": "Zorgon", "homeworld": "Zorg Prime", "summary": "Democracy, +100% Pop, Telepathic", "cost": 19, "score": 10})";
  EXPECT_EQ(result.out, "[\n  {\"file\": \"" + Json(current) + "\", " + entry + ",\n  {\"file\": \"" + Json(v930) +
                            "\", " + entry + ",\n  {\"file\": \"" + Json(oldest) + "\", " + entry + "\n]\n");
  EXPECT_EQ(dir.Read("v930.rac"), old);
  EXPECT_EQ(dir.Read("oldest.rac"), test::UnversionedFile(race));
}

TEST_F(DescribeCommandTest, UnreadableFileFailsButOthersAreDescribed) {
  const auto good = dir.Write("good.rac", EncodeRace(test::MakeRace("Good")));
  // Neither a known version at the start nor the size of the oldest layout, so both halves of the
  // message apply.
  const auto bad = dir.Write("bad.rac", Bytes{'B', 'M', 0, 0});
  const auto result = test::RunVh({"describe", bad.string(), good.string()}, dir.path());
  EXPECT_NE(result.status, 0);
  EXPECT_EQ(result.err, "Read Race: Error reading file '" + bad.string() +
                            "': it is not a race file: it begins with no race file version, and is 4 bytes long, not "
                            "the 1328 bytes of the oldest race files\n");
  // The bad file comes first, so this shows that the command went on after the failure although
  // its status reports it.
  EXPECT_NE(result.out.find("Good"), std::string::npos);
  EXPECT_NE(result.out.find("score 10%"), std::string::npos);
}

}  // namespace
}  // namespace vh
