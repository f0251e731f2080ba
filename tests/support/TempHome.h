// A home of vh's for the tests that run it as a child: a game directory, vh's
// data directory and its settings under one temporary folder, which RunVh makes
// vh's home, so that a real user's files are never touched.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Bytes.h"
#include "support/RunVh.h"
#include "support/TempDir.h"

namespace vh::test {

// The data files' bytes by name; none for one that is not an ordinary file.
using GameFiles = std::map<std::string, std::optional<Bytes>, std::less<>>;

struct TempHome {
  TempDir temp;
  std::filesystem::path game = temp / "game";
  std::filesystem::path data = temp / "data" / "varnex-holl";
  std::filesystem::path settings = temp / "config" / "varnex-holl" / "MOO2VxHl.ini";

  // vh run in this home; runs at the same time need tags of their own.
  VhResult Vh(const std::vector<std::string>& args, const std::string& tag = "vh") const {
    return RunVh(args, temp.path(), tag);
  }
  // The seven data files of the sample game as the game directory now holds them.
  GameFiles DataFiles() const;
  // The settings file's text.
  std::string SettingsText() const;
  // Copies this home into other, its settings then pointing at the copy's game directory.
  void CopyTo(const TempHome& other) const;
};

}  // namespace vh::test
