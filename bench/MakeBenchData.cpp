// vh_bench_data: writes the data of scripts/bench that vh itself does not make:
// a modder's library of race files, thirteen custom races with pictures of their
// own, the game palette as an image for the other tools to map to, and a game
// ten times the size of the sample.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include <CLI/CLI.hpp>

#include "base/AtomicWrite.h"
#include "base/Bytes.h"
#include "base/FileReads.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "bench/BenchData.h"
#include "lbx/LbxArchive.h"
#include "lbx/PictureFiles.h"

namespace {

namespace fs = std::filesystem;

std::string Numbered(const std::string& stem, int n, const std::string& extension) {
  return stem + std::to_string(n) + extension;
}

void WriteLibrary(const fs::path& dir, int count) {
  fs::create_directories(dir);
  for (int n = 0; n < count; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "r%05d.rac", n);
    vh::WriteFileAtomic(dir / name, vh::EncodeRace(vh::bench::LibraryRace(n)));
  }
}

// Race n of the library as a custom race whose two pictures are bitmaps of its own in dir.
void WriteCustomRaces(const fs::path& dir) {
  fs::create_directories(dir);
  const auto full = fs::absolute(dir);
  for (int n = 0; n < 13; ++n) {
    auto race = vh::bench::LibraryRace(n);
    if (!vh::SetFixedText(race.RaceName, Numbered("Custom ", n, "")))
      throw std::runtime_error("a text that the field cannot hold");
    const auto small = full / Numbered("CustomS", n, ".bmp");
    const auto large = full / Numbered("CustomL", n, ".bmp");
    vh::WriteFileAtomic(small, vh::bench::PlayerBitmap(n, false));
    vh::WriteFileAtomic(large, vh::bench::PlayerBitmap(n, true));
    race.SmallPicDefault = vh::kCustomPicture;
    race.LargePicDefault = vh::kCustomPicture;
    if (!vh::SetPaddedText(race.SmallPicPath, vh::PathToUtf8(small)) ||
        !vh::SetPaddedText(race.LargePicPath, vh::PathToUtf8(large))) {
      throw std::runtime_error("the path " + vh::Quoted(full) + " is too long for a race file");
    }
    vh::WriteFileAtomic(full / Numbered("Custom", n, ".rac"), vh::EncodeRace(race));
  }
}

// Each LBX archive of the game directory made ten times as large, by records of
// filler appended after its own: the export's places and records stay where
// they were, while copying the game costs ten times as much.
void EnlargeGame(const fs::path& game) {
  constexpr std::size_t kGrowth = 10;
  constexpr std::size_t kFillerRecord = 256u << 10;
  for (const auto& entry : fs::directory_iterator(game)) {
    if (entry.path().extension() != ".LBX") continue;
    auto archive = vh::ReadFileBytes(entry.path());
    const auto count = vh::GetU16(archive, vh::kLbxCountOffset);
    auto end = vh::GetU32(archive, vh::kLbxTableOffset + vh::kLbxTableEntrySize * count);
    if (end != archive.size()) throw std::runtime_error(vh::Quoted(entry.path()) + " has bytes after its last record");
    const auto wanted = archive.size() * kGrowth;
    std::size_t added = 0;
    while (archive.size() < wanted) {
      const auto length = std::min(kFillerRecord, wanted - archive.size());
      for (std::size_t i = 0; i < length; ++i) archive.push_back(static_cast<std::uint8_t>((i * 31 + added) & 0xFF));
      end = static_cast<std::uint32_t>(archive.size());
      ++added;
      const auto entryOffset = vh::kLbxTableOffset + vh::kLbxTableEntrySize * (count + added);
      if (entryOffset + vh::kLbxTableEntrySize > vh::kLbxDataOffset) {
        throw std::runtime_error(vh::Quoted(entry.path()) + " has no room for more records");
      }
      vh::PutU32(archive, entryOffset, end);
    }
    vh::PutU16(archive, vh::kLbxCountOffset, static_cast<std::uint16_t>(count + added));
    vh::WriteFileAtomic(entry.path(), archive);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"vh_bench_data: data for scripts/bench"};
  app.require_subcommand(1);
  std::string dir, palette, out;
  int count = 0;

  auto* library = app.add_subcommand("library", "COUNT race files r00000.rac ... with varied picks");
  library->add_option("DIR", dir)->required();
  library->add_option("COUNT", count)->required()->check(CLI::Range(1, 99999));
  library->callback([&] { WriteLibrary(vh::PathFromUtf8(dir), count); });

  auto* custom = app.add_subcommand("custom-races", "Custom0.rac ... Custom12.rac with their own bitmaps");
  custom->add_option("DIR", dir)->required();
  custom->callback([&] { WriteCustomRaces(vh::PathFromUtf8(dir)); });

  auto* big = app.add_subcommand("big-game", "Each LBX archive of the game directory DIR made ten times as large");
  big->add_option("DIR", dir)->required();
  big->callback([&] { EnlargeGame(vh::PathFromUtf8(dir)); });

  auto* image = app.add_subcommand("palette-image", "The palette file's 256 colours as a 16 x 16 bitmap");
  image->add_option("PALETTE", palette)->required();
  image->add_option("OUT", out)->required();
  image->callback([&] {
    const auto palettes = vh::LoadPaletteFile(vh::PathFromUtf8(palette));
    vh::WriteFileAtomic(vh::PathFromUtf8(out), vh::bench::PaletteImage(palettes.game));
  });

  try {
    CLI11_PARSE(app, argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "vh_bench_data: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
