// Bytes through the standard library's streams, which read and write char.
#pragma once

#include <istream>
#include <ostream>

#include "base/Bytes.h"

namespace vh {

inline std::ostream& WriteBytes(std::ostream& out, ByteView bytes) {
  return out.write(AsText(bytes).data(), static_cast<std::streamsize>(bytes.size()));
}

// Fills bytes from in; the stream fails when it ends before them.
inline std::istream& ReadBytes(std::istream& in, MutableBytes bytes) {
  return in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vh
