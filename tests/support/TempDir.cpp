/*
 * Gives a test a folder of its own with a random name and removes it again in the destructor. The
 * free functions ReadAll and WriteAll move whole files as bytes and also serve paths outside a
 * TempDir.
 */
#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>

namespace vh::test {

TempDir::TempDir() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() / ("vh-test-" + std::to_string(random()));
    // create_directory returns false when the name is already there, so another number is tried
    // and no existing folder is taken over. Other errors throw.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary directory");
}

// The calls take an error code, so a failed clean-up does not throw out of the destructor.
TempDir::~TempDir() {
  std::error_code ec;
  // Read-only files and folders made by a test must not keep the directory alive.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(std::string_view name, ByteView bytes) const {
  auto target = path_ / name;
  WriteAll(target, bytes);
  return target;
}

Bytes TempDir::Read(std::string_view name) const { return ReadAll(path_ / name); }

Bytes ReadAll(const std::filesystem::path& path) {
  // In one read: byte by byte takes seconds for a game archive in the sanitizer build.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  // Opening at the end makes tellg the file's size. A failed tellg gives -1, which is raised to 0
  // before it becomes unsigned.
  Bytes bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Keeps just the bytes that were really read.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

void WriteAll(const std::filesystem::path& path, ByteView bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this one check covers both opening
  // and writing. Missing parent folders are not made.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace vh::test
