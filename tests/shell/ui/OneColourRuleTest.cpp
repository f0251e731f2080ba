// Under a dark colour scheme every window follows one rule: the program's own
// light grey with black text, message boxes, prompts, help and the tree editor
// as much as the main window and the designer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "base/ui/Colours.h"
#include "base/ui/TextPrompt.h"
#include "designer/ui/DesignerFixture.h"
#include "designer/ui/RaceDesignerWindow.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/MainWindow.h"
#include "techtree/DefaultTechTree.h"
#include "techtree/ui/TechTreeEditorWindow.h"

namespace vh::ui {
namespace {

// The most common colour of the window's picture: its background.
QRgb Background(QWidget& window) {
  window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  const auto picture = window.grab().toImage();
  std::map<QRgb, int> counts;
  for (int y = 0; y < picture.height(); y += 2) {
    for (int x = 0; x < picture.width(); x += 2) ++counts[picture.pixel(x, y) | 0xFF000000u];
  }
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

class OneColourRuleTest : public test::DesignerTest {
 protected:
  // A dark scheme as the platform gives it, then the program's start.
  OneColourRuleTest() : saved_(QApplication::palette()) {
    QApplication::setPalette(QPalette(QColor(53, 53, 53)));
    UseClassicColoursEverywhere();
  }
  ~OneColourRuleTest() override { QApplication::setPalette(saved_); }

  QPalette saved_;
};

TEST_F(OneColourRuleTest, EveryWindowIsLightGreyWithBlackText) {
  const auto tree = MakeDefaultTechTree();
  auto editorTree = tree;
  std::map<std::string, std::function<std::unique_ptr<QWidget>()>> windows = {
      {"main window", [&] { return std::make_unique<MainWindow>(session); }},
      {"designer", [&] { return std::make_unique<RaceDesignerWindow>(session.Designer(), ui, EditTechTree{}); }},
      {"message box",
       [] { return std::make_unique<QMessageBox>(QMessageBox::Warning, "Export Races", "Nothing was exported"); }},
      {"help", [] { return std::make_unique<HelpWindow>(); }},
      {"tree editor", [&] { return std::make_unique<TechTreeEditorWindow>(nullptr, ui, editorTree); }},
      {"prompt",
       [] { return std::make_unique<TextPrompt>(nullptr, "MOO2 Directory", "Where is the game?", "/games", true); }},
  };
  for (const auto& [what, make] : windows) {
    auto window = make();
    EXPECT_EQ(window->palette().color(QPalette::Window), kClassicGrey) << what;
    EXPECT_EQ(window->palette().color(QPalette::WindowText), QColor(0, 0, 0)) << what;
    EXPECT_EQ(window->palette().color(QPalette::ButtonText), QColor(0, 0, 0)) << what;
    const QColor background(Background(*window));
    EXPECT_GE(background.lightness(), 180) << what << ": " << background.name().toStdString();
  }
}

}  // namespace
}  // namespace vh::ui
