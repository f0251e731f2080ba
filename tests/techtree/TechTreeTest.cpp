/*
 * Pins down the technology names, the default tree's file and the editor that moves technologies
 * on and off a tree. In the file tests LoadDefaultTechTree makes, reads or rejects default.tec in
 * a fresh directory and reports trouble through the scripted user interface. The editor tests need
 * no window: they select rows, run the remove or add command and take the result from OkCmd. Where
 * a certain technology is meant, its row is looked up by name just before use, since moves shift
 * the rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "base/AsciiCase.h"
#include "base/FixedText.h"
#include "base/PathText.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "techtree/DefaultTechTree.h"
#include "techtree/TechNames.h"
#include "techtree/TechTreeEditor.h"

namespace vh {
namespace {

std::vector<std::string> Names(const std::vector<TechListEntry>& list) {
  std::vector<std::string> names;
  for (const auto& entry : list) names.emplace_back(entry.name());
  return names;
}

bool Listed(const std::vector<TechListEntry>& list, std::string_view name) {
  return std::any_of(list.begin(), list.end(), [&](const TechListEntry& e) { return e.name() == name; });
}

// The row of the named entry; the test fails when it is not listed.
std::size_t RowOf(const std::vector<TechListEntry>& list, std::string_view name) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const TechListEntry& e) { return e.name() == name; });
  // A miss is recorded but does not stop the test; the result is then list.size(), one past the
  // last row.
  EXPECT_NE(it, list.end()) << name;
  return static_cast<std::size_t>(it - list.begin());
}

TEST(TechNamesTest, HoldsTheGamesTechnologiesByNumber) {
  std::set<std::string_view> distinct;
  for (std::size_t t = 0; t < kTechCount; ++t) {
    EXPECT_FALSE(TechNames[t].empty()) << t;
    distinct.insert(TechNames[t]);
  }
  EXPECT_EQ(distinct.size(), kTechCount);
  EXPECT_TRUE(TechNames[212].empty());
  const std::pair<std::size_t, std::string_view> samples[] = {
      {0, "No Tech"},          {16, "Planet Construction"}, {56, "Reinforced Hull"},
      {89, "Megafluxers"},     {103, "Marrine Barracks"},   {133, "Ground Batteries"},
      {203, "Zortrium Armor"}, {204, "Hyper-Biology"},      {211, "Hyper-Sociology"},
  };
  for (const auto& [t, name] : samples) {
    EXPECT_EQ(TechNames[t], name);
    EXPECT_EQ(TechNumber(name), t);
  }
  EXPECT_EQ(TechNumber("marrine barracks"), std::nullopt);  // compared exactly
  // Entry 212 has an empty name, yet an empty text must not find it.
  EXPECT_EQ(TechNumber(""), std::nullopt);
}

// The 293 bytes of a tree, spelled out without EncodeTechTree: 17 characters and 63 spaces of
// comment, then a status for each number: 4 for technology 0, 1 for 1 to 203, 4 for 204 to 211,
// and 0 for number 212, which has no technology.
Bytes ExpectedDefaultTreeFile() {
  const std::string comment = "Default Tech Tree" + std::string(63, ' ');
  Bytes bytes(comment.begin(), comment.end());
  bytes.push_back(4);
  bytes.insert(bytes.end(), 203, 1);
  bytes.insert(bytes.end(), 8, 4);
  bytes.push_back(0);
  return bytes;
}

class DefaultTechTreeTest : public testing::Test {
 protected:
  test::TempDir dir;
  test::ScriptedUserInterface ui;
  // Declared last because it is built from dir and ui; both its paths are the test's own
  // directory.
  Workspace ws{ui, dir.path(), dir.path()};
};

TEST_F(DefaultTechTreeTest, AFirstStartCreatesTheDefaultTreeByteForByte) {
  const auto tree = LoadDefaultTechTree(ws).tree;
  EXPECT_EQ(dir.Read("default.tec"), ExpectedDefaultTreeFile());
  EXPECT_EQ(EncodeTechTree(tree), ExpectedDefaultTreeFile());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DefaultTechTreeTest, AnExistingFileIsReadAndLeftAsItIs) {
  auto bytes = ExpectedDefaultTreeFile();
  bytes[0] = 'M';
  // Statuses follow the 80-byte comment, so status n sits at offset 80 + n; 292, the last byte of
  // a tree, is status 212.
  bytes[80 + 7] = 2;
  bytes[80 + 212] = 9;
  bytes.push_back(0xEE);  // beyond the tree: not read, not removed
  dir.Write("default.tec", bytes);
  const auto tree = LoadDefaultTechTree(ws).tree;
  EXPECT_EQ(tree.Comment[0], 'M');
  EXPECT_EQ(tree.Status[7], 2);
  EXPECT_EQ(tree.Status[212], 9);
  EXPECT_EQ(dir.Read("default.tec"), bytes);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DefaultTechTreeTest, AShortFileIsReportedAndKept) {
  // 100 bytes hold the comment and 20 statuses, short of the 293 needed. Nothing of them is used:
  // the result is the built-in tree.
  const Bytes shortFile(100, 1);
  dir.Write("default.tec", shortFile);
  const auto loaded = LoadDefaultTechTree(ws);
  EXPECT_FALSE(loaded.fromFile);
  EXPECT_EQ(loaded.tree, MakeDefaultTechTree());
  const auto warnings = ui.Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].title, "Load Tech Tree");
  const auto& text = warnings[0].text;
  EXPECT_NE(text.find(Quoted(dir / "default.tec")), std::string::npos) << text;
  EXPECT_NE(text.find("100 bytes"), std::string::npos) << text;
  EXPECT_EQ(dir.Read("default.tec"), shortFile);
}

TEST_F(DefaultTechTreeTest, AFileThatCannotBeWrittenIsReportedAndTheTreeKept) {
  std::filesystem::create_directory(dir / "default.tec");  // a folder where the file should be
  const auto tree = LoadDefaultTechTree(ws).tree;
  EXPECT_EQ(tree, MakeDefaultTechTree());
  const auto warnings = ui.Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  // The only warning is the save's, so a folder in the file's place is not reported as a failed
  // load.
  EXPECT_EQ(warnings[0].title, "Save Tech Tree");
  EXPECT_NE(warnings[0].text.find("default.tec'"), std::string::npos);
}

TEST_F(DefaultTechTreeTest, ModifyTreeSavesAfterOk) {
  auto defaultTree = LoadDefaultTechTree(ws).tree;
  ModifyDefaultTree(ws, defaultTree, [&](TechTreeBlock& editorTree) {
    TechTreeEditor editor(editorTree);
    editor.Select(TechList::On, RowOf(editor.OnList(), "Death Ray"));
    editor.RemoveCmd(ui);
    EXPECT_TRUE(editor.SetComment("No death rays"));
    // Handing OkCmd's tree back through editorTree is what makes this an OK; the edits live in the
    // editor until then.
    editorTree = editor.OkCmd();
  });
  EXPECT_EQ(defaultTree.Status[*TechNumber("Death Ray")], kTechOffTree);
  EXPECT_EQ(PaddedTextToString(defaultTree.Comment), "No death rays");
  EXPECT_EQ(dir.Read("default.tec"), EncodeTechTree(defaultTree));
}

TEST_F(DefaultTechTreeTest, ModifyTreeRewritesTheFileAfterCancelToo) {
  auto defaultTree = LoadDefaultTechTree(ws).tree;
  // With the file deleted first, finding it again below proves that it was written although the
  // callback handed nothing back.
  std::filesystem::remove(dir / "default.tec");
  ModifyDefaultTree(ws, defaultTree, [&](TechTreeBlock& editorTree) {
    TechTreeEditor editor(editorTree);
    editor.Select(TechList::On, 0);
    editor.RemoveCmd(ui);
    EXPECT_TRUE(editor.SetComment("never kept"));
    // Cancel: the window closes without OK.
  });
  EXPECT_EQ(defaultTree, MakeDefaultTechTree());
  EXPECT_EQ(dir.Read("default.tec"), ExpectedDefaultTreeFile());
}

TEST(TechTreeEditorTest, ListsTheDefaultTreeWithoutItsFixedTechnologies) {
  const TechTreeEditor editor(MakeDefaultTechTree());
  // 212 technologies less the nine with the fixed status (0 and 204 to 211).
  EXPECT_EQ(editor.OnList().size(), 203u);
  EXPECT_TRUE(editor.OffList().empty());
  for (const auto* fixed : {"No Tech", "Hyper-Biology", "Hyper-Sociology", "Hyper-Computers"}) {
    EXPECT_FALSE(Listed(editor.OnList(), fixed)) << fixed;
  }
  // These names also begin with "Hyper" but are ordinary technologies: the status decides what is
  // listed, not the name.
  EXPECT_TRUE(Listed(editor.OnList(), "Hyper-X Capacitors"));
  EXPECT_TRUE(Listed(editor.OnList(), "Hyper Drive"));
  const auto names = Names(editor.OnList());
  EXPECT_EQ(names.front(), "Achilles Targeting Unit");
  EXPECT_EQ(names.back(), "Zortrium Armor");
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                             [](const std::string& a, const std::string& b) { return LessIgnoringCase(a, b); }));
  EXPECT_EQ(editor.Comment(), "Default Tech Tree" + std::string(63, ' '));
}

TEST(TechTreeEditorTest, MovesEverySelectedEntryToItsAlphabeticalPlace) {
  test::ScriptedUserInterface ui;
  TechTreeEditor editor(MakeDefaultTechTree());
  // Selecting leaves the rows in place, so the selections add up until RemoveCmd moves them
  // together. Choosing them in reverse order shows that the result is sorted, not merely appended.
  for (const auto* name : {"Zortrium Armor", "Death Ray", "Autolab"}) {
    editor.Select(TechList::On, RowOf(editor.OnList(), name));
  }
  editor.RemoveCmd(ui);
  EXPECT_EQ(Names(editor.OffList()), (std::vector<std::string>{"Autolab", "Death Ray", "Zortrium Armor"}));
  EXPECT_EQ(editor.OnList().size(), 200u);
  EXPECT_FALSE(Listed(editor.OnList(), "Death Ray"));

  editor.Select(TechList::Off, RowOf(editor.OffList(), "Zortrium Armor"));
  editor.Select(TechList::Off, RowOf(editor.OffList(), "Autolab"));
  editor.AddCmd(ui);
  EXPECT_EQ(Names(editor.OffList()), (std::vector<std::string>{"Death Ray"}));
  EXPECT_EQ(editor.OnList().front().name(), "Achilles Targeting Unit");
  // A moved entry arrives unselected; otherwise the next RemoveCmd would take it along.
  EXPECT_EQ(editor.OnList()[RowOf(editor.OnList(), "Autolab")].selected, false);
  EXPECT_EQ(editor.OnList().back().name(), "Zortrium Armor");
  EXPECT_EQ(ui.beeps, 0);
}

TEST(TechTreeEditorTest, AnEmptyListBeepsAndNothingSelectedMovesNothing) {
  test::ScriptedUserInterface ui;
  TechTreeEditor editor(MakeDefaultTechTree());
  editor.AddCmd(ui);  // "Off the Tree" is empty
  EXPECT_EQ(ui.beeps, 1);
  // Only an empty source list beeps; a filled one without a selection stays silent, so the count
  // remains 1.
  editor.RemoveCmd(ui);  // nothing selected
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(editor.OnList().size(), 203u);
  editor.Select(TechList::On, 5000);  // past the end: ignored
  TechTreeBlock allOff = MakeDefaultTechTree();
  // This overwrites the fixed statuses too, so all 212 technologies are listed, "No Tech"
  // included; status 212 has no technology to list.
  allOff.Status.fill(kTechOffTree);
  TechTreeEditor offOnly(allOff);
  offOnly.RemoveCmd(ui);
  EXPECT_EQ(ui.beeps, 2);
  EXPECT_EQ(offOnly.OffList().size(), kTechCount);
}

TEST(TechTreeEditorTest, OkStoresTheCommentCutOrPaddedTo80) {
  // Lengths count stored bytes, one for each character: "Pacifists" takes 9 and gets 71 spaces,
  // while "Zoë" is four bytes as UTF-8 but three when stored, so 77 spaces follow. Text that is
  // too long is cut, not refused.
  const std::pair<std::string, std::string> cases[] = {
      {"", std::string(80, ' ')},
      {"Pacifists", "Pacifists" + std::string(71, ' ')},
      {std::string(100, 'c'), std::string(80, 'c')},
      {"Zoë", "Zo\xEB" + std::string(77, ' ')},
  };
  for (const auto& [typed, stored] : cases) {
    TechTreeEditor editor(MakeDefaultTechTree());
    ASSERT_TRUE(editor.SetComment(typed));
    const auto tree = editor.OkCmd();
    EXPECT_EQ(std::string(tree.Comment.begin(), tree.Comment.end()), stored) << typed;
  }
  TechTreeEditor editor(MakeDefaultTechTree());
  // A character that the stored text cannot hold makes SetComment refuse, and the earlier comment
  // stays.
  EXPECT_FALSE(editor.SetComment("Ж"));
  EXPECT_EQ(editor.Comment(), "Default Tech Tree" + std::string(63, ' '));
}

TEST(TechTreeEditorTest, OkLeavesUnlistedStatusesAndByte212Alone) {
  test::ScriptedUserInterface ui;
  auto tree = MakeDefaultTechTree();
  // Status 2 means neither on nor off the tree, so Death Ray is in neither list and the commands
  // cannot reach it.
  tree.Status[*TechNumber("Death Ray")] = 2;
  tree.Status[*TechNumber("Autolab")] = 0;
  tree.Status[212] = 7;
  tree.Comment[79] = 0x81;  // a byte without a character of its own survives unchanged
  EXPECT_EQ(TechTreeEditor(tree).OkCmd(), tree);
  // Each round moves an entry off and one back on, then opens the stored tree in a new editor, so
  // damage to the unlisted bytes would carry over into the checks below.
  for (int edit = 0; edit < 3; ++edit) {
    TechTreeEditor editor(tree);
    EXPECT_FALSE(Listed(editor.OnList(), "Death Ray"));
    EXPECT_FALSE(Listed(editor.OffList(), "Death Ray"));
    editor.Select(TechList::On, 0);
    editor.RemoveCmd(ui);
    editor.Select(TechList::Off, 0);
    editor.AddCmd(ui);
    tree = editor.OkCmd();
  }
  EXPECT_EQ(tree.Status[*TechNumber("Death Ray")], 2);
  EXPECT_EQ(tree.Status[212], 7);
  EXPECT_EQ(tree.Status[0], kTechFixed);
  EXPECT_EQ(tree.Comment[79], 0x81);
}

}  // namespace
}  // namespace vh
