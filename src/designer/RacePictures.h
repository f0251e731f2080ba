// The rules of the race picture importer: for each of a race's two pictures
// either the slot's default picture or a bitmap of the user's choosing of
// exactly the picture's size, and its preview mapped to the game palette.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Workspace.h"
#include "lbx/ImageImport.h"
#include "lbx/Palette.h"
#include "race/RaceRecord.h"

namespace vh {

enum class RacePicture { Small, Large };

// The picture's size in the game and its highest colour; the caption of its frame in the importer.
const RacePictureSize& PictureSize(RacePicture picture);
std::string_view PictureFrameCaption(RacePicture picture);

// The picture's flag (-1 default, 0 custom) and its stored path without the blanks that fill it up.
std::int16_t& PictureFlag(RaceRecord& race, RacePicture picture);
std::string StoredPicturePath(const RaceRecord& race, RacePicture picture);

// The all-zero start of the designer's race would read as two custom pictures without
// a file: a picture whose flag is 0 and whose path was never set (all zero bytes, not
// blanks) becomes the default picture.
void DefaultUnsetPictures(RaceRecord& race);

// The importer's file filter: every kind of picture it reads first, then each kind, then all files.
inline constexpr std::string_view kPictureFilter =
    "Pictures (*.bmp *.png *.jpg *.jpeg *.gif)|*.bmp;*.png;*.jpg;*.jpeg;*.gif|Bitmaps (*.bmp)|*.bmp|"
    "PNG Pictures (*.png)|*.png|JPEG Pictures (*.jpg *.jpeg)|*.jpg;*.jpeg|GIF Pictures (*.gif)|*.gif|"
    "All Files (*.*)|*.*";

// The importer's open-file dialog, listing pictures: the chosen file's full path, "" when cancelled.
std::string GetUserPic(UserInterface& ui);

// Pictures the importer has converted, held until its OK writes them to the files
// the race names, so that Cancel leaves every file as it was.
class PendingPictures {
 public:
  void Keep(const std::filesystem::path& file, Bytes bitmap);
  // The bitmap waiting to become that file; none when there is none.
  const Bytes* Find(const std::filesystem::path& file) const;
  // Writes each picture the race still names to its file; false after a failure,
  // which has been reported ("Picture Importer").
  [[nodiscard]] bool WriteNamed(const Workspace& ws, const RaceRecord& race) const;

 private:
  std::map<std::filesystem::path, Bytes> pictures_;
};

// What the importer needs to turn any other picture into a race picture: the game
// palette, a decoder of picture files (which throws naming the file it cannot
// read), and where the converted pictures wait for OK.
struct PictureConverter {
  const GamePalette& palette;
  std::function<RgbImage(const std::filesystem::path&)> decode;
  PendingPictures& pending;
};

// The bitmap a converted picture is saved as, in the working directory beside the race
// files: the race file's name with "S" or "L" for the picture ("MightyWaS.bmp").
std::filesystem::path ConvertedPicturePath(const Workspace& ws, const RaceRecord& race, RacePicture picture);

// "Default" clicked with the mouse.
void ChooseDefaultPicture(RaceRecord& race, RacePicture picture);
// The pictures of the race file in ws.workingDir (see race/CustomPicture.h).
//
// "Custom..." clicked with the mouse: the flag becomes 0 and the user is asked for a
// bitmap. A bitmap of exactly the picture's size is stored, by its name relative
// to the race file's folder when it lies inside it; a path the record cannot
// hold is refused with a warning. Any other picture is
// offered for conversion when a converter is given (fitted or filled, optionally
// dithered, kept for ConvertedPicturePath, which is then stored), otherwise refused
// with a warning. Without a new bitmap an earlier custom picture stays chosen; when
// there is none the picture goes back to default.
void ChooseCustomPicture(const Workspace& ws, RaceRecord& race, RacePicture picture,
                         const PictureConverter* converter = nullptr);

// Brings the picture's fields into one of its two states before it is shown: default
// (flag -1, path blank; no result) or custom (flag 0, the path of an existing file
// or of a pending picture, returned). A custom picture whose file has gone falls
// back to default with a beep.
std::optional<std::filesystem::path> SettlePicture(const Workspace& ws, RaceRecord& race, RacePicture picture,
                                                   const PendingPictures* pending = nullptr);

// The bytes of the bitmap mapped to the game palette within the picture's limit,
// made through "temp.bmp" of the data folder under its lock; no result after a
// failure, which has been reported.
std::optional<Bytes> MapPicturePreview(const Workspace& ws, const std::filesystem::path& bitmap,
                                       const GamePalette& palette, RacePicture picture);

}  // namespace vh
