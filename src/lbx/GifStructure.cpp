#include "lbx/GifStructure.h"

#include <algorithm>
#include <string>

#include "lbx/FormatErrors.h"

namespace vh {
namespace {

// The layout of a GIF, as far as the walk needs it.
constexpr std::size_t kHeaderSize = 13;  // signature and version, then the logical screen descriptor
constexpr std::size_t kScreenFlags = 10;
constexpr std::size_t kImageDescriptorSize = 10;  // the introducer, position, size and flags
constexpr std::size_t kImageFlags = 9;
constexpr std::uint8_t kHasColourTable = 0x80;
constexpr std::uint8_t kColourTableSizeBits = 0x07;
constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;

std::size_t ColourTableSize(std::uint8_t flags) {
  return (flags & kHasColourTable) != 0 ? 3u << ((flags & kColourTableSizeBits) + 1) : 0;
}

class Walk {
 public:
  explicit Walk(ByteView gif) : gif_(gif) {}

  // Moves past size bytes of the named part, which must lie in the file.
  void Skip(std::size_t size, const char* part) {
    if (size > gif_.size() - at_) {
      throw PictureError("it is cut short: its " + std::string(part) + " at offset " + Str(at_) + " needs " +
                         Str(size) + (size == 1 ? " byte" : " bytes") + ", and the file ends at " + Str(gif_.size()));
    }
    at_ += size;
  }
  std::uint8_t Byte(const char* part) {
    Skip(1, part);
    return gif_[at_ - 1];
  }
  // Data sub-blocks up to and including the zero-length one that ends them.
  void SkipBlocks(const char* part) {
    while (const auto size = Byte(part)) Skip(size, part);
  }
  std::uint8_t Peek(std::size_t offset) const { return gif_[offset]; }
  std::size_t at() const { return at_; }

 private:
  ByteView gif_;
  std::size_t at_ = 0;
};

}  // namespace

bool IsGif(ByteView bytes) {
  return bytes.size() >= kGifSignature.size() &&
         std::equal(kGifSignature.begin(), kGifSignature.end(), bytes.begin(),
                    [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

std::size_t GifPictureEnd(ByteView gif) {
  Walk walk(gif);
  walk.Skip(kHeaderSize, "header");
  walk.Skip(ColourTableSize(walk.Peek(kScreenFlags)), "colour table");
  for (;;) {
    const auto block = walk.at();
    const auto kind = walk.Byte("next block");
    if (kind == kExtension) {
      walk.Skip(1, "extension");
      walk.SkipBlocks("extension");
    } else if (kind == kImage) {
      walk.Skip(kImageDescriptorSize - 1, "picture descriptor");
      walk.Skip(ColourTableSize(walk.Peek(block + kImageFlags)), "picture's colour table");
      walk.Skip(1, "picture's code size");
      walk.SkipBlocks("picture's data");
      return walk.at();
    } else if (kind == kTrailer) {
      throw PictureError("it ends at offset " + Str(block) + " without a picture");
    } else {
      return block + 1;  // a block GIF has not: left to the picture reader
    }
  }
}

}  // namespace vh
