/*
 * Converts game pictures to bitmaps and back, and maps bitmaps to the game palette, from file to
 * file. The conversions come in two forms: one taking a Workspace, which writes a scratch file in
 * the data folder, and one taking a path for the result. Both wrap their destination in a
 * ConversionOutput and hand it to the same helper, which checks the output, reads the input,
 * converts in memory and writes last. A conversion that fails therefore leaves a named file
 * untouched, while a scratch file goes when the ConversionOutput is destroyed. Most failures
 * become a warning and a false result, but palette loading and part of the mapping throw to the
 * caller.
 */
#include "lbx/PictureFiles.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "base/AtomicWrite.h"
#include "base/FileError.h"
#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/PathText.h"
#include "base/ScratchFile.h"
#include "lbx/ColourMapping.h"
#include "lbx/FormatErrors.h"
#include "lbx/GamePicture.h"

namespace vh {
namespace {

// Far more than the 1024 bytes used; anything larger is no palette file.
constexpr std::uintmax_t kPaletteFileLimit = 1 << 20;

// The output file of a conversion. The program's scratch files ("temp.bmp",
// "temp.lb") are written over in place and removed after any failure, so that no
// older picture is left behind for the next step to pick up. A file the player
// names is replaced only by the complete new one and otherwise left as it was;
// it must be an ordinary file (or a link to one), and never the input itself.
class ConversionOutput {
 public:
  enum class Kind { Scratch, Named };
  ConversionOutput(const std::filesystem::path& path, Kind kind) : path_(path), kind_(kind) {}
  ConversionOutput(const ConversionOutput&) = delete;
  ConversionOutput& operator=(const ConversionOutput&) = delete;
  ~ConversionOutput() {
    std::error_code ec;
    // Runs on early returns and during unwinding alike, so a scratch file also goes when the input
    // could not even be read. The error_code form keeps a failed removal from throwing out of the
    // destructor.
    if (kind_ == Kind::Scratch && !written_) std::filesystem::remove(path_, ec);
  }

  // Throws FileError naming the output when it cannot take the conversion of input.
  void CheckUsable(const std::filesystem::path& input) const {
    // A scratch output passes unchecked, so it may be the same file as the input.
    if (kind_ == Kind::Named) CheckOutputFile(path_, input);
  }

  void Write(ByteView bytes) {
    if (kind_ == Kind::Scratch) {
      OverwriteFile(path_, bytes);
    } else {
      WriteFileAtomic(path_, bytes);
    }
    // Reached only when the write did not throw; a scratch file written halfway still counts as
    // unwritten and is removed.
    written_ = true;
  }

