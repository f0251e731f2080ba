// The settings file is written once per command, at its end: whatever a command
// stores along the way (thirteen slots, the game directory, the values its reads
// store back) reaches the file in one write. The commands run in this process,
// with a terminal that looks at the settings file each time the command tells
// the player something, so that a write made in between shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/FileKinds.h"
#include "base/FileReads.h"
#include "base/PathText.h"
#include "cli/CommandLine.h"
#include "cli/terminal/TerminalUserInterface.h"
#include "game/SampleGame.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// The settings file's bytes at each status line and message; empty while there is none.
class SettingsWatchingTerminal : public cli::TerminalUserInterface {
 public:
  SettingsWatchingTerminal(std::ostream& err, fs::path settings)
      : TerminalUserInterface(err), settings_(std::move(settings)) {}
  void Status(const std::string& text) override {
    Look();
    TerminalUserInterface::Status(text);
  }
  MessageAnswer Message(MessageIcon icon, const std::string& title, const std::string& text,
                        MessageButtons buttons) override {
    Look();
    return TerminalUserInterface::Message(icon, title, text, buttons);
  }
  std::vector<Bytes> seen;

 private:
  void Look() { seen.push_back(IsRegularFile(settings_) ? ReadFileBytes(settings_) : Bytes{}); }
  fs::path settings_;
};

class SettingsWritesTest : public testing::Test {
 protected:
  SettingsWritesTest() { WriteSampleGame(game); }

  // Runs vh with the arguments in this process; its exit status.
  int Vh(std::vector<std::string> args) {
    std::ostringstream out;
    ui.seen.clear();
    cli::CliContext context{data, settings, out, ui};
    CLI::App app;
    cli::DefineCommandLine(app, context);
    std::reverse(args.begin(), args.end());  // CLI11 takes them last first
    try {
      app.parse(args);
    } catch (const CLI::ParseError& error) {
      return app.exit(error);
    }
    return context.status;
  }
  // The distinct contents the file had while the command ran, in their order.
  std::vector<Bytes> ContentsSeen() const {
    std::vector<Bytes> contents;
    for (const auto& bytes : ui.seen) {
      if (contents.empty() || contents.back() != bytes) contents.push_back(bytes);
    }
    return contents;
  }

  test::TempDir temp;
  fs::path game = temp / "game";
  fs::path data = temp / "data";
  fs::path settings = temp / "MOO2VxHl.ini";
  std::ostringstream err;
  SettingsWatchingTerminal ui{err, settings};
};

TEST_F(SettingsWritesTest, InitWritesTheSettingsOnceAtItsEnd) {
  ASSERT_EQ(Vh({"init", "--game", PathToUtf8(game)}), 0) << err.str();
  ASSERT_FALSE(ui.seen.empty());
  EXPECT_EQ(ContentsSeen(), std::vector<Bytes>{Bytes{}}) << "no settings file until the command's end";
  EXPECT_FALSE(ReadFileBytes(settings).empty());
}

TEST_F(SettingsWritesTest, ExtractAndExportWriteTheSettingsAtMostOnce) {
  ASSERT_EQ(Vh({"init", "--game", PathToUtf8(game)}), 0) << err.str();
  for (const std::string command : {"extract", "export"}) {
    SCOPED_TRACE(command);
    const auto before = ReadFileBytes(settings);
    ASSERT_EQ(Vh({command}), 0) << err.str();
    ASSERT_FALSE(ui.seen.empty());
    EXPECT_EQ(ContentsSeen(), std::vector<Bytes>{before}) << "nothing written while the command ran";
  }
}

}  // namespace
}  // namespace vh
