#include "base/PendingWriteRecord.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "base/Fnv1a.h"
#include "base/PathText.h"

namespace vh {
namespace {

// The first form kept only the path and the new content; the second adds what
// the file held before, so that a file written since is never overwritten.
constexpr std::uint8_t kFirstSignature[8] = {'V', 'H', 'p', 'e', 'n', 'd', '1', '\n'};
constexpr std::uint8_t kSignature[8] = {'V', 'H', 'p', 'e', 'n', 'd', '2', '\n'};
constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kPathLength = 8;
constexpr std::size_t kPath = 12;

// A disk writes sectors of 512 bytes whole, and an interrupted write stops at a
// page boundary, so each block is either all old or all new.
constexpr std::uint32_t kOldBlockSize = 512;

bool StartsWith(ByteView data, const std::uint8_t (&signature)[8]) {
  return data.size() >= kSignatureSize && std::equal(std::begin(signature), std::end(signature), data.begin());
}

// The blocks of [start, end) from start on, the last one shorter.
void AddBlocks(std::vector<OldBlock>& blocks, std::uintmax_t start, std::uintmax_t end, std::uint32_t size) {
  for (auto at = start; at < end; at += size) blocks.push_back({at, std::min<std::uintmax_t>(at + size, end), 0});
}

// Blocks of the old content, cut also where the new content ends: the part
// beyond it is never written, only cut off at the very end.
std::vector<OldBlock> OldBlocks(std::uintmax_t oldSize, std::uintmax_t newSize, std::uint32_t size) {
  std::vector<OldBlock> blocks;
  AddBlocks(blocks, 0, std::min(oldSize, newSize), size);
  AddBlocks(blocks, newSize, oldSize, size);
  return blocks;
}

ByteView Range(ByteView bytes, std::uintmax_t start, std::uintmax_t end) {
  return bytes.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

bool Equal(ByteView a, ByteView b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

std::optional<PendingWrite> DecodeFirstForm(ByteView data) {
  const std::size_t pathLength = GetU32(data, kPathLength);
  if (pathLength == 0 || pathLength > data.size() - kPath || data.size() - kPath - pathLength < 4) {
    return std::nullopt;
  }
  const auto contentAt = kPath + pathLength + 4;
  if (GetU32(data, kPath + pathLength) != data.size() - contentAt) return std::nullopt;
  const auto content = data.subspan(contentAt);
  return PendingWrite{PathFromUtf8(AsText(data.subspan(kPath, pathLength))), std::nullopt, 0,
                      Bytes(content.begin(), content.end())};
}

}  // namespace

std::vector<OldBlock> FingerprintOldContent(ByteView old, std::uintmax_t newSize) {
  auto blocks = OldBlocks(old.size(), newSize, kOldBlockSize);
  for (auto& block : blocks) block.fingerprint = Fnv1a(Range(old, block.start, block.end));
  return blocks;
}

Bytes EncodePendingWrite(const PendingWrite& write) {
  const auto path = PathToUtf8(write.target);
  const auto& blocks = write.old.value();
  const auto oldAt = kPath + path.size();
  const auto blocksAt = oldAt + 12;
  const auto contentAt = blocksAt + 8 * blocks.size() + 4;
  Bytes out(contentAt + write.content.size());
  PutBlock(out, 0, kSignature);
  PutU32(out, kPathLength, static_cast<std::uint32_t>(path.size()));
  PutBlock(out, kPath, AsBytes(path));
  PutU32(out, oldAt, static_cast<std::uint32_t>(write.oldSize));
  PutU32(out, oldAt + 4, kOldBlockSize);
  PutU32(out, oldAt + 8, static_cast<std::uint32_t>(blocks.size()));
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    PutU32(out, blocksAt + 8 * i, static_cast<std::uint32_t>(blocks[i].fingerprint));
    PutU32(out, blocksAt + 8 * i + 4, static_cast<std::uint32_t>(blocks[i].fingerprint >> 32));
  }
  PutU32(out, contentAt - 4, static_cast<std::uint32_t>(write.content.size()));
  PutBlock(out, contentAt, write.content);
  return out;
}

std::optional<PendingWrite> DecodePendingWrite(ByteView data) {
  if (data.size() < kPath) return std::nullopt;
  if (StartsWith(data, kFirstSignature)) return DecodeFirstForm(data);
  if (!StartsWith(data, kSignature)) return std::nullopt;
  const std::size_t pathLength = GetU32(data, kPathLength);
  if (pathLength == 0 || pathLength > data.size() - kPath || data.size() - kPath - pathLength < 16) {
    return std::nullopt;
  }
  const auto oldAt = kPath + pathLength;
  const std::uintmax_t oldSize = GetU32(data, oldAt);
  const auto blockSize = GetU32(data, oldAt + 4);
  const std::size_t count = GetU32(data, oldAt + 8);
  const auto blocksAt = oldAt + 12;
  if (blockSize == 0 || count > (data.size() - blocksAt - 4) / 8) return std::nullopt;
  const auto contentAt = blocksAt + 8 * count + 4;
  const std::size_t contentLength = GetU32(data, contentAt - 4);
  if (contentLength != data.size() - contentAt) return std::nullopt;
  auto blocks = OldBlocks(oldSize, contentLength, blockSize);
  if (blocks.size() != count) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    blocks[i].fingerprint = GetU32(data, blocksAt + 8 * i) | std::uint64_t{GetU32(data, blocksAt + 8 * i + 4)} << 32;
  }
  const auto content = data.subspan(contentAt);
  return PendingWrite{PathFromUtf8(AsText(data.subspan(kPath, pathLength))), std::move(blocks), oldSize,
                      Bytes(content.begin(), content.end())};
}

std::uintmax_t LargestUnfinishedSize(const PendingWrite& write) {
  return std::max<std::uintmax_t>(write.oldSize, write.content.size());
}

// An in-place write takes the space beyond the old end with zeros first, then
// writes the new content over the file from its start and cuts it to length
// last; a file killed or cut off by a power cut on the way holds, in each block
// of the old content, its old bytes or the new ones, and beyond the old end
// zeros or the new bytes.
PendingTargetState TargetState(const PendingWrite& write, ByteView now) {
  const ByteView content = write.content;
  if (Equal(now, content)) return PendingTargetState::Written;
  if (!write.old || now.size() < write.oldSize || now.size() > LargestUnfinishedSize(write)) {
    return PendingTargetState::Changed;
  }
  for (const auto& block : *write.old) {
    const auto bytes = Range(now, block.start, block.end);
    const bool isOld = Fnv1a(bytes) == block.fingerprint;
    const bool isNew = block.end <= content.size() && Equal(bytes, Range(content, block.start, block.end));
    if (!isOld && !isNew) return PendingTargetState::Changed;
  }
  for (auto at = static_cast<std::size_t>(write.oldSize); at < now.size(); ++at) {
    if (now[at] != 0 && now[at] != content[at]) return PendingTargetState::Changed;
  }
  return PendingTargetState::Unfinished;
}

}  // namespace vh
