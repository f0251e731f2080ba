// Every message box and dialog belongs to the window that opened it, so that its
// window stays on top: a dialog raises its owner (on Windows above the program's
// other windows), and the main window must not jump above the open designer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "base/ui/Controls.h"
#include "base/ui/QtUserInterface.h"
#include "designer/ui/PictureImporter.h"
#include "designer/ui/RaceDesignerWindow.h"
#include "game/SampleGame.h"
#include "lbx/Palette.h"
#include "shell/Session.h"
#include "shell/ui/MainWindow.h"
#include "support/TempDir.h"
#include "support/ui/WhenModal.h"
#include "techtree/DefaultTechTree.h"
#include "techtree/ui/TechTreeEditorWindow.h"

namespace vh::ui {
namespace {

using test::WhenModal;

struct DialogOwnersTest : testing::Test {
  test::TempDir dir;
  QtUserInterface desktop;
  Session session{desktop, dir.path(), dir / "MOO2VxHl.ini"};

  DialogOwnersTest() {
    session.defaultTree = MakeDefaultTechTree();
    const auto palette = SamplePalette();
    session.palettes = {palette, ToGamePalette(palette)};
  }

  // The window that a warning shown now belongs to.
  QWidget* OwnerOfAWarning() {
    QWidget* owner = nullptr;
    WhenModal<QMessageBox>([&](QMessageBox& box) {
      owner = box.parentWidget();
      box.accept();
    });
    desktop.Warn("Owner", "Whose message is this?");
    return owner;
  }
};

// The designer's own question, and the tree editor it opens for a race's own
// tree, come up over the designer, not over the main window below it.
TEST_F(DialogOwnersTest, TheDesignersDialogsBelongToTheDesigner) {
  MainWindow window(session);
  desktop.SetParent(&window);
  window.show();
  QWidget* editorOwner = nullptr;
  QWidget* questionOwner = nullptr;
  WhenModal<RaceDesignerWindow>([&](RaceDesignerWindow& designer) {
    WhenModal<TechTreeEditorWindow>([&](TechTreeEditorWindow& editor) {
      editorOwner = editor.parentWidget();
      editor.findChild<QPushButton*>("CancelCmd")->click();
    });
    auto* custom = designer.findChild<QAbstractButton*>(IndexedName("TechOpt", 1));
    QTest::mouseClick(custom, Qt::LeftButton, {}, QPoint(6, custom->height() / 2));
    WhenModal<QMessageBox>([&](QMessageBox& box) {  // "Save Race?": no
      questionOwner = box.parentWidget();
      box.button(QMessageBox::No)->click();
    });
    designer.findChild<QPushButton*>("CloseCmd")->click();
    EXPECT_EQ(editorOwner, &designer);
    EXPECT_EQ(questionOwner, &designer);
  });
  // The slots name no race files: the main window reads them again once the designer closes.
  QTimer slotWarnings;
  QObject::connect(&slotWarnings, &QTimer::timeout, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box != nullptr && box->windowTitle() == "Read Race") box->accept();
  });
  slotWarnings.start(5);
  window.findChild<QPushButton*>("DesignCmd")->click();
  slotWarnings.stop();
  EXPECT_NE(editorOwner, nullptr) << "the tree editor opened";
  EXPECT_NE(questionOwner, nullptr) << "the designer asked";
  EXPECT_EQ(OwnerOfAWarning(), &window) << "the main window's own again once the designer is closed";
}

// Each window owns the dialogs while it is open, the one under it again once it has closed.
TEST_F(DialogOwnersTest, EachWindowOwnsTheDialogsWhileItIsOpen) {
  QWidget main;
  desktop.SetParent(&main);
  {
    RaceDesignerWindow designer(
        session.Designer(), desktop, [](TechTreeBlock&) {}, &main);
    EXPECT_EQ(OwnerOfAWarning(), &designer);
    {
      PictureImporter importer(session.ws, session.designerRace, session.palettes.game, &designer);
      EXPECT_EQ(OwnerOfAWarning(), &importer);
    }
    EXPECT_EQ(OwnerOfAWarning(), &designer);
    {
      TechTreeEditorWindow editor(&designer, desktop, session.editorTree);
      EXPECT_EQ(OwnerOfAWarning(), &editor);
    }
    EXPECT_EQ(OwnerOfAWarning(), &designer);
  }
  EXPECT_EQ(OwnerOfAWarning(), &main);
}

}  // namespace
}  // namespace vh::ui
