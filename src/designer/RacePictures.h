// The rules of the race picture importer: for each of a race's two pictures
// either the slot's default picture or a bitmap of the user's choosing of
// exactly the picture's size, and its preview mapped to the game palette.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lbx/Palette.h"
#include "race/RaceRecord.h"
#include "shell/Workspace.h"

namespace vh {

enum class RacePicture { Small, Large };

struct RacePictureSpec {
  std::string_view frameCaption;  // "Small Image (76x88)"
  int width;
  int height;
  std::uint8_t limit;             // the highest palette index its mapping may choose
};
const RacePictureSpec& PictureSpec(RacePicture picture);

// The picture's flag (-1 default, 0 custom) and its stored path without the blanks that fill it up.
std::int16_t& PictureFlag(RaceRecord& race, RacePicture picture);
std::string StoredPicturePath(const RaceRecord& race, RacePicture picture);

// The importer's open-file dialog, listing bitmaps.
FileDialogRequest PictureFileRequest();

// "Default" clicked with the mouse.
void ChooseDefaultPicture(RaceRecord& race, RacePicture picture);
// "Custom..." clicked with the mouse: the flag becomes 0 and the user is asked for a
// bitmap. A bitmap of exactly the picture's size is stored; another one is refused
// with a warning. Without a new bitmap an earlier custom picture stays chosen; when
// there is none the picture goes back to default.
void ChooseCustomPicture(const Workspace& ws, RaceRecord& race, RacePicture picture);

// Brings the picture's fields into one of its two states before it is shown: default
// (flag -1, path blank; no result) or custom (flag 0, the path of an existing file,
// returned). A custom picture whose file has gone falls back to default with a beep.
std::optional<std::filesystem::path> SettlePicture(const Workspace& ws, RaceRecord& race, RacePicture picture);

// The bitmap mapped to the game palette within the picture's limit, as "temp.bmp" of the
// program's directory; no result after a failure, which has been reported.
std::optional<std::filesystem::path> MapPicturePreview(const Workspace& ws, const std::filesystem::path& bitmap,
                                                       const GamePalette& palette, RacePicture picture);

}  // namespace vh
