// The game's picture format: a 24-byte header, for a picture with its own palette
// the palette's entries from offset 24, then the frame data, one line of width + 8
// bytes per row from the top, and a 4-byte end mark. Every field the writer puts
// is named below, also those that hold 0; the reader reads only the width, the
// height, the frame offset and the own palette.
//
// Narrow pictures (less than 100 wide, the small race pictures) use the game
// palette as it is. Wide ones (the large race pictures) carry 128 colours of their
// own that stand for colours 128 to 255, and all their pixel values lie there.
// Format: docs/formats/game-picture.md
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "base/Bytes.h"
#include "lbx/IndexedImage.h"
#include "lbx/Palette.h"

namespace vh {

// Offsets of the header fields (16-bit unless said otherwise).
namespace picture {
inline constexpr std::size_t Width = 0;
inline constexpr std::size_t Height = 2;
inline constexpr std::size_t Reserved4 = 4;   // 0
inline constexpr std::size_t FrameCount = 6;  // kOneFrame: the race pictures are single frames
inline constexpr std::size_t Reserved8 = 8;   // 0
inline constexpr std::size_t Flags = 10;
inline constexpr std::size_t FrameOffset = 12;  // 32-bit
inline constexpr std::size_t FrameSize = 16;    // 32-bit: the lines' bytes + kFrameSizeExtra
inline constexpr std::size_t FirstOwnColour = 20;
inline constexpr std::size_t OwnColourCount = 22;
inline constexpr std::size_t OwnPalette = 24;  // kRawColourSize bytes an own colour
inline constexpr std::size_t HeaderSize = 24;
inline constexpr std::size_t OwnColour(std::size_t i) { return OwnPalette + kRawColourSize * i; }
}  // namespace picture

// Offsets within a line of the frame data.
namespace picture_line {
inline constexpr std::size_t FirstMarker = 0;  // kMarkerOn on the first line, kMarkerOff on every later one
inline constexpr std::size_t LaterMarker = 2;  // kMarkerOff on the first line, kMarkerOn on every later one
inline constexpr std::size_t Width = 4;
inline constexpr std::size_t Reserved = 6;  // 0
inline constexpr std::size_t Pixels = 8;
}  // namespace picture_line

// Offsets within the end mark after the last line.
namespace picture_end {
inline constexpr std::size_t Reserved = 0;  // 0
inline constexpr std::size_t Mark = 2;      // kEndMark
inline constexpr std::size_t Size = 4;
}  // namespace picture_end

inline constexpr int kWidePictureWidth = 100;          // from this width on a picture is wide
inline constexpr std::size_t kNarrowFrameOffset = 20;  // over the header's last 4 bytes
inline constexpr std::size_t kLineHeaderSize = picture_line::Pixels;
inline constexpr std::uint16_t kOneFrame = 1;
inline constexpr std::uint16_t kNarrowFlags = 0x0400;
inline constexpr std::uint16_t kWideFlags = 0x1000;
inline constexpr std::uint32_t kFrameSizeExtra = 8;
inline constexpr std::uint16_t kMarkerOn = 1;
inline constexpr std::uint16_t kMarkerOff = 0;
inline constexpr std::uint16_t kEndMark = 1000;
inline constexpr std::uint8_t kWideFirstOwnColour = 128;
inline constexpr std::size_t kWideOwnColours = 128;
inline constexpr std::size_t kWideFrameOffset = picture::OwnColour(kWideOwnColours);  // 536

// What a picture's header says, checked against the file: the own palette and every row lie inside it.
struct PictureHeader {
  int width = 0;
  int height = 0;
  std::size_t frameOffset = 0;
  std::size_t firstOwnColour = 0;  // both 0 for a picture without an own palette
  std::size_t ownColours = 0;

  bool HasOwnPalette() const { return frameOffset > kNarrowFrameOffset; }
  // Where the pixels of row y (0 = top) begin.
  std::size_t RowOffset(int y) const;
};

// Throws PictureError for a header shorter than the file needs, a width or height
// below 1, frame data before offset 20, an own palette reaching beyond index 256
// or past the end, or rows past the end of the file.
PictureHeader ParsePictureHeader(ByteView picture);

// The picture's pixels, top row first.
IndexedImage ReadPicturePixels(ByteView picture, const PictureHeader& header);

// A picture of the image with an own palette whose colours stand for the indexes
// from firstOwnColour on (none when ownPalette is empty). Pixels are stored as they are.
Bytes EncodePicture(const IndexedImage& image, std::uint16_t firstOwnColour, std::span<const RawColour> ownPalette);

// Writes row y (0 = top) of a picture's pixels into the bytes given, width of them.
using PictureRowWriter = std::function<void(int y, MutableBytes row)>;

// The picture as the race export writes it: narrow, or wide with palette colours 0
// to 127 as its own palette and every pixel value below 128 raised by 128 (the
// raising only above width 100, a quirk kept from the game's tools).
Bytes EncodeRacePicture(const IndexedImage& image, const RawPalette& palette);
// The same of a width x height image whose rows writeRow puts straight into the picture.
Bytes EncodeRacePicture(int width, int height, const RawPalette& palette, const PictureRowWriter& writeRow);

// A picture file to a bitmap of the standard form. Its colour table is the palette
// with the picture's own palette laid over it. Throws PictureError, or PaletteError
// for a colour component above 63.
Bytes PictureToBitmap(ByteView picture, const RawPalette& palette);

// An 8-bit bitmap whose pixels are game palette indexes already to a picture file
// as EncodeRacePicture writes it. Throws BitmapError and its kinds (ParseBitmapHeader).
Bytes BitmapToPicture(ByteView bitmap, const RawPalette& palette);

}  // namespace vh
