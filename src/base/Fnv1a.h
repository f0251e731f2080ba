// FNV-1a, 64 bits: a checksum of bytes that is the same on every run and
// platform, for the fingerprints the program's records keep.
#pragma once

#include <cstdint>

#include "base/Bytes.h"

namespace vh {

inline std::uint64_t Fnv1a(ByteView bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const auto byte : bytes) hash = (hash ^ byte) * 0x100000001b3u;
  return hash;
}

}  // namespace vh
