// The sample game in a temporary game directory with an empty data directory
// beside it (SampleGame), and as the start-up leaves it (SampleInstall): its
// races extracted into the data directory, backed up, checked, the data pieces
// made, the palette loaded and the race pictures extracted.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shell/Session.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace vh::test {

// The seven data files the program works with, as the sample game names them.
inline constexpr std::string_view kSampleDataFiles[] = {"ESTRINGS.LBX", "RACESTUF.LBX", "STARNAME.LBX", "RACENAME.LBX",
                                                        "SHIPNAME.LBX", "RACES.LBX",    "RACESEL.LBX"};

// Expects the record's fields that the game's tables hold to be those of the
// sample's race n, and the values that reading a game race sets.
void ExpectSampleRace(const RaceRecord& record, int n);

class SampleGame {
 public:
  SampleGame();

  // The current bytes of a file of the game directory.
  Bytes GameFile(std::string_view name) const { return ReadAll(game / name); }
  // The game directory's data files that differ from the sample game's own.
  std::vector<std::string> ChangedDataFiles() const;

  TempDir temp;
  ScriptedUserInterface ui;
  std::filesystem::path game = temp / "game";
  std::filesystem::path data = temp / "data";
  std::string gameDir;  // the game directory as the settings keep it and messages show it
  Session session{ui, data, temp / "MOO2VxHl.ini"};
  std::map<std::string, Bytes, std::less<>> originals;  // every file of the sample game
};

class SampleInstall : public SampleGame {
 public:
  SampleInstall();
};

}  // namespace vh::test
