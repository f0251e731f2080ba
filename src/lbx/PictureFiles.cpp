#include "lbx/PictureFiles.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "base/Files.h"
#include "lbx/ColourMapping.h"
#include "lbx/FormatErrors.h"
#include "lbx/GamePicture.h"

namespace vh {
namespace {

// Far more than the 1024 bytes used; anything larger is no palette file.
constexpr std::uintmax_t kPaletteFileLimit = 1 << 20;

std::string OldFormatText(const std::filesystem::path& path) {
  return Quoted(path) +
         " is an old unsupported Windows BMP format.  Most new BMP editors will convert to the new format.  Sorry.";
}

std::string UnsupportedText(const std::filesystem::path& path, const UnsupportedBitmapError& error) {
  return Quoted(path) + " cannot be used: " + error.what() + ".  Please save it as an uncompressed 256-colour BMP.";
}

// The output file of a conversion: written whole on success, removed on every
// failure, so that no older picture is left behind for the next step to pick up.
class ConversionOutput {
public:
  explicit ConversionOutput(const std::filesystem::path& path) : path_(path) {}
  ConversionOutput(const ConversionOutput&) = delete;
  ConversionOutput& operator=(const ConversionOutput&) = delete;
  ~ConversionOutput() {
    std::error_code ec;
    if (!written_) std::filesystem::remove(path_, ec);
  }

  void Write(ByteView bytes) {
    OverwriteFile(path_, bytes);
    written_ = true;
  }

private:
  const std::filesystem::path& path_;
  bool written_ = false;
};

}  // namespace

Palettes LoadPaletteFile(const std::filesystem::path& path) {
  try {
    const auto raw = ParsePalette(ReadFileBytes(path, kPaletteFileLimit));
    return {raw, ToGamePalette(raw)};
  } catch (const PaletteError& error) {
    throw PaletteError(Quoted(path) + ": " + error.what());
  }
}

Palettes LoadPalette(const Workspace& ws) { return LoadPaletteFile(ws.Resolve(kPaletteFileName)); }

bool LB2Bmp(const Workspace& ws, const std::filesystem::path& picturePath) {
  return LB2Bmp(ws.ui, picturePath, ws.Resolve(kPaletteFileName), ws.InProgramDir(kTempBitmapName));
}

bool LB2Bmp(UserInterface& ui, const std::filesystem::path& picturePath, const std::filesystem::path& palettePath,
            const std::filesystem::path& bitmapPath) {
  ConversionOutput output(bitmapPath);
  try {
    const auto picture = ReadFileBytes(picturePath);
    const auto palette = LoadPaletteFile(palettePath);
    output.Write(PictureToBitmap(picture, palette.raw));
    return true;
  } catch (const std::runtime_error&) {
    ui.Warn("LB2Bmp", "Error converting " + Quoted(picturePath) + " to BMP format");
    return false;
  }
}

bool Bmp2LB(const Workspace& ws, const std::filesystem::path& bitmapPath, const RawPalette& palette) {
  return Bmp2LB(ws.ui, bitmapPath, palette, ws.InProgramDir(kTempPictureName));
}

bool Bmp2LB(UserInterface& ui, const std::filesystem::path& bitmapPath, const RawPalette& palette,
            const std::filesystem::path& picturePath) {
  ConversionOutput output(picturePath);
  try {
    output.Write(BitmapToPicture(ReadFileBytes(bitmapPath), palette));
    return true;
  } catch (const OldBitmapError&) {
    ui.Warn("Bmp2LB", OldFormatText(bitmapPath));
  } catch (const UnsupportedBitmapError& error) {
    ui.Warn("Bmp2LB", UnsupportedText(bitmapPath, error));
  } catch (const std::runtime_error&) {
    ui.Warn("Bmp2LB", "Error converting " + Quoted(bitmapPath) + " to MOO2 picture format");
  }
  return false;
}

bool MapPalette(const Workspace& ws, const std::filesystem::path& bitmapPath, const GamePalette& palette,
                std::uint8_t limit) {
  return MapPalette(ws.ui, bitmapPath, palette, limit, ws.InProgramDir(kTempBitmapName));
}

bool MapPalette(UserInterface& ui, const std::filesystem::path& bitmapPath, const GamePalette& palette,
                std::uint8_t limit, const std::filesystem::path& outPath) {
  ConversionOutput output(outPath);
  const auto bitmap = ReadFileBytes(bitmapPath);
  try {
    output.Write(MapBitmap(bitmap, palette, limit));
    return true;
  } catch (const OldBitmapError&) {
    ui.Warn("MapPalette", OldFormatText(bitmapPath));
  } catch (const UnsupportedBitmapError& error) {
    ui.Warn("MapPalette", UnsupportedText(bitmapPath, error));
  } catch (const BitmapError& error) {
    throw BitmapError(Quoted(bitmapPath) + ": " + error.what());
  }
  return false;
}

bool CheckBitmap(const std::filesystem::path& path, int width, int height) {
  if (path.empty()) return false;
  try {
    return BitmapHasSize(ReadFileBytes(path), width, height);
  } catch (const std::runtime_error&) {
    return false;
  }
}

}  // namespace vh
