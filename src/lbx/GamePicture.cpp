/*
 * Reads and writes the game's picture format: a header, an optional own palette, then rows that
 * each carry a small line header before their pixels. ParsePictureHeader checks the layout, and
 * its result gives ReadPicturePixels the place of each row. The encoders all end in
 * EncodePictureRows, which asks a callback for each row, so pixels can be produced straight into
 * the file without an image in between. PictureToBitmap and BitmapToPicture connect this format to
 * Windows bitmaps.
 */
#include "lbx/GamePicture.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "lbx/Bitmap.h"
#include "lbx/FormatErrors.h"

namespace vh {
namespace {

std::size_t LineSize(int width) { return static_cast<std::size_t>(width) + kLineHeaderSize; }

}  // namespace

// Points at the pixels, past the row's own line header. For row 2 of a picture 100 wide that is
// two whole lines of 100 + kLineHeaderSize bytes, plus one more line header.
std::size_t PictureHeader::RowOffset(int y) const {
  return frameOffset + static_cast<std::size_t>(y) * LineSize(width) + kLineHeaderSize;
}

PictureHeader ParsePictureHeader(ByteView picture) {
  const auto fileSize = static_cast<std::int64_t>(picture.size());
  // Only the short header is required here; the fields of an own palette are asked for further
  // down, when there is one.
  if (picture.size() < kNarrowFrameOffset) {
    throw PictureError("the file is " + Str(fileSize) + " bytes long, too short for a picture header");
  }
  PictureHeader header;
  // Read as signed, so stored values from 32768 up come out negative and are refused below.
  header.width = GetI16(picture, picture::Width);
  header.height = GetI16(picture, picture::Height);
  if (header.width < 1 || header.height < 1) {
    throw PictureError("the size " + Str(header.width) + " x " + Str(header.height) + " has no pixels");
  }
  // Also signed, so a negative offset fails the test below instead of becoming a huge size_t.
  // Holding it in 64 bits keeps the sum for the end of the rows from overflowing.
  const std::int64_t frameOffset = GetI32(picture, picture::FrameOffset);
  if (frameOffset < static_cast<std::int64_t>(kNarrowFrameOffset)) {
    throw PictureError("the frame data at " + Str(frameOffset) + " begins inside the header");
  }
  header.frameOffset = static_cast<std::size_t>(frameOffset);
  if (header.HasOwnPalette()) {
    if (picture.size() < picture::HeaderSize) {
      throw PictureError("the file is " + Str(fileSize) + " bytes long, too short for a header with an own palette");
    }
    // From index 128, 129 own colours reach 256 and pass, while 130 reach 257 and are refused. A
    // count of 0 has no last index and skips the range test.
    header.firstOwnColour = GetU16(picture, picture::FirstOwnColour);
    header.ownColours = GetU16(picture, picture::OwnColourCount);
    // An own colour may land on index 256, where it has no effect; beyond that it cannot.
    if (header.ownColours > 0 && header.firstOwnColour + header.ownColours - 1 > kPaletteColours) {
      throw PictureError("the own palette of " + Str(static_cast<std::int64_t>(header.ownColours)) +
                         " colours from index " + Str(static_cast<std::int64_t>(header.firstOwnColour)) +
                         " reaches beyond index 256");
    }
    // OwnColour(i) is the offset of own colour i, so with the count itself it gives the end of the
    // table.
    const auto paletteEnd = picture::OwnColour(header.ownColours);
    if (paletteEnd > picture.size()) {
      throw PictureError("the own palette ends at " + Str(static_cast<std::int64_t>(paletteEnd)) +
                         ", past the end of the file at " + Str(fileSize));
    }
  }
  // Only the rows have to fit: the end record that EncodePictureRows adds is not required when
  // reading.
  const auto framesEnd = frameOffset + static_cast<std::int64_t>(LineSize(header.width)) * header.height;
  if (framesEnd > fileSize) {
    throw PictureError(Str(header.height) + " rows of " + Str(header.width) + " pixels from " + Str(frameOffset) +
                       " end at " + Str(framesEnd) + ", past the end of the file at " + Str(fileSize));
  }
  return header;
}

IndexedImage ReadPicturePixels(ByteView picture, const PictureHeader& header) {
  IndexedImage image(header.width, header.height);
  for (int y = 0; y < header.height; ++y) GetBlock(picture, header.RowOffset(y), image.Row(y));
  return image;
}

namespace {

// Calls writeRow once per row, top to bottom, with a span of exactly width bytes. Both sides must
// be 1 to 32767, or ParsePictureHeader will not read the result back.
Bytes EncodePictureRows(int width, int height, std::uint16_t firstOwnColour, std::span<const RawColour> ownPalette,
                        const PictureRowWriter& writeRow) {
  const bool own = !ownPalette.empty();
  // An own palette pushes the rows back to the offset where its table ends; without one they
  // follow the short header.
  const auto frameOffset = own ? picture::OwnColour(ownPalette.size()) : kNarrowFrameOffset;
  const auto line = LineSize(width);
  const auto frameSize = line * static_cast<std::size_t>(height);
  Bytes file(frameOffset + frameSize + picture_end::Size);
  PutU16(file, picture::Width, static_cast<std::uint16_t>(width));
  PutU16(file, picture::Height, static_cast<std::uint16_t>(height));
  PutU16(file, picture::Reserved4, 0);
  PutU16(file, picture::FrameCount, kOneFrame);
  PutU16(file, picture::Reserved8, 0);
  PutU16(file, picture::Flags, width >= kWidePictureWidth ? kWideFlags : kNarrowFlags);
  PutU32(file, picture::FrameOffset, static_cast<std::uint32_t>(frameOffset));
  // The stored size exceeds the bytes of the rows by kFrameSizeExtra. ParsePictureHeader does not
  // read it and works from width and height.
  PutU32(file, picture::FrameSize, static_cast<std::uint32_t>(frameSize) + kFrameSizeExtra);
  if (own) {
    PutU16(file, picture::FirstOwnColour, firstOwnColour);
    PutU16(file, picture::OwnColourCount, static_cast<std::uint16_t>(ownPalette.size()));
    for (std::size_t i = 0; i < ownPalette.size(); ++i) PutRawColour(file, picture::OwnColour(i), ownPalette[i]);
  }
  for (int y = 0; y < height; ++y) {
    const auto at = frameOffset + static_cast<std::size_t>(y) * line;
    const bool first = y == 0;
    // The two markers are opposites: row 0 has the first one on, every later row has the second
    // one on.
    PutU16(file, at + picture_line::FirstMarker, first ? kMarkerOn : kMarkerOff);
    PutU16(file, at + picture_line::LaterMarker, first ? kMarkerOff : kMarkerOn);
    PutU16(file, at + picture_line::Width, static_cast<std::uint16_t>(width));
    PutU16(file, at + picture_line::Reserved, 0);
    // Checked before the span is cut, as subspan does not test its bounds.
    CheckRange(file.size(), at + picture_line::Pixels, static_cast<std::size_t>(width));
    writeRow(y, MutableBytes(file).subspan(at + picture_line::Pixels, static_cast<std::size_t>(width)));
  }
  const auto end = frameOffset + frameSize;
  PutU16(file, end + picture_end::Reserved, 0);
  PutU16(file, end + picture_end::Mark, kEndMark);
  return file;
}

// The returned function holds a reference to the image, not a copy, so it must not outlive the
// image.
PictureRowWriter RowsOf(const IndexedImage& image) {
  return [&image](int y, MutableBytes row) {
    const auto from = image.Row(y);
    std::copy(from.begin(), from.end(), row.begin());
  };
}

}  // namespace

Bytes EncodePicture(const IndexedImage& image, std::uint16_t firstOwnColour, std::span<const RawColour> ownPalette) {
  return EncodePictureRows(image.width, image.height, firstOwnColour, ownPalette, RowsOf(image));
}

Bytes EncodeRacePicture(const IndexedImage& image, const RawPalette& palette) {
  return EncodeRacePicture(image.width, image.height, palette, RowsOf(image));
}

// The width decides the form. Below kWidePictureWidth the pixels are written as they come and the
// palette is unused; at exactly that width an own palette is added; above it the pixels are raised
// into the own palette's range as well.
Bytes EncodeRacePicture(int width, int height, const RawPalette& palette, const PictureRowWriter& writeRow) {
  if (width < kWidePictureWidth) return EncodePictureRows(width, height, 0, {}, writeRow);
  // The first kWideOwnColours colours of the palette become own colours from index 128, so a pixel
  // 5 raised to 133 still shows palette colour 5.
  auto file =
      EncodePictureRows(width, height, kWideFirstOwnColour, std::span(palette).first(kWideOwnColours), writeRow);
  if (width > kWidePictureWidth) {
    // A value below 128 raised by 128 and one of 128 or more left as it is: both
    // are the value with its top bit set, which is done eight pixels at a time.
    const auto header = ParsePictureHeader(file);
    for (int y = 0; y < header.height; ++y) {
      const auto row = MutableBytes(file).subspan(header.RowOffset(y), static_cast<std::size_t>(header.width));
      std::size_t x = 0;
      for (; x + 8 <= row.size(); x += 8) {
        // Copying through memcpy avoids an unaligned access. Every byte of the mask is the same,
        // so the machine's byte order does not matter.
        std::uint64_t eight;
        std::memcpy(&eight, &row[x], 8);
        eight |= 0x8080808080808080u;
        std::memcpy(&row[x], &eight, 8);
      }
      // The up to seven pixels left when the width is not a multiple of 8.
      for (; x < row.size(); ++x) row[x] |= kWideFirstOwnColour;
    }
  }
  return file;
}

Bytes PictureToBitmap(ByteView picture, const RawPalette& palette) {
  const auto header = ParsePictureHeader(picture);
  // A copy, because the shift and the own colours below must not reach the caller's palette.
  auto working = palette;
  // With own colours from 128, index 127 gets palette colour 126 and index 128 the first own
  // colour. The shift runs from the top down; running upwards would copy colour 0 into every
  // place.
  if (header.HasOwnPalette()) {
    // Quirk kept from the game's tools: the palette moves up one place before the
    // own colours are laid over it (colour 0 stays), so the colours below the own
    // palette come out one index late.
    for (std::size_t k = kPaletteColours - 1; k >= 1; --k) working[k] = working[k - 1];
    for (std::size_t i = 0; i < header.ownColours; ++i) {
      const auto index = header.firstOwnColour + i;
      // The parser lets an own colour land on 256, one past the end of the array, so it is skipped
      // here.
      if (index < kPaletteColours) working[index] = GetRawColour(picture, picture::OwnColour(i));
    }
  }
  GamePalette colours;
  for (std::size_t k = 0; k < kPaletteColours; ++k) {
    // Checked after the own colours are laid in, so they are covered too, while a palette colour
    // they replace is not looked at.
    CheckSixBit(working[k], "colour " + Str(static_cast<std::int64_t>(k)));
    colours[k] = ToBitmapColour(working[k]);
  }
  return EncodeBitmap(ReadPicturePixels(picture, header), colours);
}

// The bitmap's colour table is not consulted: its pixel values are taken as indices into palette,
// so it must already be mapped to that palette.
Bytes BitmapToPicture(ByteView bitmap, const RawPalette& palette) {
  const auto header = ParseBitmapHeader(bitmap);
  return EncodeRacePicture(ReadBitmapPixels(bitmap, header), palette);
}

}  // namespace vh
