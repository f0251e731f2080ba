/*
 * Renders the manual page from the program's own command definitions and checks its roff source.
 * The fixture fills a parser, has the page written from it and keeps the text. One helper cuts out
 * a single command's part, and a recursive walk over the same parser looks there for each argument
 * and option except help. The other tests search for fixed lines of the page, and a table covers
 * the escaping.
 */
#include "cli/docs/ManPage.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace vh::cli {
namespace {

class ManPageTest : public testing::Test {
 protected:
  // The text of the page from the heading of a command to the next heading.
  std::string Section(const std::string& command) const {
    const auto heading = ".SS \"" + RoffText(command) + "\"\n";
    const auto start = page.find(heading);
    if (start == std::string::npos) return {};
    // After the last command find gives npos; substr then limits the huge count to what is left,
    // so that section runs to the end of the page.
    return page.substr(start, page.find(".SS", start + heading.size()) - start);
  }

  // Every command below parent, each with the name of its arguments and options
  // in its own section; read from the parser directly, not as the page's writer reads it.
  void ExpectCommandsBelow(const CLI::App& parent, const std::string& parentName) {
    // With an empty filter CLI11 returns all subcommands; without an argument it would return just
    // the parsed ones, and nothing is parsed here.
    for (const auto* command : parent.get_subcommands(std::function<bool(const CLI::App*)>{})) {
      const auto name = parentName + " " + command->get_name();
      const auto section = Section(name);
      ASSERT_FALSE(section.empty()) << name << " has no section";
      for (const auto* option : command->get_options()) {
        if (option == command->get_help_ptr()) continue;
        const auto shown = option->get_positional() ? option->get_name(true) : "--" + option->get_lnames().at(0);
        EXPECT_NE(section.find(RoffText(shown)), std::string::npos) << name << " lacks " << shown;
      }
      ExpectCommandsBelow(*command, name);
    }
  }

  // The order of the members matters: context takes ui, and the initializer of page uses both app
  // and context, so page has to come last.
  TerminalUserInterface ui{std::cerr};
  CliContext context{{}, {}, std::cout, ui};
  CLI::App app;
  std::string page = [this] {
    DefineCommandLine(app, context);
    return ManPage(app, "1.25", "2026-12-21");
  }();
};

TEST_F(ManPageTest, HasEveryCommandWithItsArgumentsAndOptions) {
  ExpectCommandsBelow(app, "vh");
  EXPECT_NE(Section("vh lbx extract").find("Write record N to a file of its own."), std::string::npos);
}

TEST_F(ManPageTest, NamesTheKeysTheRacesAreSortedBy) {
  EXPECT_NE(Section("vh races")
                .find("sorted by: portrait, name, homeworld, summary, score, personality, objective, "
                      "file, folder"),
            std::string::npos)
      << Section("vh races");
}

TEST_F(ManPageTest, HasTheVersionTheOptionsOfVhAndTheExitStatus) {
  // Searching backwards from position 0 can match at 0 alone, which makes this a test for the
  // beginning of the page.
  EXPECT_EQ(page.rfind(".\\\"", 0), 0u) << "a comment first";
  EXPECT_NE(page.find(".TH VH 1 2026-12-21 \"Varnex Holl 1.25\""), std::string::npos);
  EXPECT_NE(page.find("\\fB\\-\\-version\\fR\nPrint the program's version and exit."), std::string::npos);
  EXPECT_NE(page.find(".SH \"EXIT STATUS\""), std::string::npos);
}

TEST(RoffTextTest, EscapesWhatRoffWouldTakeOtherwise) {
  // A dot or quote is escaped just where it begins a line, as in "a\n.b". Other characters go by
  // code point: the UTF-8 bytes C3 97 are U+00D7, and FF, which UTF-8 never contains, becomes
  // U+FFFD.
  const struct {
    const char* text;
    const char* roff;
  } cases[] = {
      {"--small", "\\-\\-small"},    {"C:\\MPS", "C:\\eMPS"}, {".rac files", "\\&.rac files"},
      {"'quoted'", "\\&'quoted'"},   {"a\n.b", "a\n\\&.b"},   {"76 \xC3\x97 88", "76 \\[u00D7] 88"},
      {"\xE2\x80\x94", "\\[u2014]"}, {"\xFF", "\\[uFFFD]"},
  };
  for (const auto& c : cases) EXPECT_EQ(RoffText(c.text), c.roff) << c.text;
}

}  // namespace
}  // namespace vh::cli
