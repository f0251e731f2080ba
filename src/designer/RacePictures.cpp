#include "designer/RacePictures.h"

#include <stdexcept>

#include "lbx/PictureFiles.h"
#include "race/FixedText.h"
#include "shell/Ansi.h"
#include "shell/Files.h"

namespace vh {
namespace {

constexpr const char* kTitle = "Picture Importer";

const RacePictureSpec kSmallSpec{"Small Image (76x88)", 76, 88, kSmallPictureLimit};
const RacePictureSpec kLargeSpec{"Large Image (290x322)", 290, 322, kLargePictureLimit};

PicPath& PathField(RaceRecord& race, RacePicture picture) {
  return picture == RacePicture::Small ? race.SmallPicPath : race.LargePicPath;
}

void MakeDefault(RaceRecord& race, RacePicture picture) {
  PictureFlag(race, picture) = kDefaultPicture;
  PathField(race, picture).fill(' ');
}

}  // namespace

const RacePictureSpec& PictureSpec(RacePicture picture) {
  return picture == RacePicture::Small ? kSmallSpec : kLargeSpec;
}

std::int16_t& PictureFlag(RaceRecord& race, RacePicture picture) {
  return picture == RacePicture::Small ? race.SmallPicDefault : race.LargePicDefault;
}

std::string StoredPicturePath(const RaceRecord& race, RacePicture picture) {
  return PaddedTextToString(picture == RacePicture::Small ? race.SmallPicPath : race.LargePicPath);
}

FileDialogRequest PictureFileRequest() {
  return {"Race Picture", "Bitmaps (*.bmp)|*.bmp|All Files (*.*)|*.*", ".bmp", "*.bmp"};
}

void ChooseDefaultPicture(RaceRecord& race, RacePicture picture) { PictureFlag(race, picture) = kDefaultPicture; }

void ChooseCustomPicture(const Workspace& ws, RaceRecord& race, RacePicture picture) {
  PictureFlag(race, picture) = 0;
  const auto& spec = PictureSpec(picture);
  const auto chosen = ws.ui.OpenFile(PictureFileRequest());
  bool stored = false;
  if (chosen && !chosen->empty()) {
    if (!CheckBitmap(ws.Resolve(*chosen), spec.width, spec.height)) {
      ws.ui.Warn(kTitle, "Picture is either in an old format or of the wrong size");
    } else if (const auto encoded = EncodeAnsi(*chosen); !encoded || encoded->size() > kPicPathWidth) {
      // A cut path would name another file; the field holds 256 Windows-1252 characters.
      ws.ui.Warn(kTitle, "The path of '" + *chosen +
                             "' is longer than 256 characters or has characters a race file cannot hold");
    } else {
      SetPaddedText(PathField(race, picture), *chosen);
      stored = true;
    }
  }
  if (!stored && StoredPicturePath(race, picture).empty()) MakeDefault(race, picture);
}

std::optional<std::filesystem::path> SettlePicture(const Workspace& ws, RaceRecord& race, RacePicture picture) {
  if (PictureFlag(race, picture) == kDefaultPicture) {
    MakeDefault(race, picture);
    return std::nullopt;
  }
  const auto stored = StoredPicturePath(race, picture);
  if (!stored.empty()) {
    const auto path = ws.Resolve(stored);
    if (IsRegularFile(path)) return path;
  }
  ws.ui.Beep();
  MakeDefault(race, picture);
  return std::nullopt;
}

std::optional<std::filesystem::path> MapPicturePreview(const Workspace& ws, const std::filesystem::path& bitmap,
                                                       const GamePalette& palette, RacePicture picture) {
  try {
    if (MapPalette(ws, bitmap, palette, PictureSpec(picture).limit)) return ws.InProgramDir(kTempBitmapName);
  } catch (const std::exception& e) {
    ws.ui.Warn(kTitle, e.what());
  }
  return std::nullopt;
}

}  // namespace vh
