// The picture conversions of a race export and of the picture importer, on a
// 290 x 322 picture, in memory: mapping a bitmap to the game palette, a bitmap to
// a game picture, and a game picture to a bitmap.
#include <benchmark/benchmark.h>

#include "game/SampleGame.h"
#include "lbx/Bitmap.h"
#include "lbx/ColourMapping.h"
#include "lbx/GamePicture.h"

namespace {

const vh::RawPalette kPalette = vh::SamplePalette();
const vh::GamePalette kColours = vh::ToGamePalette(kPalette);

// A large race picture as an extracted bitmap: its own colours above 127.
const vh::Bytes& LargePicture() {
  static const auto picture = vh::EncodeRacePicture(vh::SampleLargePicture(3), kPalette);
  return picture;
}

const vh::Bytes& LargeBitmap() {
  static const auto bitmap = vh::PictureToBitmap(LargePicture(), kPalette);
  return bitmap;
}

void MapPalette(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vh::MapBitmap(LargeBitmap(), kColours, vh::kLargePictureLimit));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LargeBitmap().size()));
}
BENCHMARK(MapPalette);

void Bmp2LB(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vh::BitmapToPicture(LargeBitmap(), kPalette));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LargeBitmap().size()));
}
BENCHMARK(Bmp2LB);

void LB2Bmp(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vh::PictureToBitmap(LargePicture(), kPalette));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LargePicture().size()));
}
BENCHMARK(LB2Bmp);

}  // namespace
