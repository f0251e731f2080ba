// How far the first picture of a GIF reaches: Qt's GIF reader shows the part of
// a picture that a file cut short holds, without a word, so the importer walks
// the file's blocks itself and refuses a GIF that ends inside its first picture.
// Format: docs/formats/gif.md
#pragma once

#include <cstddef>
#include <string_view>

#include "base/Bytes.h"

namespace vh {

// "GIF87a" and "GIF89a" begin with it.
inline constexpr std::string_view kGifSignature = "GIF8";

// True when the bytes begin as a GIF does.
bool IsGif(ByteView bytes);

// The offset just past the first picture's data, its zero-length end block
// included. Throws PictureError naming the part and its offset when the file ends
// before that: in its header or colour table, in an extension or the picture's
// descriptor, or in the picture's data blocks. A block of a kind GIF has not is
// left to the picture reader: the offset just past its first byte is returned.
std::size_t GifPictureEnd(ByteView gif);

}  // namespace vh
