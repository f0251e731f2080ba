/*
 * Manages the small and large picture of a race: choosing a bitmap, converting one that does not
 * fit, falling back to the default, and preparing previews. A converted bitmap waits in
 * PendingPictures under its target path while the race record names that path; WriteNamed puts it
 * on disk when called for the save. SettlePicture therefore accepts a path that exists either on
 * disk or among the pending bitmaps. Stored paths are resolved against the workspace's working
 * folder throughout, and the lookups depend on that.
 */
#include "designer/RacePictures.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/AtomicWrite.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "lbx/PictureFiles.h"
#include "race/CustomPicture.h"
#include "race/RaceFile.h"

namespace vh {
namespace {

constexpr const char* kTitle = "Picture Importer";
constexpr const char* kWrongPicture = "Picture is either in an old format or of the wrong size";

const PicPath& PathField(const RaceRecord& race, RacePicture picture) {
  return picture == RacePicture::Small ? race.SmallPicPath : race.LargePicPath;
}

// Casting const away is sound here because the race came in as non-const.
PicPath& PathField(RaceRecord& race, RacePicture picture) {
  return const_cast<PicPath&>(PathField(std::as_const(race), picture));
}

// The path is filled with spaces, not zeros, so DefaultUnsetPictures no longer takes the field for
// one that was never set.
void MakeDefault(RaceRecord& race, RacePicture picture) {
  PictureFlag(race, picture) = kDefaultPicture;
  PathField(race, picture).fill(' ');
}

bool Asked(UserInterface& ui, const std::string& question, MessageButtons buttons, MessageAnswer yes) {
  return ui.Message(MessageIcon::Question, kTitle, question, buttons) == yes;
}

// Offers to convert a picture that is no bitmap of the right size; the path of the
// saved bitmap, or "" when the user declined or the conversion failed (reported).
std::string ConvertPicture(const Workspace& ws, const RaceRecord& race, RacePicture picture, const std::string& chosen,
                           const PictureConverter& converter) {
  const auto& wanted = PictureSize(picture);
  const auto size = std::to_string(wanted.width) + "x" + std::to_string(wanted.height);
  // The two renamed buttons come back as Yes for Fit and No for Fill; Cancel ends the import with
  // a warning.
  const auto mode = ws.ui.Ask(MessageIcon::Question, kTitle,
                              Quoted(chosen) + " is not a 256-colour bitmap of " + size +
                                  ".  Convert it to the game's colours?\n\n"
                                  "Fit: the whole picture, on a border of the game's black.\n"
                                  "Fill: the whole frame, cutting off what overflows.",
                              MessageButtons::YesNoCancel, {"&Fit", "Fi&ll"});
  if (mode == MessageAnswer::Cancel) {
    ws.ui.Warn(kTitle, kWrongPicture);
    return "";
  }
  const bool dither =
      Asked(ws.ui, "Dither the colours (smoother shades, a grainier look)?", MessageButtons::YesNo, MessageAnswer::Yes);
  auto target = ConvertedPicturePath(ws, race, picture);
  auto name = PathToUtf8(target);
  // An earlier conversion may exist only in memory, so the disk alone does not tell whether the
  // name is taken.
  if ((std::filesystem::exists(target) || converter.pending.Find(target) != nullptr) &&
      !Asked(ws.ui, Quoted(name) + " exists already.  Replace it?", MessageButtons::YesNo, MessageAnswer::Yes)) {
    // Another name for the converted picture, or a word that nothing changed.
    const auto other = ws.ui.SaveFile({"Save Converted Picture", "Bitmaps (*.bmp)|*.bmp", ".bmp", name});
    if (!other) {
      ws.ui.Inform(kTitle, "Nothing was imported: " + Quoted(chosen) + " was not converted.");
      return "";
    }
    // The name picked in the dialog is not put through the question above again.
    name = *other;
    target = ws.Resolve(name);
  }
  try {
    CheckOutputFile(target, ws.Resolve(chosen));
    // Only memory changes here. A bitmap already on disk under this name stays as it is until
    // WriteNamed runs, so dropping the race leaves it alone.
    converter.pending.Keep(target, ImportedPictureBitmap(converter.decode(ws.Resolve(chosen)), wanted,
                                                         mode == MessageAnswer::Yes ? FitMode::Fit : FitMode::Fill,
                                                         converter.palette, dither));
  } catch (const FileError& e) {
    ws.ui.Warn(kTitle, std::string("Error converting ") + e.what());
    return "";
  } catch (const std::exception& e) {
    ws.ui.Warn(kTitle, "Error converting " + Quoted(chosen) + ": " + e.what());
    return "";
  }
  // The caller resolves this text again to fill the race's path field, which has to lead back to
  // the path the bitmap was kept under.
  return name;
}

}  // namespace

// A second conversion to the same path replaces the first.
void PendingPictures::Keep(const std::filesystem::path& file, Bytes bitmap) { pictures_[file] = std::move(bitmap); }

// The pointer refers into the store, which keeps ownership; null means nothing is pending for that
// path.
const Bytes* PendingPictures::Find(const std::filesystem::path& file) const {
  const auto found = pictures_.find(file);
  return found == pictures_.end() ? nullptr : &found->second;
}

// Goes by the paths the race names now, so conversions the user has since abandoned are not
// written. The first failure stops the work, and a small picture written before a failing large
// one stays on disk. Entries are not taken out, so a later save writes them again.
bool PendingPictures::WriteNamed(const Workspace& ws, const RaceRecord& race) const {
  for (const auto picture : {RacePicture::Small, RacePicture::Large}) {
    const auto flag = picture == RacePicture::Small ? race.SmallPicDefault : race.LargePicDefault;
    if (flag == kDefaultPicture) continue;
    const auto file = PicturePathFile(ws.workingDir, PathField(race, picture));
    const auto* bitmap = file ? Find(*file) : nullptr;
    // A custom picture with no pending bitmap was not converted here and needs no writing.
    if (bitmap == nullptr) continue;
    try {
      WriteFileAtomic(*file, *bitmap);
    } catch (const FileError& e) {
      ws.ui.Warn(kTitle, std::string("Error saving the converted picture ") + e.what());
      return false;
    }
  }
  return true;
}

const RacePictureSize& PictureSize(RacePicture picture) {
  return picture == RacePicture::Small ? kSmallRacePicture : kLargeRacePicture;
}

std::string_view PictureFrameCaption(RacePicture picture) {
  return picture == RacePicture::Small ? "Small Image (76x88)" : "Large Image (290x322)";
}

// Returns a reference so that callers can set the flag as well as read it.
std::int16_t& PictureFlag(RaceRecord& race, RacePicture picture) {
  return picture == RacePicture::Small ? race.SmallPicDefault : race.LargePicDefault;
}

std::string StoredPicturePath(const RaceRecord& race, RacePicture picture) {
  return PaddedTextToString(PathField(race, picture));
}

void DefaultUnsetPictures(RaceRecord& race) {
  for (const auto picture : {RacePicture::Small, RacePicture::Large}) {
    const auto& path = PathField(race, picture);
    const bool unset = std::all_of(path.begin(), path.end(), [](std::uint8_t b) { return b == 0; });
    // Both signs are needed: a flag of 0 with a path in the field is a real choice and is kept.
    if (PictureFlag(race, picture) == 0 && unset) MakeDefault(race, picture);
  }
}

// A cancelled dialog gives an empty string, which ChooseCustomPicture treats as no choice.
std::string GetUserPic(UserInterface& ui) {
  return ui.OpenFile({"Race Picture", std::string(kPictureFilter), ".bmp", "*.bmp"}).value_or("");
}

// The path is left in place, so switching back to custom and cancelling the file dialog brings the
// earlier picture back. SettlePicture is what blanks it.
void ChooseDefaultPicture(RaceRecord& race, RacePicture picture) { PictureFlag(race, picture) = kDefaultPicture; }

std::filesystem::path ConvertedPicturePath(const Workspace& ws, const RaceRecord& race, RacePicture picture) {
  auto stem = RaceFileName(FixedTextToString(race.RaceName));
  // Relies on the race file name ending in a four-character extension: "Zorgon.rac" becomes
  // "Zorgon", and the small picture "ZorgonS.bmp".
  stem.resize(stem.size() - 4);  // without ".rac"
  if (stem.empty()) stem = "Race";
  return ws.workingDir / (stem + (picture == RacePicture::Small ? "S" : "L") + ".bmp");
}

void ChooseCustomPicture(const Workspace& ws, RaceRecord& race, RacePicture picture,
                         const PictureConverter* converter) {
  // Set before the dialog opens, so the flag already says custom if the user cancels; the last
  // line of this function takes it back when there is no path to go with it.
  PictureFlag(race, picture) = kCustomPicture;
  const auto& wanted = PictureSize(picture);
  const auto chosen = GetUserPic(ws.ui);
  std::string bitmap;
  if (!chosen.empty()) {
    // A bitmap that already has the right size is used where it lies, without conversion or copy.
    if (IsBitmapOfSize(ws.Resolve(chosen), wanted.width, wanted.height)) {
      bitmap = chosen;
    } else if (converter != nullptr) {
      bitmap = ConvertPicture(ws, race, picture, chosen, *converter);
    } else {
      ws.ui.Warn(kTitle, kWrongPicture);
    }
  }
  bool stored = false;
  if (!bitmap.empty()) {
    if (const auto text = PictureTextFor(ws.workingDir, ws.Resolve(bitmap));
        text && SetPaddedText(PathField(race, picture), *text)) {
      stored = true;
    } else {
      // A cut path would name another file; the field holds 256 Windows-1252 characters.
      ws.ui.Warn(kTitle, "The path of " + Quoted(bitmap) +
                             " is longer than 256 characters or has characters a race file cannot hold");
    }
  }
  // After a cancel or a failure an earlier path stays in force. Only an empty field sends the
  // picture back to the default, since a custom flag without a path would name nothing.
  if (!stored && StoredPicturePath(race, picture).empty()) MakeDefault(race, picture);
}

// Brings flag and path into agreement and returns the file to show, or none for the default
// picture. Choosing the default blanks the leftover path here. A custom path that leads to no
// usable file is given up with a beep, which erases it from the record.
std::optional<std::filesystem::path> SettlePicture(const Workspace& ws, RaceRecord& race, RacePicture picture,
                                                   const PendingPictures* pending) {
  if (PictureFlag(race, picture) == kDefaultPicture) {
    MakeDefault(race, picture);
    return std::nullopt;
  }
  const auto& field = PathField(race, picture);
  // The file on disk is tried first; a pending bitmap counts only when that finds nothing.
  if (auto file = CustomPictureFile(ws.workingDir, PictureFlag(race, picture), field)) return file;
  // A converted picture is written only when the race is saved.
  const auto named = PicturePathFile(ws.workingDir, field);
  if (named && pending != nullptr && pending->Find(*named) != nullptr) return named;
  ws.ui.Beep();
  MakeDefault(race, picture);
  return std::nullopt;
}

// Returns the mapped bitmap's bytes, so the caller does not depend on the temporary file
// afterwards. None means there is no preview: an exception is shown to the user here, while a
// false result from the mapping is passed on without a message.
std::optional<Bytes> MapPicturePreview(const Workspace& ws, const std::filesystem::path& bitmap,
                                       const GamePalette& palette, RacePicture picture) {
  try {
    // Read at once: another run may write "temp.bmp" as soon as the lock is let go.
    const auto writing = ws.Writing();
    if (MapBitmapToPalette(ws, bitmap, palette, PictureSize(picture).limit)) {
      return ReadFileBytes(ws.InDataDir(kTempBitmapName));
    }
  } catch (const std::exception& e) {
    ws.ui.Warn(kTitle, e.what());
  }
  return std::nullopt;
}

}  // namespace vh
