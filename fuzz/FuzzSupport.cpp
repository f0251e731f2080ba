/*
 * Gives fuzz targets real files to work on and judges what a file operation left behind. Every
 * scratch path hangs off one directory, made when first asked for and shared by later calls. A
 * target plants old content with EarlierOutput, runs the operation with a QuietUserInterface, then
 * passes both to CheckFileOutcome. A mismatch ends the process through Fail.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "base/FileReads.h"

namespace vh::fuzz {

void Fail(const char* check, const char* file, int line) {
  // stderr is unbuffered, so the report is out before abort, which need not flush streams.
  std::fprintf(stderr, "==vh-fuzz== inconsistency: %s failed at %s:%d\n", check, file, line);
  std::abort();
}

namespace {

std::filesystem::path MakeScratchDir() {
  // mkdtemp overwrites the six X's in place, so this must be a writable string; afterwards it
  // holds the real path.
  auto pattern = (std::filesystem::temp_directory_path() / "vh-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory from " + pattern);
  return pattern;
}

void RemoveScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(ScratchDir(), ec);
}

}  // namespace

const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    auto made = MakeScratchDir();
    std::atexit(RemoveScratchDir);
    return made;
  }();
  return dir;
}

std::filesystem::path WriteScratch(std::string_view name, ByteView bytes) {
  auto path = ScratchDir() / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write the scratch file " + path.string());
  return path;
}

std::optional<Bytes> ReadScratch(const std::filesystem::path& path) {
  std::error_code ec;
  // With the error code, a failed query also counts as absent instead of throwing.
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  return ReadFileBytes(path);
}

std::filesystem::path EarlierOutput(std::string_view name) { return WriteScratch(name, kEarlierOutput); }

MessageAnswer QuietUserInterface::Message(MessageIcon icon, const std::string& title, const std::string& text,
                                          MessageButtons buttons) {
  messages.push_back({icon, title, text});
  return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

bool QuietUserInterface::WarnedOnce(std::string_view title) const {
  // The size test comes first because messages may be empty; a repeated warning also gives false.
  return messages.size() == 1 && messages[0].icon == MessageIcon::Warning && messages[0].title == title;
}

void CheckFileOutcome(bool succeeded, const std::optional<Bytes>& expected, const std::filesystem::path& output,
                      const QuietUserInterface& ui, std::string_view title) {
  VH_FUZZ_CHECK(succeeded == expected.has_value());
  // A missing output reads as nullopt, which equals neither side, so deleting the earlier file on
  // failure is caught too.
  VH_FUZZ_CHECK(ReadScratch(output) == (expected ? *expected : kEarlierOutput));
  VH_FUZZ_CHECK(succeeded ? ui.messages.empty() : ui.WarnedOnce(title));
}

}  // namespace vh::fuzz
