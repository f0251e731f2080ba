// A technology tree: an 80-byte blank-padded comment and one status byte per
// technology (0 to 211; byte 212 is not used). Stored as 293 bytes in
// "default.tec" and inside every race record.
// Format: docs/formats/tech-tree.md
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Ansi.h"
#include "base/Bytes.h"

namespace vh {

inline constexpr std::size_t kTechCommentWidth = 80;
inline constexpr std::size_t kTechStatusCount = 213;
inline constexpr std::size_t kTechTreeSize = kTechCommentWidth + kTechStatusCount;  // 293

// Status values of a technology in a tree.
inline constexpr std::uint8_t kTechOffTree = 0;
inline constexpr std::uint8_t kTechOnTree = 1;
inline constexpr std::uint8_t kTechFixed = 4;
// The last status byte stands for no technology.
inline constexpr std::uint8_t kUnusedStatus = 0;

struct TechTreeBlock {
  std::array<std::uint8_t, kTechCommentWidth> Comment{};
  std::array<std::uint8_t, kTechStatusCount> Status{};
  bool operator==(const TechTreeBlock&) const = default;
};

// The 293 bytes of a tree at offset of data.
inline TechTreeBlock GetTechTree(ByteView data, std::size_t offset) {
  TechTreeBlock tree;
  GetBlock(data, offset, tree.Comment);
  GetBlock(data, offset + kTechCommentWidth, tree.Status);
  return tree;
}

inline void PutTechTree(MutableBytes data, std::size_t offset, const TechTreeBlock& tree) {
  PutBlock(data, offset, tree.Comment);
  PutBlock(data, offset + kTechCommentWidth, tree.Status);
}

// The tree as the 293 bytes of a tree file.
inline Bytes EncodeTechTree(const TechTreeBlock& tree) {
  Bytes bytes(kTechTreeSize);
  PutTechTree(bytes, 0, tree);
  return bytes;
}

// The comment as it is shown: all 80 characters, the blanks that fill it up included.
inline std::string TechComment(const TechTreeBlock& tree) { return DecodeAnsi(tree.Comment); }

}  // namespace vh
