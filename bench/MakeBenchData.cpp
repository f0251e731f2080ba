// vh_bench_data: writes the data of scripts/bench that vh itself does not make:
// a modder's library of race files, thirteen custom races with pictures of their
// own, and the game palette as an image for the other tools to map to.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include <CLI/CLI.hpp>

#include "base/Files.h"
#include "base/FixedText.h"
#include "bench/BenchData.h"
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
    vh::SetFixedText(race.RaceName, Numbered("Custom ", n, ""));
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
