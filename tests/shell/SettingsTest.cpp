/*
 * Checks how Settings reads and writes its INI file, by comparing both the returned values and the
 * exact bytes left on disk. A read is not passive here: GetIniInt, GetIniString and Get may create
 * the file, add a missing key with its default or rewrite a value in its normal form, so many
 * tests look at the file after a read. The Put functions report a refused write by returning 0,
 * while Store and GetWhole throw SettingsError with a reason. SettingsTransaction holds changes
 * back until the outermost one ends. The fixture gives each test a fresh temporary folder.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/Bytes.h"
#include "base/PathText.h"
#include "base/Platform.h"
#include "shell/SettingKeys.h"
#include "shell/Settings.h"
#include "support/TempDir.h"

namespace vh {
namespace {

using namespace std::string_literals;

// Takes text rather than a char because a letter such as "é" is two bytes in UTF-8, which
// std::string(n, c) cannot repeat. Zero times gives an empty string.
std::string Repeated(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// A file the program makes has the platform's line ends: CR LF on Windows.
std::string Made(std::string_view lines) {
  std::string text;
  // Only the line feeds are replaced, so the input must use bare "\n"; a "\r\n" passed in would
  // get a second CR where the native ending is CR LF.
  for (const char c : lines) text += c == '\n' ? std::string(kNativeLineEnding) : std::string(1, c);
  return text;
}

class SettingsTest : public testing::Test {
 protected:
  // Must stay declared before settings, whose initializer uses dir to build its path; members are
  // initialized in declaration order.
  test::TempDir dir;
  // A folder that does not exist yet, as on a first start.
  Settings settings{dir / "varnex-holl" / "MOO2VxHl.ini"};

  // Writes the bytes exactly as given, with no change of line ends, and creates the missing parent
  // folder first. It goes past the settings object, so a read after it shows that the file's
  // present content is used.
  void WriteFile(std::string_view text) const {
    std::filesystem::create_directories(settings.path().parent_path());
    test::WriteAll(settings.path(), AsBytes(text));
  }
  // Returns the raw bytes, so line ends, a byte order mark and the encoding all take part in a
  // comparison.
  std::string FileText() const { return std::string(AsText(test::ReadAll(settings.path()))); }
};

TEST_F(SettingsTest, FirstReadCreatesTheFileWithTheDefault) {
  EXPECT_EQ(settings.GetIniInt("Main", "Installed", 0), 0);
  EXPECT_EQ(FileText(), Made("[Main]\nInstalled=0\n"));
  // A key in a new section adds a blank line before the section's header. An empty default is
  // stored as "Race5=", not left out.
  EXPECT_EQ(settings.GetIniString("Races", "Race5", ""), "");
  EXPECT_EQ(FileText(), Made("[Main]\nInstalled=0\n\n[Races]\nRace5=\n"));
}

TEST_F(SettingsTest, HasIniKeyTellsAKeyOfAnyValueAndWritesNothing) {
  EXPECT_FALSE(settings.HasIniKey("Main", "GameDir")) << "no file yet";
  EXPECT_FALSE(std::filesystem::exists(settings.path()));
  WriteFile("[Main]\nGameDir=\n[Options]\nNormalize=1\n");
  EXPECT_TRUE(settings.HasIniKey("Main", "GameDir"));
  EXPECT_TRUE(settings.HasIniKey("main", "gamedir"));
  // Normalize is in the file, but under [Options]: a key counts only within the section asked for.
  EXPECT_FALSE(settings.HasIniKey("Main", "Normalize"));
  EXPECT_FALSE(settings.HasIniKey("Races", "Race1"));
  EXPECT_EQ(FileText(), "[Main]\nGameDir=\n[Options]\nNormalize=1\n");
}

TEST_F(SettingsTest, ReadsIntegersAsThePlatformDoesAndWritesThemBack) {
  struct Case {
    const char* stored;
    std::int16_t expected;
    const char* writtenBack;
  };
  // A number ends at the first character that does not belong to it, so "12abc" gives 12, and "-
  // 3" gives 0 because the blank follows the sign directly. Text without a number is 0, not the
  // default; the default 9 is kept for the empty value.
  const Case cases[] = {
      {"1", 1, "1"},
      {"  42  ", 42, "42"},
      {"12abc", 12, "12"},
      {"abc", 0, "0"},
      {"-5", -5, "-5"},
      {"+7", 7, "7"},
      {"", 9, "9"},  // empty: the default
      {"32767", 32767, "32767"},
      {"-32768", -32768, "-32768"},
      {"007", 7, "7"},
      {"- 3", 0, "0"},
  };
  for (const auto& c : cases) {
    WriteFile(std::string("[Options]\nNormalize=") + c.stored + "\n");
    EXPECT_EQ(settings.GetIniInt("Options", "Normalize", 9), c.expected) << c.stored;
    // The expected text uses plain "\n" on each platform, since a file that already exists keeps
    // its own line ends.
    EXPECT_EQ(FileText(), std::string("[Options]\nNormalize=") + c.writtenBack + "\n") << c.stored;
  }
}

TEST_F(SettingsTest, AnIntegerOutside16BitsFailsAndChangesNothing) {
  // The first two lie one step outside the int16_t range of -32768 to 32767. The third has 20
  // digits and does not fit 64 bits either, so the range check must also hold when the conversion
  // itself overflows.
  for (const char* stored : {"32768", "-32769", "99999999999999999999"}) {
    const auto text = std::string("[Main]\nInstalled=") + stored + "\n";
    WriteFile(text);
    try {
      settings.GetIniInt("Main", "Installed", 0);
      // Records the failure without leaving the test, so the file is still compared and the
      // remaining values still run.
      ADD_FAILURE() << stored << " was accepted";
    } catch (const SettingsError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("MOO2VxHl.ini"), std::string::npos) << message;
      EXPECT_NE(message.find(stored), std::string::npos) << message;
      EXPECT_NE(message.find("Installed"), std::string::npos) << message;
    }
    EXPECT_EQ(FileText(), text);
  }
}

TEST_F(SettingsTest, PutIniIntWritesPlainDecimals) {
  // The first pass creates the file and the later ones replace the value in place, so it never
  // holds more than one Installed line.
  for (const std::int16_t value : {1, 0, -5, 32767}) {
    EXPECT_NE(settings.PutIniInt("Main", "Installed", value), 0);
    EXPECT_EQ(FileText(), Made("[Main]\nInstalled=" + std::to_string(value) + "\n"));
  }
}

TEST_F(SettingsTest, ReadsTextAsThePlatformDoesAndWritesItBack) {
  const std::string x254(254, 'x');
  // Each row gives the file before, the value the read returns and the file after that read. The
  // last two can differ: the 300 character value is returned as 254 characters while the file
  // keeps all 300. The limit counts characters, not bytes, so 254 times "é" comes back whole at
  // 508 bytes.
  const struct {
    const char* fault;
    std::string before;
    std::string expected;
    std::string after;
  } cases[] = {
      {"empty value: not the default", "[Races]\nRace1=\n", "", "[Races]\nRace1=\n"},
      {"names in another case, blanks around", "[RACES]\nrace1 = Alkari.rac \n", "Alkari.rac",
       "[RACES]\nrace1=Alkari.rac\n"},
      {"quoted", "[Races]\nRace1='/my games/a.rac'\n", "/my games/a.rac", "[Races]\nRace1=/my games/a.rac\n"},
      {"a NUL in the value", "[Races]\nRace1=Alk\0ari.rac\n"s, "Alk", "[Races]\nRace1=Alk\n"},
      // Written by an older version: not UTF-8, so Windows-1252; written back as UTF-8.
      {"Windows-1252 text", "[Races]\nRace1=Zo\xEB.rac\n", "Zoë.rac", "[Races]\nRace1=Zo\xC3\xAB.rac\n"},
      {"UTF-8 text", "[Races]\nRace1=/игры/Zoë.rac\n", "/игры/Zoë.rac", "[Races]\nRace1=/игры/Zoë.rac\n"},
      {"254 characters of two bytes each", "[Races]\nRace1=" + Repeated("é", 254) + "\n", Repeated("é", 254),
       "[Races]\nRace1=" + Repeated("é", 254) + "\n"},
      // Cut, it would name another file: the file keeps it whole.
      {"longer than 254", "[Races]\nRace1=" + std::string(300, 'x') + "\n", x254,
       "[Races]\nRace1=" + std::string(300, 'x') + "\n"},
  };
  for (const auto& c : cases) {
    WriteFile(c.before);
    // The fallback appears in no expected value: the key exists in each row, and even an empty
    // value counts as present.
    EXPECT_EQ(settings.GetIniString("Races", "Race1", "fallback.rac"), c.expected) << c.fault;
    EXPECT_EQ(FileText(), c.after) << c.fault;
  }
}

TEST_F(SettingsTest, AWriteKeepsTheSpellingOfTheNamesInTheFile) {
  // Names are matched without regard to case, so "main" and "GAMEDIR" find the existing line and
  // change only its value. Installed is new and joins the same [MAIN] instead of opening a second
  // section.
  WriteFile("[MAIN]\ngamedir=/games/moo2/\n");
  EXPECT_NE(settings.PutIniString("main", "GAMEDIR", "/other/"), 0);
  EXPECT_NE(settings.PutIniString("Main", "Installed", "1"), 0);
  EXPECT_EQ(FileText(), "[MAIN]\ngamedir=/other/\nInstalled=1\n");
}

TEST_F(SettingsTest, AFileEditedByHandKeepsEverythingElse) {
  const std::string before =
      "; Varnex Holl settings, edited by hand\r\n"
      "[Main]\r\n"
      "Installed=1\r\n"
      "GameDir=\"/home/me/.wine/drive_c/mps/orion2/\"\r\n"
      "\r\n"
      "[Mods]\r\n"
      "; keep me\r\n"
      "Colour=Blue\r\n"
      "\r\n"
      "[Races]\r\n"
      "Race1=Alkari.rac\r\n"
      "Race1=ignored, only the first counts\r\n"
      "\r\n"
      "[Main]\r\n"
      "Installed=7\r\n";
  WriteFile(before);
  // The quotes go, as the platform's reader drops them; the first [Main] is the one used.
  EXPECT_EQ(settings.GetIniString("Main", "GameDir", ""), "/home/me/.wine/drive_c/mps/orion2/");
  // Gives 1 from the first [Main], not 7 from the second one at the end of the file.
  EXPECT_EQ(settings.GetIniInt("Main", "Installed", 0), 1);
  EXPECT_EQ(settings.GetIniString("Races", "Race1", ""), "Alkari.rac");
  settings.PutIniString("Races", "Race2", "Bulrathi.rac");
  settings.PutIniInt("Options", "Normalize", 1);
  // Race2 lands after the last line of [Races] but before the blank line that ends it. [Options]
  // did not exist and is added at the end behind a blank line. The new lines take the file's CR
  // LF, whatever the platform.
  EXPECT_EQ(FileText(),
            "; Varnex Holl settings, edited by hand\r\n"
            "[Main]\r\n"
            "Installed=1\r\n"
            "GameDir=/home/me/.wine/drive_c/mps/orion2/\r\n"
            "\r\n"
            "[Mods]\r\n"
            "; keep me\r\n"
            "Colour=Blue\r\n"
            "\r\n"
            "[Races]\r\n"
            "Race1=Alkari.rac\r\n"
            "Race1=ignored, only the first counts\r\n"
            "Race2=Bulrathi.rac\r\n"
            "\r\n"
            "[Main]\r\n"
            "Installed=7\r\n"
            "\r\n"
            "[Options]\r\n"
            "Normalize=1\r\n");
}

// Neither the key above the first header nor the commented one is found, so the read falls back to
// 0 and adds a real Installed line inside [Main].
TEST_F(SettingsTest, KeysBeforeAnySectionAndCommentsDoNotCount) {
  WriteFile("Installed=1\n[Main]\n;Installed=1\n");
  EXPECT_EQ(settings.GetIniInt("Main", "Installed", 0), 0);
  EXPECT_EQ(FileText(), "Installed=1\n[Main]\n;Installed=1\nInstalled=0\n");
}

// Without the added break the new key would run on as "Installed=1GameDir=/g/" and change the old
// value.
TEST_F(SettingsTest, ALastLineWithoutLineBreakGetsOne) {
  WriteFile("[Main]\nInstalled=1");
  settings.PutIniString("Main", "GameDir", "/g/");
  EXPECT_EQ(FileText(), "[Main]\nInstalled=1\nGameDir=/g/\n");
}

TEST_F(SettingsTest, ALongDefaultIsCutTo254CharactersToo) {
  EXPECT_EQ(settings.GetIniString("Races", "Race2", std::string(300, 'x')), std::string(254, 'x'));
}

// The last path is 254 two-byte letters, 508 bytes, and is accepted because the limit counts
// characters.
TEST_F(SettingsTest, StoresPathsOfAnyLanguageAsUtf8) {
  const std::string paths[] = {"Caf\xC3\xA9.rac", "/home/игрок/Игры/MOO2/", "/home/παίκτης/Παιχνίδια/",
                               "/home/玩家/游戏/银河霸主2/", Repeated("ж", 254)};
  for (const auto& path : paths) {
    settings.Store("Main", "GameDir", path);
    EXPECT_EQ(FileText(), Made("[Main]\nGameDir=" + path + "\n"));
    EXPECT_EQ(settings.GetIniString("Main", "GameDir", ""), path);
  }
}

// GetIniString would cut such a value without a word, and a cut directory names another place.
// GetWhole throws instead: 255 characters are refused, 254 are returned in full, and the file is
// left as it was.
TEST_F(SettingsTest, AWholeValueIsRefusedWhenItIsLongerThanTheReadLimit) {
  WriteFile("[Main]\nGameDir=" + Repeated("ж", 255) + "\n");
  try {
    settings.GetWhole(setting::kGameDir);
    ADD_FAILURE() << "a cut directory taken";
  } catch (const SettingsError& error) {
    EXPECT_NE(std::string(error.what()).find("is 255 characters long, and a setting holds at most 254"),
              std::string::npos)
        << error.what();
  }
  EXPECT_EQ(FileText(), "[Main]\nGameDir=" + Repeated("ж", 255) + "\n");
  WriteFile("[Main]\nGameDir=" + Repeated("ж", 254) + "\n");
  EXPECT_EQ(settings.GetWhole(setting::kGameDir), Repeated("ж", 254));
}

// The mark's three bytes stand before "[Main]" on the first line; taken as part of that line, they
// would hide the section.
TEST_F(SettingsTest, AByteOrderMarkIsSkippedOnReadingAndKeptOnWriting) {
  WriteFile("\xEF\xBB\xBF[Main]\nInstalled=1\n");
  EXPECT_EQ(settings.GetIniInt("Main", "Installed", 0), 1);
  settings.Store("Main", "GameDir", "/g/");
  EXPECT_EQ(FileText(), "\xEF\xBB\xBF[Main]\nInstalled=1\nGameDir=/g/\n");
}

TEST_F(SettingsTest, AValueThatCannotBeStoredIsRefused) {
  const std::string before = "[Races]\nRace1=Alkari.rac\n";
  WriteFile(before);
  const struct {
    std::string key;
    std::string value;
    std::string why;
  } refused[] = {
      {"Race2", Repeated("x", 255), "is 255 characters long, and a setting holds at most 254"},  // read back cut
      {"Race2", "\xFF.rac", "is not UTF-8 text"},
      {"Race2", "a.rac\n[Main]\nInstalled=0", "holds a line break"},  // would add lines of its own
      {"", "a.rac", "the key is empty"},
      {"Race=2", "a.rac", "the key holds a line break, a NUL or a character that ends a name"},
  };
  for (const auto& c : refused) {
    // Both ways of writing must refuse the same values. This one only tells by its 0 that nothing
    // was stored; Store below also gives the reason.
    EXPECT_EQ(settings.PutIniString("Races", c.key, c.value), 0) << c.key;
    try {
      settings.Store("Races", c.key, c.value);
      ADD_FAILURE() << c.key << " stored";
    } catch (const SettingsError& error) {
      EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos) << error.what();
      // The message repeats the entry as it was passed in, so for the empty key it holds "=a.rac".
      EXPECT_NE(std::string(error.what()).find(c.key + "=" + c.value), std::string::npos) << error.what();
    }
    EXPECT_EQ(FileText(), before) << c.key;
  }
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverReplaced) {
  // Far too large to be a settings file: read as missing, and left alone.
  const std::string huge = "[Main]\nInstalled=1\n" + std::string((1u << 20) + 1, ';');
  WriteFile(huge);
  // The file does hold Installed=1 in readable form, so the 0 shows that the default was used and
  // the content was not.
  EXPECT_EQ(settings.GetIniInt("Main", "Installed", 0), 0);
  EXPECT_EQ(settings.PutIniInt("Main", "Installed", 1), 0);
  EXPECT_THROW(settings.Store(setting::kInstalled, 1), SettingsError) << "a store that cannot be done is told";
  EXPECT_EQ(FileText(), huge);
}

TEST_F(SettingsTest, ASettingsPathThatIsAFolderGivesDefaults) {
  std::filesystem::create_directories(settings.path());
  EXPECT_EQ(settings.GetIniString("Main", "GameDir", "/g/"), "/g/");
  EXPECT_EQ(settings.PutIniString("Main", "GameDir", "/g/"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(settings.path()));
}

// Reads inside a transaction see the pending values, while the file stays unchanged until the
// outermost commit.
TEST_F(SettingsTest, ATransactionWritesTheFileOnceAtItsEnd) {
  const auto before = Made("[Races]\nRace1=Alkari.rac\n");
  WriteFile(before);
  {
    SettingsTransaction transaction(settings);
    // setting::Race counts from zero, so Race(1) is the key "Race2" in the file.
    settings.Store(setting::Race(1), "Bulrathi.rac");
    EXPECT_EQ(settings.Get(setting::kNormalize), 1);  // a read that stores its default
    EXPECT_EQ(settings.Get(setting::Race(1)), "Bulrathi.rac") << "reads see what was stored";
    EXPECT_EQ(FileText(), before) << "nothing written yet";
    {
      SettingsTransaction inner(settings);
      settings.Store(setting::kInstalled, 1);
      // An inner commit only hands its changes to the enclosing transaction; the file must still
      // be the old one after it.
      inner.Commit();
    }
    EXPECT_EQ(FileText(), before) << "the outermost transaction writes";
    transaction.Commit();
  }
  // New sections appear in the order of their first use: the default stored by reading Normalize
  // brings [Options] before [Main].
  EXPECT_EQ(FileText(), Made("[Races]\nRace1=Alkari.rac\nRace2=Bulrathi.rac\n\n[Options]\nNormalize=1\n\n[Main]\n"
                             "Installed=1\n"));
}

// Has stores no default, so the commit finds nothing to write and does not create a file.
TEST_F(SettingsTest, ATransactionWithoutChangesWritesNothing) {
  {
    SettingsTransaction transaction(settings);
    EXPECT_FALSE(settings.Has(setting::kGameDir));
    transaction.Commit();
  }
  EXPECT_FALSE(std::filesystem::exists(settings.path()));
}

TEST_F(SettingsTest, AStoreInATransactionIsRefusedAsWithoutOne) {
  const std::string before = "[Races]\nRace1=Alkari.rac\n";
  WriteFile(before);
  SettingsTransaction transaction(settings);
  // The refusal comes at the store, not at the commit, and leaves no trace: the commit below
  // succeeds and the file keeps its text.
  EXPECT_THROW(settings.Store(setting::Race(1), Repeated("x", 255)), SettingsError);
  EXPECT_EQ(settings.Get(setting::Race(0)), "Alkari.rac");
  transaction.Commit();
  EXPECT_EQ(FileText(), before);
}

TEST_F(SettingsTest, AStoreInATransactionOverAFileThatCannotBeReadIsRefused) {
  const std::string huge = "[Main]\nInstalled=1\n" + std::string((1u << 20) + 1, ';');
  WriteFile(huge);
  SettingsTransaction transaction(settings);
  // Reading is still allowed and gives the default, but a store throws at once. The commit then
  // has nothing to write and must not throw.
  EXPECT_EQ(settings.Get(setting::kInstalled), 0);
  EXPECT_THROW(settings.Store(setting::kInstalled, 1), SettingsError);
  transaction.Commit();
  EXPECT_EQ(FileText(), huge);
}

// No Commit is called: the transaction's destructor writes the pending store while the exception
// unwinds, before the handler is entered.
TEST_F(SettingsTest, ATransactionLeftByAnExceptionKeepsWhatWasStored) {
  WriteFile("");
  try {
    SettingsTransaction transaction(settings);
    settings.Store(setting::kInstalled, 1);
    throw std::runtime_error("the command failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(FileText(), Made("[Main]\nInstalled=1\n"));
}

TEST_F(SettingsTest, ACommitThatCannotWriteNamesTheKeysAndTheFile) {
  WriteFile("");
  SettingsTransaction transaction(settings);
  settings.Store(setting::Race(0), "Alkari.rac");
  settings.Store(setting::kInstalled, 1);
  // The file is replaced by a folder of the same name before the end of the command.
  std::filesystem::remove(settings.path());
  // The inner folder makes the path a non-empty directory, which a plain remove cannot clear away.
  std::filesystem::create_directories(settings.path() / "in the way");
  try {
    transaction.Commit();
    ADD_FAILURE() << "committed";
  } catch (const SettingsError& error) {
    const std::string text = error.what();
    // The keys are named in the order they were stored, separated by commas, so the user can tell
    // which changes were lost.
    EXPECT_NE(text.find("Race1, Installed"), std::string::npos) << text;
    EXPECT_NE(text.find(Quoted(settings.path())), std::string::npos) << text;
  }
}

// TrimAtNull changes its argument and returns the new length: "ab\0cd" becomes "ab" and gives 2.
// The "s" suffix on the literals matters, because a plain literal would already end at its first
// NUL.
TEST(TrimAtNullTest, CutsAtTheFirstNul) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"abc", "abc"}, {"ab\0cd"s, "ab"}, {"\0abc"s, ""}, {std::string(4, '\0'), ""},
  };
  for (const auto& [text, expected] : cases) {
    auto trimmed = text;
    EXPECT_EQ(TrimAtNull(trimmed), static_cast<std::int16_t>(expected.size()));
    EXPECT_EQ(trimmed, expected);
  }
}

}  // namespace
}  // namespace vh
