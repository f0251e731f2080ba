// What the fuzz targets share: a check that stops the run with a report when
// something read back is inconsistent, a scratch directory for the file forms of
// the readers, and a user who answers nothing and remembers every message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bytes.h"
#include "base/UserInterface.h"

namespace vh::fuzz {

// Reports the failed check and aborts, which libFuzzer records as a crash with its input.
[[noreturn]] void Fail(const char* check, const char* file, int line);

#define VH_FUZZ_CHECK(condition) ((condition) ? void(0) : ::vh::fuzz::Fail(#condition, __FILE__, __LINE__))

inline ByteView Input(const std::uint8_t* data, std::size_t size) { return ByteView(data, size); }

inline bool SameBytes(ByteView a, ByteView b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

// A directory of this process, kept for the whole run and removed at exit.
const std::filesystem::path& ScratchDir();
// Writes a file of the scratch directory, replacing what was there.
std::filesystem::path WriteScratch(std::string_view name, ByteView bytes);
// The whole file; no result when it does not exist.
std::optional<Bytes> ReadScratch(const std::filesystem::path& path);

struct Message {
  MessageIcon icon;
  std::string title;
  std::string text;
};

// Cancels every prompt and dialog, confirms every box with one button; records every message.
class QuietUserInterface : public UserInterface {
 public:
  MessageAnswer Message(MessageIcon icon, const std::string& title, const std::string& text,
                        MessageButtons buttons) override;
  std::string Prompt(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
  void Hourglass(bool) override {}
  void Status(const std::string&) override {}
  void Beep() override {}

  std::vector<fuzz::Message> messages;

  // True when exactly one message came, a warning with that title.
  bool WarnedOnce(std::string_view title) const;
};

// What stands in an output file the player named before a conversion writes it.
inline const Bytes kEarlierOutput = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};
// Puts kEarlierOutput there; the path.
std::filesystem::path EarlierOutput(std::string_view name);

// A file operation agrees with its byte form: it succeeded exactly when the byte
// form did, its output holds what the byte form made (kEarlierOutput, left as it
// was, after a failure), and only a failure was reported, once, with that title.
void CheckFileOutcome(bool succeeded, const std::optional<Bytes>& expected, const std::filesystem::path& output,
                      const QuietUserInterface& ui, std::string_view title);

}  // namespace vh::fuzz
