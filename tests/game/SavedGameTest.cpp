/*
 * Checks how edited races are written into a game's save file, and how the copies taken before
 * such an update are kept and put back. MakeSavedGame builds a buffer with player records,
 * MakeRaces and TreeWithOff make the races and trees to apply, and Expect derives the wanted
 * result from the old bytes by hand. The fixture's tests put the buffer in a temporary folder, run
 * the update or the restore on it, and compare the file and the messages recorded by the scripted
 * user interface. Those messages pile up until a test clears them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "base/FixedText.h"
#include "base/PathText.h"
#include "game/SavedGame.h"
#include "game/SavedGameBackup.h"
#include "lbx/LbxArchive.h"
#include "support/RaceFixtures.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace vh {
namespace {

// Room for a full set of player records and 100 bytes more, so the last record does not end the
// file.
constexpr std::size_t kGameSize = kPlayerRecordsOffset + kMaxPlayers * kPlayerRecordSize + 100;

// Players count from 0 here but from 1 in the messages: PlayerAt(1) is the record of "Player 2".
std::size_t PlayerAt(std::size_t i) { return kPlayerRecordsOffset + kPlayerRecordSize * i; }

// A saved game of recognisable bytes with the given race names in its player records,
// each player with a leader's name and the picks of a Feudal race.
Bytes MakeSavedGame(std::initializer_list<const char*> raceNames) {
  Bytes game(kGameSize);
  // Neighbouring bytes differ and the pattern repeats only after 256 bytes (byte 0 is 3, byte 36
  // is 255, byte 37 wraps to 6), so a byte written or moved to the wrong offset shows up in a
  // whole-file comparison.
  for (std::size_t i = 0; i < game.size(); ++i) game[i] = static_cast<std::uint8_t>(i * 7 + 3);
  std::size_t i = 0;
  for (const char* name : raceNames) {
    auto leader = MutableBytes(game).subspan(PlayerAt(i) + player_offset::Unread, kUnreadWidth);
    EXPECT_TRUE(SetFixedText(leader, "Leader " + std::to_string(i + 1)));
    auto field = MutableBytes(game).subspan(PlayerAt(i) + player_offset::RaceName, kRaceNameWidth);
    // Clears the pattern from the whole field, because the name itself is set in the first 18
    // bytes only.
    std::fill(field.begin(), field.end(), 0);
    EXPECT_TRUE(SetFixedText(field.first(18), name));  // the personality byte lies at name byte 18
    // Has to follow the fill above, since the race name's field runs on over this byte. The value
    // 1 differs from the 0 of slot 0, so a test can see that race's objective arrive.
    PutU8(game, PlayerAt(i) + player_offset::Objective, 1);
    PutBlock(game, PlayerAt(i) + player_offset::Picks, PicksBlock{});
    PutBlock(game, PlayerAt(i) + player_offset::SecondPicks, PicksBlock{});
    ++i;
  }
  // An empty name ends the player list. Without this zero the pattern would read as the name of
  // one more player. With kMaxPlayers names there is no record left to mark.
  if (i < kMaxPlayers) PutU8(game, PlayerAt(i) + player_offset::RaceName, 0);
  return game;
}

RaceTable MakeRaces() {
  RaceTable races;
  for (std::size_t s = 0; s < kSlotCount; ++s) {
    races[s] = test::MakeRace("Race" + std::to_string(s));
    // Slots differ in both values: slot 5 has personality 5 and objective 5, slot 12 has
    // personality 5 and objective 0.
    races[s].Personality = static_cast<std::uint8_t>(s % 7);
    races[s].Objective = static_cast<std::uint8_t>(s % 6);
    // The race takes the default tree passed to the update; its CustomTree counts only once a test
    // sets this to 0.
    races[s].UseDefaultTree = 1;
  }
  return races;
}

// Builds a tree with the given technologies off and the others on. An update clears the bytes of
// the off technologies in a player's record and leaves the rest.
TechTreeBlock TreeWithOff(std::initializer_list<std::size_t> off) {
  TechTreeBlock tree;
  tree.Status.fill(kTechOnTree);
  tree.Status[0] = kTechFixed;
  for (auto t : off) tree.Status[t] = kTechOffTree;
  // Set after the loop, so 212 in the off list would have no effect, while 0 in the list would
  // replace the fixed mark.
  tree.Status[212] = 0;
  return tree;
}

// What a player record should hold after the update, made by hand from the old bytes.
struct ExpectedPlayer {
  std::size_t index;
  // An empty optional, here and for the picks, means that the bytes must stay as they were in the
  // old game.
  std::optional<std::uint8_t> personality, objective;
  // Technologies whose byte becomes 0, which are the ones the applied tree has off.
  std::vector<std::size_t> clearedTechs;
  std::optional<PicksBlock> picks, secondPicks;
};

// Takes the game by value and changes only that copy. Bytes no field asks for keep their old
// value, so comparing with the result also proves that the update wrote nowhere else.
Bytes Expect(Bytes game, const std::vector<ExpectedPlayer>& players) {
  for (const auto& p : players) {
    const auto at = PlayerAt(p.index);
    if (p.personality) game[at + player_offset::Personality] = *p.personality;
    if (p.objective) game[at + player_offset::Objective] = *p.objective;
    for (auto t : p.clearedTechs) game[at + player_offset::Technologies + t] = 0;
    if (p.picks) PutBlock(game, at + player_offset::Picks, *p.picks);
    if (p.secondPicks) PutBlock(game, at + player_offset::SecondPicks, *p.secondPicks);
  }
  return game;
}

TEST(FindRaceSlotTest, MatchesExactlyTheFirstSlot) {
  auto races = MakeRaces();
  // Slots 3 and 7 now share a name, and the lower one must win.
  EXPECT_TRUE(SetFixedText(races[7].RaceName, "Race3"));
  std::array<std::uint8_t, 21> field{};
  EXPECT_TRUE(SetFixedText(field, "Race3"));
  EXPECT_EQ(FindRaceSlot(field, races), 3);
  // The comparison minds upper and lower case.
  EXPECT_TRUE(SetFixedText(field, "race3"));
  EXPECT_EQ(FindRaceSlot(field, races), kNoSlot);
  // The start of a name is no match, although the slots' names begin with it.
  EXPECT_TRUE(SetFixedText(field, "Race"));
  EXPECT_EQ(FindRaceSlot(field, races), kNoSlot);
  // An empty field is told apart from an unknown name: the first ends the player list, the second
  // is a player without a slot.
  field.fill(0);
  EXPECT_EQ(FindRaceSlot(field, races), kEndOfPlayers);
}

TEST(WriteSavedPicksTest, AddsTheFirstMissingAbilityToTheSecondCopy) {
  struct Case {
    const char* name;
    std::vector<std::size_t> has;
    // The one ability the second copy has beyond the first, taken in the order Warlord,
    // Cybernetic, FantasticTraders, StealthyShips; empty when the race has all four.
    std::optional<std::size_t> added;
  } cases[] = {
      {"NoWarlord", {}, pick::Warlord},
      {"WarlordGetsCybernetic", {pick::Warlord}, pick::Cybernetic},
      {"WarlordCyberneticGetsTraders", {pick::Warlord, pick::Cybernetic}, pick::FantasticTraders},
      {"GetsStealth", {pick::Warlord, pick::Cybernetic, pick::FantasticTraders}, pick::StealthyShips},
      {"HasAll", {pick::Warlord, pick::Cybernetic, pick::FantasticTraders, pick::StealthyShips}, std::nullopt},
  };
  for (const auto& c : cases) {
    PicksBlock picks{};
    picks[pick::Government] = 2;
    picks[1] = 1;
    for (auto b : c.has) picks[b] = 1;
    // Two copies of 31 bytes, one after the other.
    std::array<std::uint8_t, 62> out{};
    WriteSavedPicks(out, picks);
    auto first = PicksToGameValues(picks);
    // WriteSavedPicks is given levels and stores game values: level 1 in byte 1 comes out as 206.
    EXPECT_EQ(first[1], 206) << c.name;
    EXPECT_TRUE(std::equal(first.begin(), first.end(), out.begin())) << c.name;
    auto second = first;
    // With Warlord and Cybernetic present, for example, the second copy differs from the first
    // only in a 1 for FantasticTraders.
    if (c.added) second[*c.added] = 1;
    EXPECT_TRUE(std::equal(second.begin(), second.end(), out.begin() + 31)) << c.name;
  }
}

// Gives each test its own folder, recorded messages, races and default tree, so a test may change
// the races freely. The order of the members matters: ws is built from ui and dir, which must
// exist before it.
class ApplyToSavedGameTest : public testing::Test {
 protected:
  test::TempDir dir;
  test::ScriptedUserInterface ui;
  // Both paths are the temporary folder, so a bare file name such as "SAVE1.GAM" is found there,
  // and the copies of saved games land there too.
  Workspace ws{ui, dir.path(), dir.path()};
  RaceTable races = MakeRaces();
  // Technologies 5 and 17 are the ones cleared for a player who gets the default tree.
  TechTreeBlock defaultTree = TreeWithOff({5, 17});
};

TEST_F(ApplyToSavedGameTest, UpdatesMatchingPlayersAndNothingElse) {
  races[5].UseDefaultTree = 0;
  // Replaces the default tree instead of adding to it: player 2 loses 9 and 211 but keeps 5 and
  // 17.
  races[5].CustomTree = TreeWithOff({9, 211});
  races[5].CustomTree.Status[30] = 4;  // fixed: kept
  // No personality chosen, so the player's own byte stays while the objective still changes.
  races[12].Personality = kNoneChosen;
  races[12].Objective = 3;
  const auto game = MakeSavedGame({"Race0", "Race5", "Race12", "Stranger", "Race1"});
  auto human = game;
  // This mark makes the fifth player keep its personality, objective and picks although its name
  // matches slot 1; only the tree is applied.
  PutU8(human, PlayerAt(4) + player_offset::Objective, kKeepPlayerObjective);
  dir.Write("SAVE1.GAM", human);

  for (const bool normalize : {true, false}) {
    // Each round starts from the unchanged game, otherwise the second would find what the first
    // wrote.
    dir.Write("SAVE1.GAM", human);
    ui.messages.clear();
    ApplyToSavedGame(ws, "SAVE1.GAM", races, defaultTree, normalize ? 1 : 0);
    auto picks = [&](std::size_t slot) {
      return normalize ? std::optional(PicksToGameValues(races[slot].Picks)) : std::nullopt;
    };
    auto second = [&](std::size_t slot) {
      if (!normalize) return std::optional<PicksBlock>();
      auto p = PicksToGameValues(races[slot].Picks);
      // Warlord is the first ability tried, so it is the one added as long as the races from
      // MakeRace lack it. A fixture race with Warlord would need the next missing ability here.
      p[pick::Warlord] = 1;
      return std::optional(p);
    };
    const auto expected =
        Expect(human, {
                          {0, races[0].Personality, races[0].Objective, {5, 17}, picks(0), second(0)},
                          {1, races[5].Personality, races[5].Objective, {9, 211}, picks(5), second(5)},
                          {2, std::nullopt, 3, {5, 17}, picks(12), second(12)},
                          {3, std::nullopt, std::nullopt, {5, 17}, std::nullopt, std::nullopt},
                          {4, std::nullopt, std::nullopt, {5, 17}, std::nullopt, std::nullopt},
                      });
    const auto after = dir.Read("SAVE1.GAM");
    // Stops the test on a different length, because the loop below indexes both buffers.
    ASSERT_EQ(after.size(), expected.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      ASSERT_EQ(after[i], expected[i]) << "offset " << i << (normalize ? " normalized" : " not normalized");
    }
    // The report is the same with and without normalization. It counts slots from 1 like the
    // players, so index 12 is "slot 13", and it shows the fifth player's mark as 100.
    EXPECT_EQ(ui.messages,
              (std::vector<test::RecordedMessage>{
                  {MessageIcon::Information, "Apply",
                   "You're saved game has been modified!\n"
                   "Player 1 (Race0) took the race of slot 1.\n"
                   "Player 2 (Race5) took the race of slot 6.\n"
                   "Player 3 (Race12) took the race of slot 13.\n"
                   "Player 4 (Stranger) has no slot's race and got only the default tree.\n"
                   "Player 5 (Race1) took the tree of slot 2 and kept its personality, objective and picks "
                   "(objective 100)."}}));
    EXPECT_FALSE(ui.hourglass);
  }
}

TEST_F(ApplyToSavedGameTest, EmptyNameEndsThePlayerList) {
  // Record 1 has only the first byte of its name cleared. The pattern bytes behind that zero must
  // not make it a name.
  auto game = MakeSavedGame({"Race0"});
  // A later record with a name is not looked at once an empty one came.
  EXPECT_TRUE(SetFixedText(MutableBytes(game).subspan(PlayerAt(2) + player_offset::RaceName, 18), "Race1"));
  dir.Write("g.gam", game);
  ApplyToSavedGame(ws, "g.gam", races, defaultTree, 0);
  const auto after = dir.Read("g.gam");
  // The empty braces leave the picks unexpected, as normalization is off. Record 2 must stay
  // whole, its technologies included.
  EXPECT_EQ(after, Expect(game, {{0, races[0].Personality, races[0].Objective, {5, 17}, {}, {}}}));
}

TEST_F(ApplyToSavedGameTest, BadFilesAreLeftUnchanged) {
  // In the first case the first player's record is complete and could be updated, so an unchanged
  // file shows that the lengths are checked before anything is written.
  const auto full = MakeSavedGame({"Race0", "Race1"});
  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"EndsInsideSecondPlayersPicks", Bytes(full.begin(), full.begin() + PlayerAt(1) + 2220)},
      {"EndsBeforeThePlayers", Bytes(full.begin(), full.begin() + 5000)},
      {"Empty", Bytes{}},
  };
  for (const auto& c : cases) {
    ui.messages.clear();
    dir.Write("bad.gam", c.bytes);
    ApplyToSavedGame(ws, "bad.gam", races, defaultTree, 1);
    EXPECT_EQ(dir.Read("bad.gam"), c.bytes) << c.name;
    ASSERT_EQ(ui.messages.size(), 1u) << c.name;
    EXPECT_EQ(ui.messages[0].title, "Apply");
    // Finding the text at position 0 tests for a beginning; the sizes that follow are left open.
    EXPECT_EQ(ui.messages[0].text.rfind("Error modifying saved game: 'bad.gam': it is ", 0), 0u) << ui.messages[0].text;
  }
  ui.messages.clear();
  ApplyToSavedGame(ws, "missing.gam", races, defaultTree, 1);
  EXPECT_EQ(ui.messages.at(0).text, "Error modifying saved game: 'missing.gam': does not exist");
  // A failed update must not create the file it was asked to change.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.gam"));
}

// Bytes the same on every run that follow no pattern a saved game has.
Bytes Noise(std::size_t size, std::uint32_t seed) {
  Bytes bytes(size);
  for (auto& byte : bytes) {
    // Unsigned arithmetic wraps at 32 bits, which gives the same sequence everywhere.
    seed = seed * 1664525u + 1013904223u;
    // The top byte is taken because the lowest byte of such a sequence repeats after 256 steps.
    byte = static_cast<std::uint8_t>(seed >> 24);
  }
  return bytes;
}

// Files of a saved game's size whose player records the game would never write are refused, naming what is wrong.
TEST_F(ApplyToSavedGameTest, AFileWithoutPlausiblePlayersIsRefusedWithTheReason) {
  const auto at = [](std::size_t player, std::size_t offset) { return PlayerAt(player) + offset; };
  namespace p = player_offset;
  struct Case {
    const char* name;
    // Gets the whole buffer, so a case may change one byte or replace everything, the size
    // included.
    std::function<void(Bytes&)> damage;
    std::string reason;  // the whole reason, or for random bytes its beginning
  } cases[] = {
      {"RandomBytes", [](Bytes& game) { game = Noise(142000, 7); }, "player 1's race name "},
      {"APngPicture",
       [](Bytes& game) {
         game = Noise(150000, 3);
         const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
         std::copy(signature.begin(), signature.end(), game.begin());
       },
       "player 1's race name "},
      {"ZerosWhereThePlayersBegin", [](Bytes& game) { game.assign(game.size(), 0); },
       "its first player record has no race name"},
      {"ControlCharacterInTheRaceName", [&](Bytes& game) { game[at(0, p::RaceName + 2)] = 0x1B; },
       "player 1's race name holds the control character 0x1B at byte 2"},
      {"ControlCharacterInTheSecondRaceName", [&](Bytes& game) { game[at(1, p::RaceName + 4)] = '\r'; },
       "player 2's race name holds the control character 0x0D at byte 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so the damage is the only thing that can cause the refusal.
    auto game = MakeSavedGame({"Race0", "Race1"});
    c.damage(game);
    dir.Write("SAVE2.GAM", game);
    ui.messages.clear();
    ApplyToSavedGame(ws, "SAVE2.GAM", races, defaultTree, 1);
    EXPECT_EQ(dir.Read("SAVE2.GAM"), game);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.messages[0].title, "Apply");
    // Random bytes fail at the first field that is checked, wherever in it that is.
    const auto expected = "Error modifying saved game: 'SAVE2.GAM': it is not a saved game: " + c.reason;
    EXPECT_EQ(ui.messages[0].text.substr(0, expected.size()), expected);
    // A refused file leaves no copy behind, so there is nothing to restore for it.
    EXPECT_TRUE(SavedGameCopies(ws, dir / "SAVE2.GAM").empty());
  }
}

// What the game may hold and the check lets through: the keyboard player's mark, every level's game value, a
// government the race may have risen to, any value of a special attribute, names of every Windows-1252 letter.
TEST_F(ApplyToSavedGameTest, EveryValueAGameMayHoldIsAccepted) {
  auto game = MakeSavedGame({"Race0", "Race1", "Race2"});
  namespace p = player_offset;
  game[PlayerAt(0) + p::Objective] = kKeepPlayerObjective;
  game[PlayerAt(1) + p::Objective] = 5;
  game[PlayerAt(1) + p::Picks + pick::Government] = 7;
  game[PlayerAt(2) + p::Picks + pick::Richness] = kPoorHomeworld;
  game[PlayerAt(2) + p::SecondPicks + pick::Richness] = kRichHomeworld;
  game[PlayerAt(2) + p::Picks + pick::Warlord] = 0xFF;
  // The index serves as player and as level: player 1 holds the first level's game value of the
  // abilities, player 3 the third's.
  for (std::size_t level = 0; level < 3; ++level) {
    for (const auto& ability : kAbilities) {
      game[PlayerAt(level) + p::SecondPicks + ability.byte] =
          static_cast<std::uint8_t>(ability.levels[level].gameValue);
    }
  }
  std::fill_n(game.begin() + PlayerAt(2) + p::Unread, kUnreadWidth, 0);  // an empty leader name
  game[PlayerAt(1) + p::Unread] = 0xC9;                                  // É
  // Asks the check directly, without a file; an empty result means that nothing is wrong.
  EXPECT_EQ(SavedGameProblem(game), std::nullopt);
}

// The update takes every value of the bytes it skips or writes: those before the
// race name, the personality and objective that a long race name runs into, and
// both copies of the picks.
TEST_F(ApplyToSavedGameTest, EveryValueOfABytesTheUpdateSkipsOrWritesIsAccepted) {
  const auto at = [](std::size_t player, std::size_t offset) { return PlayerAt(player) + offset; };
  namespace p = player_offset;
  struct Case {
    const char* name;
    std::function<void(Bytes&)> change;
  } cases[] = {
      {"TheSkippedBytesWithoutAZero",
       [&](Bytes& game) { std::fill_n(game.begin() + at(1, p::Unread), kUnreadWidth, 'L'); }},
      {"ControlCharactersInTheSkippedBytes",
       [&](Bytes& game) { std::fill_n(game.begin() + at(0, p::Unread), kUnreadWidth, 0x07); }},
      {"ObjectiveOfNoComputerPlayer", [&](Bytes& game) { game[at(1, p::Objective)] = 6; }},
      {"GovernmentNine", [&](Bytes& game) { game[at(0, p::Picks + pick::Government)] = 9; }},
      {"PopulationGrowthBeyondItsLevels", [&](Bytes& game) { game[at(1, p::Picks + 1)] = 101; }},
      {"HomeworldTwo", [&](Bytes& game) { game[at(1, p::SecondPicks + pick::Richness)] = 2; }},
      {"ATabInTheRaceName", [&](Bytes& game) { game[at(0, p::RaceName + 2)] = '\t'; }},
      {"AControlCharacterAfterTheRaceNamesZero", [&](Bytes& game) { game[at(0, p::RaceName + 10)] = 0x1B; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = MakeSavedGame({"Race0", "Race1"});
    c.change(game);
    EXPECT_EQ(SavedGameProblem(game), std::nullopt);
  }
  // Race names of every length, over every personality and objective.
  for (std::size_t length = 1; length <= 20; ++length) {
    for (std::uint8_t personality = 0; personality <= 6; ++personality) {
      for (const std::uint8_t objective : {0, 1, 2, 3, 4, 5, 100}) {
        auto game = MakeSavedGame({"Race0"});
        // Clears the old name first, so that a short one ends where its letters do.
        std::fill_n(game.begin() + at(0, p::RaceName), kRaceNameWidth, 0);
        std::fill_n(game.begin() + at(0, p::RaceName), length, 'N');
        // Must follow the letters, which cover this byte from length 19 on. At length 18 with
        // personality 6, the name runs straight into a 6 that would count as a control character
        // if the check took it for text.
        game[at(0, p::Personality)] = personality;
        game[at(0, p::Objective)] = objective;
        // The conversion to int prints numbers; a std::uint8_t would be streamed as a character.
        EXPECT_EQ(SavedGameProblem(game), std::nullopt) << length << " " << int{personality} << " " << int{objective};
      }
    }
  }
}

// Applied twice, a race whose byte 15 is 2 (its second picks then hold 2 there too) updates the game both times.
TEST_F(ApplyToSavedGameTest, ASecondUpdateOfAnyRaceIsAccepted) {
  races[0].Picks[15] = 2;
  dir.Write("SAVE4.GAM", MakeSavedGame({"Race0"}));
  ApplyToSavedGame(ws, "SAVE4.GAM", races, defaultTree, 1);
  // Reads the file the first call wrote, so the check has to accept whatever the update itself
  // produces.
  ApplyToSavedGame(ws, "SAVE4.GAM", races, defaultTree, 1);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].icon, MessageIcon::Information) << ui.messages[1].text;
}

// A killed update's temporary file goes with the next update of that saved game; another's stays.
TEST_F(ApplyToSavedGameTest, AnUpdateRemovesWhatAKilledUpdateOfItsFileLeft) {
  dir.Write("SAVE5.GAM", MakeSavedGame({"Race0"}));
  dir.Write("SAVE5.GAM.tmp123", Bytes{1});
  // Differs from the file above only in the saved game's name, which decides what is removed.
  dir.Write("SAVE6.GAM.tmp123", Bytes{1});
  ApplyToSavedGame(ws, "SAVE5.GAM", races, defaultTree, 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "SAVE5.GAM.tmp123"));
  EXPECT_TRUE(std::filesystem::exists(dir / "SAVE6.GAM.tmp123"));
}

TEST_F(ApplyToSavedGameTest, ShortFileIsEnoughWhenNormalizationIsOff) {
  const auto full = MakeSavedGame({"Race0"});
  // The second name has to be inside the file, since its zero is what ends the list; that player's
  // picks may be missing.
  const Bytes game(full.begin(), full.begin() + PlayerAt(1) + 42);  // up to the end of the second player's (empty) name
  dir.Write("short.gam", game);
  ApplyToSavedGame(ws, "short.gam", races, defaultTree, 0);
  EXPECT_EQ(ui.messages.at(0).icon, MessageIcon::Information);
  EXPECT_EQ(dir.Read("short.gam").size(), game.size());
}

// The saved game as it was before each update is kept, every update's copy, and the newest put back on request.
TEST_F(ApplyToSavedGameTest, AnUpdateIsUndoneByRestoringTheSavedGame) {
  const auto game = MakeSavedGame({"Race0", "Race5"});
  // A folder apart from the workspace, which shows that the copies go to the workspace and not
  // beside the saved game.
  const test::TempDir saves;
  const auto path = saves.Write("SAVE3.GAM", game);
  ApplyToSavedGame(ws, PathToUtf8(path), races, defaultTree, 1);
  const auto once = saves.Read("SAVE3.GAM");
  // If the update changed nothing, the restore below would prove nothing.
  ASSERT_NE(once, game);
  auto copies = SavedGameCopies(ws, path);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(test::ReadAll(copies[0].file), game);
  // Two levels up, because each saved game has a folder of its own for its copies.
  EXPECT_EQ(copies[0].file.parent_path().parent_path(), dir / "Saved Game Backups");

  races[0].Personality = 6;  // a second update: its copy is the game as the first left it, the first copy stays
  ApplyToSavedGame(ws, PathToUtf8(path), races, defaultTree, 1);
  copies = SavedGameCopies(ws, path);
  ASSERT_EQ(copies.size(), 2u);
  // The list runs from the oldest copy to the newest.
  EXPECT_EQ(test::ReadAll(copies[0].file), game);
  EXPECT_EQ(test::ReadAll(copies[1].file), once);

  ui.messages.clear();
  RestoreSavedGame(ws, PathToUtf8(path));
  // One restore undoes one update: the game is back at the state after the first, not at the
  // original.
  EXPECT_EQ(saves.Read("SAVE3.GAM"), once);
  EXPECT_EQ(ui.messages, (std::vector<test::RecordedMessage>{
                             {MessageIcon::Information, "Restore Saved Game",
                              Quoted(path) + " is as it was before the update of " + copies[1].takenAt + " again."}}));
}

// Every game's saves are SAVE1.GAM to SAVE10.GAM: each saved game keeps its own copies, by its full path.
TEST_F(ApplyToSavedGameTest, SavedGamesOfOneNameInTwoFoldersKeepTheirOwnCopies) {
  const test::TempDir saves;
  std::filesystem::create_directories(saves / "A");
  std::filesystem::create_directories(saves / "B");
  const auto gameA = MakeSavedGame({"Race0"});
  const auto gameB = MakeSavedGame({"Race5", "Race7"});
  const auto a = saves.Write("A/SAVE1.GAM", gameA);
  const auto b = saves.Write("B/SAVE1.GAM", gameB);
  ApplyToSavedGame(ws, PathToUtf8(a), races, defaultTree, 1);
  ApplyToSavedGame(ws, PathToUtf8(b), races, defaultTree, 1);
  ASSERT_NE(test::ReadAll(a), gameA);
  RestoreSavedGame(ws, PathToUtf8(a));
  EXPECT_EQ(test::ReadAll(a), gameA);
  // Restoring A must leave B as its own update made it.
  EXPECT_NE(test::ReadAll(b), gameB);
  RestoreSavedGame(ws, PathToUtf8(b));
  EXPECT_EQ(test::ReadAll(b), gameB);
  EXPECT_NE(SavedGameCopiesFolder(ws, a), SavedGameCopiesFolder(ws, b));
}

// The last ten updates are kept, the oldest removed first; each copy has the time it was taken.
TEST_F(ApplyToSavedGameTest, TheLastTenCopiesAreKeptWithTheirTimes) {
  const auto path = dir.Write("SAVE5.GAM", MakeSavedGame({"Race0"}));
  const auto start = std::chrono::sys_days{std::chrono::year{2026} / 12 / 21} + std::chrono::hours{17} +
                     std::chrono::minutes{14} + std::chrono::seconds{9};
  for (std::uint8_t update = 0; update < 12; ++update) {
    // The time is passed in, so names and times can be foretold. Bytes(10, update) is ten bytes of
    // that value and tells which update a copy belongs to; braces would make two bytes.
    BackUpSavedGame(ws, path, Bytes(10, update), start + std::chrono::minutes{update});
  }
  const auto copies = SavedGameCopies(ws, path);
  ASSERT_EQ(copies.size(), kSavedGameCopiesKept);
  // Generations count from 1, so of 12 copies the first two are gone and the oldest left is number
  // 3. It comes from update 2, whose time is 17:14:09 plus two minutes.
  EXPECT_EQ(copies.front().generation, 3u);
  EXPECT_EQ(test::ReadAll(copies.front().file), Bytes(10, 2));
  EXPECT_EQ(copies.front().takenAt, "2026-12-21 17:16:09 UTC");
  EXPECT_EQ(copies.front().file.filename(), "0003 20261221T171609Z.GAM");
  EXPECT_EQ(copies.back().generation, 12u);
  EXPECT_EQ(test::ReadAll(copies.back().file), Bytes(10, 11));
  EXPECT_EQ(NewestSavedGameCopy(ws, path)->file, copies.back().file);
}

// A copy goes back only over the path it was taken from: a folder that names another saved game holds none of this
// one's.
TEST_F(ApplyToSavedGameTest, ACopyIsNeverRestoredOverAnotherPath) {
  const auto game = MakeSavedGame({"Race0"});
  const auto path = dir.Write("SAVE6.GAM", game);
  ApplyToSavedGame(ws, PathToUtf8(path), races, defaultTree, 1);
  const auto updated = dir.Read("SAVE6.GAM");
  // Makes the folder claim another path. This text is compared with the saved game's path before
  // its copies are used.
  test::WriteAll(SavedGameCopiesFolder(ws, path) / "Saved game path.txt", Bytes{'/', 'x', '/', 'S', '.', 'G'});
  EXPECT_TRUE(SavedGameCopies(ws, path).empty());
  RestoreSavedGame(ws, PathToUtf8(path));
  EXPECT_EQ(dir.Read("SAVE6.GAM"), updated);
  ASSERT_EQ(ui.Warnings().size(), 1u);
  ui.messages.clear();
  ApplyToSavedGame(ws, PathToUtf8(path), races, defaultTree, 1);  // refused: the folder is another game's
  // The update is given up as a whole when no copy can be kept, so the game is never changed
  // without a way back.
  EXPECT_EQ(dir.Read("SAVE6.GAM"), updated);
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_NE(ui.Warnings()[0].text.find("another saved game"), std::string::npos) << ui.Warnings()[0].text;
}

TEST_F(ApplyToSavedGameTest, WithoutACopyThereIsNothingToRestore) {
  const auto path = dir.Write("SAVE4.GAM", MakeSavedGame({"Race0"}));
  RestoreSavedGame(ws, PathToUtf8(path));
  ASSERT_EQ(ui.Warnings().size(), 1u);
  EXPECT_EQ(ui.Warnings()[0].title, "Restore Saved Game");
  // MakeSavedGame gives the same bytes for the same names, so a second call stands for what was
  // written.
  EXPECT_EQ(dir.Read("SAVE4.GAM"), MakeSavedGame({"Race0"}));
}

TEST_F(ApplyToSavedGameTest, OneOfTheGamesArchivesIsNoSavedGame) {
  auto archive = MakeSavedGame({"Race0"});
  // The rest is a saved game the update would accept, so the signature alone causes the refusal.
  PutBlock(archive, kLbxSignatureOffset, kLbxSignature);
  dir.Write("RACESEL.LBX", archive);
  ApplyToSavedGame(ws, "RACESEL.LBX", races, defaultTree, 1);
  EXPECT_EQ(dir.Read("RACESEL.LBX"), archive);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "Error modifying saved game: 'RACESEL.LBX': it is one of the game's LBX archives, not a saved game");
  EXPECT_TRUE(SavedGameCopies(ws, dir / "RACESEL.LBX").empty());
}

}  // namespace
}  // namespace vh
