// A home of vh's for the fault tests: a game directory, vh's data directory and
// its settings under one temporary folder, with vh run there as an ordinary user.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Bytes.h"
#include "faults/ChildProcess.h"
#include "support/TempDir.h"

namespace vh::test {

// The data files' bytes by name; none for one that is not an ordinary file.
using GameFiles = std::map<std::string, std::optional<Bytes>, std::less<>>;

struct VhHome {
  TempDir temp;
  std::filesystem::path game = temp / "game";
  std::filesystem::path data = temp / "data" / "varnex-holl";
  std::filesystem::path settings = temp / "config" / "varnex-holl" / "MOO2VxHl.ini";

  // vh as an ordinary user, under the faults given besides.
  VhRun Vh(const std::vector<std::string>& args, Faults faults = {}) const;
  // The seven data files of the sample game as the game directory now holds them.
  GameFiles DataFiles() const;
  // Copies this home into other, its settings then pointing at the copy's game directory.
  void CopyTo(const VhHome& other) const;
};

// Slot 1 gets a race of its own, pictures included (those of the sample's race 5);
// the other slots keep the game's own races, which an export writes back as they
// were. An export then changes each data file as a whole for one race.
void GiveSlotOneARaceOfItsOwn(const VhHome& home);

}  // namespace vh::test
