// Little-endian reads and writes at explicit offsets of a byte buffer.
// Every access is checked against the buffer's size: a reader never runs past
// the end silently and never makes up zeros for missing bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using MutableBytes = std::span<std::uint8_t>;

// A text's bytes and bytes as text, each a view of the other's memory: the
// program's text files are read and written as bytes.
inline ByteView AsBytes(std::string_view text) {
  return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}
inline std::string_view AsText(ByteView bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Thrown when a place to read or write lies beyond the data.
class RangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline void CheckRange(std::size_t size, std::size_t offset, std::size_t width) {
  if (offset > size || width > size - offset) {
    throw RangeError(std::to_string(width) + " bytes at offset " + std::to_string(offset) +
                     " end past the end of the data at " + std::to_string(size));
  }
}

inline std::uint8_t GetU8(ByteView data, std::size_t offset) {
  CheckRange(data.size(), offset, 1);
  return data[offset];
}

inline std::uint16_t GetU16(ByteView data, std::size_t offset) {
  CheckRange(data.size(), offset, 2);
  return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
}

inline std::int16_t GetI16(ByteView data, std::size_t offset) {
  return static_cast<std::int16_t>(GetU16(data, offset));
}

inline std::uint32_t GetU32(ByteView data, std::size_t offset) {
  CheckRange(data.size(), offset, 4);
  return static_cast<std::uint32_t>(data[offset]) | (static_cast<std::uint32_t>(data[offset + 1]) << 8) |
         (static_cast<std::uint32_t>(data[offset + 2]) << 16) | (static_cast<std::uint32_t>(data[offset + 3]) << 24);
}

inline std::int32_t GetI32(ByteView data, std::size_t offset) {
  return static_cast<std::int32_t>(GetU32(data, offset));
}

inline void PutU8(MutableBytes data, std::size_t offset, std::uint8_t value) {
  CheckRange(data.size(), offset, 1);
  data[offset] = value;
}

inline void PutU16(MutableBytes data, std::size_t offset, std::uint16_t value) {
  CheckRange(data.size(), offset, 2);
  data[offset] = static_cast<std::uint8_t>(value & 0xFF);
  data[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutI16(MutableBytes data, std::size_t offset, std::int16_t value) {
  PutU16(data, offset, static_cast<std::uint16_t>(value));
}

inline void PutU32(MutableBytes data, std::size_t offset, std::uint32_t value) {
  CheckRange(data.size(), offset, 4);
  for (int i = 0; i < 4; ++i) data[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void PutI32(MutableBytes data, std::size_t offset, std::int32_t value) {
  PutU32(data, offset, static_cast<std::uint32_t>(value));
}

// Copies data[offset, offset + out.size()) into out.
inline void GetBlock(ByteView data, std::size_t offset, MutableBytes out) {
  CheckRange(data.size(), offset, out.size());
  std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
}

// Copies block into data at offset.
inline void PutBlock(MutableBytes data, std::size_t offset, ByteView block) {
  CheckRange(data.size(), offset, block.size());
  std::copy(block.begin(), block.end(), data.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace vh