 private:
  // A reference, not a copy: the path must outlive this object, so the callers keep the scratch
  // path in a local declared before it.
  const std::filesystem::path& path_;
  Kind kind_;
  bool written_ = false;
};

using OutputKind = ConversionOutput::Kind;

// The output, or a warning titled title naming it when it cannot take the conversion.
bool UsableOutput(UserInterface& ui, const char* title, const ConversionOutput& output,
                  const std::filesystem::path& input) {
  try {
    output.CheckUsable(input);
    return true;
  } catch (const FileError& error) {
    ui.Warn(title, std::string("Error writing ") + error.what());
    return false;
  }
}

bool ConvertToBitmap(UserInterface& ui, const std::filesystem::path& picturePath,
                     const std::filesystem::path& palettePath, ConversionOutput& output) {
  if (!UsableOutput(ui, "LB2Bmp", output, picturePath)) return false;
  try {
    const auto picture = ReadFileBytes(picturePath);
    Palettes palette;
    // Has its own handler so that the warning blames the palette file; the outer one would name
    // the picture instead.
    try {
      palette = LoadPaletteFile(palettePath);
    } catch (const std::runtime_error& error) {
      ui.Warn("LB2Bmp", std::string("Error reading the palette file ") + error.what());
      return false;
    }
    output.Write(PictureToBitmap(picture, palette.raw));
    return true;
  } catch (const std::runtime_error& error) {
    ui.Warn("LB2Bmp", "Error converting " + Quoted(picturePath) + " to BMP format: " + error.what());
    return false;
  }
}

bool ConvertToPicture(UserInterface& ui, const std::filesystem::path& bitmapPath, const RawPalette& palette,
                      ConversionOutput& output) {
  if (!UsableOutput(ui, "Bmp2LB", output, bitmapPath)) return false;
  try {
    output.Write(BitmapToPicture(ReadFileBytes(bitmapPath), palette));
    return true;
  } catch (const OldBitmapError&) {
    // The two specific handlers stand before the general one because the first that matches is
    // taken; they fall through to the final return false.
    ui.Warn("Bmp2LB", OldBitmapText(bitmapPath));
  } catch (const UnsupportedBitmapError& error) {
    ui.Warn("Bmp2LB", UnsupportedBitmapText(bitmapPath, error));
  } catch (const std::runtime_error& error) {
    ui.Warn("Bmp2LB", "Error converting " + Quoted(bitmapPath) + " to MOO2 picture format: " + error.what());
  }
  return false;
}

bool MapToPalette(UserInterface& ui, const std::filesystem::path& bitmapPath, const GamePalette& palette,
                  std::uint8_t limit, ConversionOutput& output) {
  if (!UsableOutput(ui, "MapPalette", output, bitmapPath)) return false;
  // Read outside the try, so an exception from reading passes to the caller instead of becoming a
  // warning. The bytes are held before Write touches the output, which matters when a scratch
  // output is also the input.
  const auto bitmap = ReadFileBytes(bitmapPath);
  try {
    output.Write(MapBitmap(bitmap, palette, limit));
    return true;
  } catch (const OldBitmapError&) {
    ui.Warn("MapPalette", OldBitmapText(bitmapPath));
  } catch (const UnsupportedBitmapError& error) {
    ui.Warn("MapPalette", UnsupportedBitmapText(bitmapPath, error));
  } catch (const BitmapError& error) {
    // Other bitmap errors leave as exceptions, with the path added because the caller sees only
    // the text.
    throw BitmapError(Quoted(bitmapPath) + ": " + error.what());
  }
  return false;
}

}  // namespace

std::string OldBitmapText(const std::filesystem::path& path) {
  return Quoted(path) +
         " is an old unsupported Windows BMP format.  Most new BMP editors will convert to the new format.  Sorry.";
}

std::string UnsupportedBitmapText(const std::filesystem::path& path, const UnsupportedBitmapError& error) {
  return Quoted(path) + " cannot be used: " + error.what() + ".  Please save it as an uncompressed 256-colour BMP.";
}

ScratchFiles::~ScratchFiles() {
  // A lock that cannot be had at once ends in the catch below, which skips the removal and keeps
  // the exception inside the destructor. Once taken, the lock is held until both names have been
  // tried, and a failure on the first does not stop the second.
  try {
    // Not while another run is at work with them: that run removes them when it ends.
    const DataFolderLock writing(ws_.dataDir, LockWait{.limit = std::chrono::milliseconds{0}});
    std::error_code ec;
    for (const auto* name : {kTempBitmapName, kTempPictureName}) std::filesystem::remove(ws_.InDataDir(name), ec);
  } catch (const std::exception&) {
  }
}

Palettes LoadPaletteFile(const std::filesystem::path& path) {
  try {
    const auto raw = ParsePalette(ReadFileBytes(path, kPaletteFileLimit));
    // Both forms come from one read: the raw entry (flag 0, red 63, green 0, blue 10) becomes red
    // 252, green 0, blue 40 in the game palette.
    return {raw, ToGamePalette(raw)};
  } catch (const PaletteError& error) {
    // Only palette errors get the path added here; errors from reading the file pass through as
    // they are.
    throw PaletteError(Quoted(path) + ": " + error.what());
  }
}

Palettes LoadPalette(const Workspace& ws) { return LoadPaletteFile(ws.Resolve(kPaletteFileName)); }

bool ConvertPictureToBitmap(const Workspace& ws, const std::filesystem::path& picturePath) {
  const auto scratch = ws.InDataDir(kTempBitmapName);
  ConversionOutput output(scratch, OutputKind::Scratch);
  return ConvertToBitmap(ws.ui, picturePath, ws.Resolve(kPaletteFileName), output);
}

bool ConvertPictureToBitmap(UserInterface& ui, const std::filesystem::path& picturePath,
                            const std::filesystem::path& palettePath, const std::filesystem::path& bitmapPath) {
  ConversionOutput output(bitmapPath, OutputKind::Named);
  return ConvertToBitmap(ui, picturePath, palettePath, output);
}

bool ConvertBitmapToPicture(const Workspace& ws, const std::filesystem::path& bitmapPath, const RawPalette& palette) {
  const auto scratch = ws.InDataDir(kTempPictureName);
  ConversionOutput output(scratch, OutputKind::Scratch);
  return ConvertToPicture(ws.ui, bitmapPath, palette, output);
}

bool ConvertBitmapToPicture(UserInterface& ui, const std::filesystem::path& bitmapPath, const RawPalette& palette,
                            const std::filesystem::path& picturePath) {
  ConversionOutput output(picturePath, OutputKind::Named);
  return ConvertToPicture(ui, bitmapPath, palette, output);
}

bool MapBitmapToPalette(const Workspace& ws, const std::filesystem::path& bitmapPath, const GamePalette& palette,
                        std::uint8_t limit) {
  // The limit is the highest palette index the mapping may choose, so 127 keeps the result to the
  // first 128 colours.
  const auto scratch = ws.InDataDir(kTempBitmapName);
  ConversionOutput output(scratch, OutputKind::Scratch);
  return MapToPalette(ws.ui, bitmapPath, palette, limit, output);
}

bool MapBitmapToPalette(UserInterface& ui, const std::filesystem::path& bitmapPath, const GamePalette& palette,
                        std::uint8_t limit, const std::filesystem::path& outPath) {
  ConversionOutput output(outPath, OutputKind::Named);
  return MapToPalette(ui, bitmapPath, palette, limit, output);
}

bool IsBitmapOfSize(const std::filesystem::path& path, int width, int height) {
  if (path.empty()) return false;
  try {
    return BitmapHasSize(ReadFileBytes(path), width, height);
  } catch (const std::runtime_error&) {
    // False covers an unreadable file or a malformed bitmap as well as a wrong size; the caller
    // cannot tell them apart.
    return false;
  }
}

}  // namespace vh
