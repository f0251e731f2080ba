// The picture conversions of a race export and of the picture importer, on the
// race pictures (76 x 88 and 290 x 322), in memory and through their files:
// matching colours, mapping a bitmap to the game palette, a bitmap to a game
// picture, and a game picture to a bitmap.
#include <benchmark/benchmark.h>

#include "game/SampleGame.h"
#include "lbx/Bitmap.h"
#include "lbx/ColourMapping.h"
#include "lbx/GamePicture.h"
#include "lbx/PictureFiles.h"
#include "support/MappingTable.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace {

const vh::RawPalette kPalette = vh::SamplePalette();
const vh::GamePalette kColours = vh::ToGamePalette(kPalette);

// A bitmap as a player would bring it: the picture's pixels under colours of its
// own, none of which is exactly a game colour, so every match is a full search.
vh::GamePalette ForeignColours() {
  vh::GamePalette colours;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = {static_cast<std::uint8_t>(i * 7 + 1), static_cast<std::uint8_t>(255 - i),
                  static_cast<std::uint8_t>(i * 3 + 2), 0};
  }
  return colours;
}

vh::IndexedImage PictureOfWidth(int width) {
  return width < vh::kWidePictureWidth ? vh::SampleSmallPicture(3) : vh::SampleLargePicture(3);
}

// The extracted bitmap of a race picture: small (76 wide) or large (290 wide).
const vh::Bytes& GamePictureOfWidth(int width) {
  static const auto small = vh::EncodeRacePicture(PictureOfWidth(76), kPalette);
  static const auto large = vh::EncodeRacePicture(PictureOfWidth(290), kPalette);
  return width < vh::kWidePictureWidth ? small : large;
}

const vh::Bytes& BitmapOfWidth(int width) {
  static const auto small = vh::EncodeBitmap(PictureOfWidth(76), ForeignColours());
  static const auto large = vh::EncodeBitmap(PictureOfWidth(290), ForeignColours());
  return width < vh::kWidePictureWidth ? small : large;
}

// The export maps small pictures with every colour allowed and large ones with 0 to 127.
void PictureArguments(benchmark::internal::Benchmark* b) {
  b->ArgNames({"width", "limit"})
      ->Args({76, vh::kSmallPictureLimit})
      ->Args({290, vh::kLargePictureLimit})
      ->Args({290, vh::kSmallPictureLimit});
}

void NearestColour(benchmark::State& state) {
  const auto limit = static_cast<std::uint8_t>(state.range(0));
  const auto colours = ForeignColours();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vh::NearestColour(kColours, colours[i++ & 0xFF], limit));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(NearestColour)->ArgName("limit")->Arg(vh::kSmallPictureLimit)->Arg(vh::kLargePictureLimit);

void MappingTable(benchmark::State& state) {
  const auto limit = static_cast<std::uint8_t>(state.range(0));
  const auto colours = ForeignColours();
  for (auto _ : state) benchmark::DoNotOptimize(vh::test::MappingTable(colours, kColours, limit));
}
BENCHMARK(MappingTable)->ArgName("limit")->Arg(vh::kSmallPictureLimit)->Arg(vh::kLargePictureLimit);

void MapBitmap(benchmark::State& state) {
  const auto& bitmap = BitmapOfWidth(static_cast<int>(state.range(0)));
  const auto limit = static_cast<std::uint8_t>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(vh::MapBitmap(bitmap, kColours, limit));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bitmap.size()));
}
BENCHMARK(MapBitmap)->Apply(PictureArguments);

void BitmapToPicture(benchmark::State& state) {
  const auto& bitmap = BitmapOfWidth(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(vh::BitmapToPicture(bitmap, kPalette));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bitmap.size()));
}
BENCHMARK(BitmapToPicture)->ArgName("width")->Arg(76)->Arg(290);

void PictureToBitmap(benchmark::State& state) {
  const auto& picture = GamePictureOfWidth(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(vh::PictureToBitmap(picture, kPalette));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * picture.size()));
}
BENCHMARK(PictureToBitmap)->ArgName("width")->Arg(76)->Arg(290);

// The file operations as the export and the importer call them: read, convert, write.
struct PictureFiles {
  explicit PictureFiles(int width)
      : bitmap(dir.Write("race.bmp", BitmapOfWidth(width))), picture(dir.Write("race.lb", GamePictureOfWidth(width))) {
    vh::WriteSamplePaletteFile(dir / vh::kPaletteFileName);
  }
  vh::test::TempDir dir;
  vh::test::ScriptedUserInterface ui;
  vh::Workspace ws{ui, dir.path(), dir.path()};
  std::filesystem::path bitmap;
  std::filesystem::path picture;
};

void MapBitmapToPalette(benchmark::State& state) {
  const PictureFiles files(static_cast<int>(state.range(0)));
  const auto limit = static_cast<std::uint8_t>(state.range(1));
  for (auto _ : state) {
    if (!vh::MapBitmapToPalette(files.ws, files.bitmap, kColours, limit)) state.SkipWithError("MapPalette failed");
  }
}
BENCHMARK(MapBitmapToPalette)->Apply(PictureArguments);

void ConvertBitmapToPicture(benchmark::State& state) {
  const PictureFiles files(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!vh::ConvertBitmapToPicture(files.ws, files.bitmap, kPalette)) state.SkipWithError("Bmp2LB failed");
  }
}
BENCHMARK(ConvertBitmapToPicture)->ArgName("width")->Arg(76)->Arg(290);

void ConvertPictureToBitmap(benchmark::State& state) {
  const PictureFiles files(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!vh::ConvertPictureToBitmap(files.ws, files.picture)) state.SkipWithError("LB2Bmp failed");
  }
}
BENCHMARK(ConvertPictureToBitmap)->ArgName("width")->Arg(76)->Arg(290);

}  // namespace
