// The output of every conversion command is the player's file: a failed
// conversion leaves an existing output as it was; an output that is the input, or
// that is there but no ordinary file (a FIFO, a directory, a link to a device), is
// refused and left as it is, and so is the input.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/PathText.h"
#include "game/SampleGame.h"
#include "lbx/GamePicture.h"
#include "lbx/LbxArchive.h"
#include "lbx/PictureFiles.h"
#include "support/FileSystemTraits.h"
#include "support/PictureFixtures.h"
#include "support/RunVh.h"
#include "support/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// A conversion command: its good input, an input it fails on, and its arguments.
struct Command {
  const char* name;
  const char* goodInput;  // files the fixture makes
  const char* badInput;
  std::function<std::vector<std::string>(const std::string& in, const std::string& out)> args;
};

// Appended after the positional arguments. The palette is sought beside the input, where SetUp put
// it, so the path vh gets is the one the palette test passes as output.
std::vector<std::string> WithPalette(std::vector<std::string> args, const std::string& in) {
  args.push_back("--palette");
  args.push_back(PathToUtf8(PathFromUtf8(in).parent_path() / kPaletteFileName));
  return args;
}

// The file names must match those SetUp writes. The first field becomes the test's suffix and is
// compared in SetUp and in the palette test to single out a command.
const Command kCommands[] = {
    {"Map", "small.bmp", "deep.bmp",
     [](const std::string& in, const std::string& out) {
       return WithPalette({"map", in, out}, in);
     }},
    {"PictureToBmp", "small.lb", "cut.lb",
     [](const std::string& in, const std::string& out) {
       return WithPalette({"picture", "to-bmp", in, out}, in);
     }},
    {"PictureFromBmp", "small.bmp", "deep.bmp",
     [](const std::string& in, const std::string& out) {
       return WithPalette({"picture", "from-bmp", in, out}, in);
     }},
    {"PictureImport", "small.bmp", "cut.bmp",
     [](const std::string& in, const std::string& out) {
       return WithPalette({"picture", "import", in, out, "--small"}, in);
     }},
    {"LbxExtract", "RACES.LBX", "empty.lbx",
     [](const std::string& in, const std::string& out) {
       return std::vector<std::string>{"lbx", "extract", in, "32", out};
     }},
};

class ConversionOutputsTest : public testing::TestWithParam<Command> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so a member initializer may
  // read it.
  const Command& command = GetParam();
  test::TempDir dir;

  void SetUp() override {
#ifndef VH_PICTURE_IMPORT_BUILT
    // Compared through string_view because two const char* would compare as addresses, not as
    // text.
    if (command.name == std::string_view("PictureImport")) {
      GTEST_SKIP() << "vh-picture-import decodes pictures with Qt, which this build has not";
    }
#endif
    // The order matters: RACES.LBX comes from the sample game, the palette must be read before the
    // picture becomes a bitmap, and both cut files are made from those results.
    WriteSampleGame(dir.path());
    WriteSamplePaletteFile(dir / kPaletteFileName);
    const auto palette = LoadPaletteFile(dir / kPaletteFileName);
    const auto picture = ExtractLbxRecord(dir.Read("RACES.LBX"), 32);
    dir.Write("small.lb", picture);
    dir.Write("cut.lb", Bytes(picture.begin(), picture.begin() + 100));
    const auto bitmap = PictureToBitmap(picture, palette.raw);
    dir.Write("small.bmp", bitmap);
    dir.Write("cut.bmp", Bytes(bitmap.begin(), bitmap.begin() + 3000));
    // A whole bitmap, but with 24 bits a pixel: Map and PictureFromBmp must fail on its depth,
    // whereas the cut files fail on missing bytes.
    dir.Write("deep.bmp", test::MakeBitmap(test::PatternImage(76, 88), palette.game, {.bitCount = 24}));
    dir.Write("empty.lbx", {});
  }
  std::string In(const char* name) const { return PathToUtf8(dir / name); }
  test::VhResult Run(const char* input, const fs::path& out) const {
    return test::RunVh(command.args(In(input), PathToUtf8(out)), dir.path());
  }
};

TEST_P(ConversionOutputsTest, TheInputAsItsOwnOutputIsRefusedAndKept) {
  const auto before = dir.Read(command.goodInput);
  // The input by its own path and, where links work, by a link: comparing the two paths as text
  // would miss the second.
  std::vector<fs::path> outputs{dir / command.goodInput};
  if (test::SymbolicLinksWork()) {
    fs::create_symlink(dir / command.goodInput, dir / "link");
    outputs.push_back(dir / "link");
  }
  for (const auto& out : outputs) {
    const auto result = Run(command.goodInput, out);
    EXPECT_NE(result.status, 0) << PathToUtf8(out);
    // The message must give the output as the player wrote it, so for the link it names the link
    // and not the file behind it.
    EXPECT_NE(result.err.find("Error writing '" + PathToUtf8(out) + "': is the input itself"), std::string::npos)
        << result.err;
    EXPECT_EQ(dir.Read(command.goodInput), before);
  }
  // The skip comes after the loop, so the plain path has been checked even where links cannot be
  // made.
  if (!test::SymbolicLinksWork()) GTEST_SKIP() << "a link to the input: " << test::kNoSymbolicLinks;
  // Replacing the link with a new file would leave the input's bytes alone and pass the loop
  // above, so the link itself is checked too.
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
}

// Every input counts, the palette too: a palette written over would be a bitmap from then on.
TEST_P(ConversionOutputsTest, ThePaletteAsTheOutputIsRefusedAndKept) {
  if (command.name == std::string_view("LbxExtract")) GTEST_SKIP() << "lbx extract reads no palette";
  const auto palette = dir / kPaletteFileName;
  const auto before = test::ReadAll(palette);
  const auto result = Run(command.goodInput, palette);
  EXPECT_NE(result.status, 0);
  // The palette is named twice, once as the output and once as the input it collides with.
  EXPECT_NE(result.err.find("Error writing '" + PathToUtf8(palette) + "': is '" + PathToUtf8(palette) +
                            "', an input of the command"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(test::ReadAll(palette), before);
}

TEST_P(ConversionOutputsTest, AFailedConversionLeavesAnExistingOutput) {
  const auto out = dir.Write("notes.txt", Bytes{'k', 'e', 'e', 'p'});
  const auto input = dir.Read(command.badInput);
  EXPECT_NE(Run(command.badInput, out).status, 0);
  EXPECT_EQ(dir.Read("notes.txt"), (Bytes{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(dir.Read(command.badInput), input);
  // And a good one replaces it whole.
  ASSERT_EQ(Run(command.goodInput, out).status, 0);
  // This also shows that the first run failed for its input: a command that refused any existing
  // output would not get here.
  EXPECT_NE(dir.Read("notes.txt"), (Bytes{'k', 'e', 'e', 'p'}));
}

TEST_P(ConversionOutputsTest, AnOutputThatIsNoOrdinaryFileIsRefusedAndKept) {
  std::vector<const char*> names{"folder"};
  fs::create_directory(dir / "folder");
#ifndef _WIN32
  // Opening a FIFO for writing normally waits for a reader, so a command that opened its output
  // before looking at its type could hang here.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", dir / "device");
  names.insert(names.end(), {"fifo", "device"});
#endif
  for (const auto* name : names) {
    const auto result = Run(command.goodInput, dir / name);
    EXPECT_NE(result.status, 0) << name;
    // The text after the colon is left open, as the same check serves a folder, a FIFO and a
    // device.
    EXPECT_NE(result.err.find("Error writing '" + PathToUtf8(dir / name) + "': "), std::string::npos) << result.err;
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder") && fs::is_empty(dir / "folder"));
#ifdef _WIN32
  GTEST_SKIP() << "a FIFO and a link to a device: Windows has neither";
#else
  EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo);
  // is_symlink looks at the link itself, while the status call on the FIFO would follow one.
  EXPECT_TRUE(fs::is_symlink(dir / "device"));
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
#endif
}

// GoogleTest needs these suffixes to be unique and made of plain letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Commands, ConversionOutputsTest, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vh
