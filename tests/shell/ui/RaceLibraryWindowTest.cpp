/*
 * Drives the race library window through its real widgets, over race files written to a temporary
 * directory, and checks what reaches the list, the main window's slots and the settings. The
 * fixture writes three readable races and one damaged file into two folders before it builds the
 * main window. A test that needs the library opens it from there and waits for its scan, since
 * rows and counts hold only once the files are read. Files put in place before opening are found
 * by the first scan; later ones need another wait or a polled check. Slot numbers count from 0
 * throughout.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "base/FixedText.h"
#include "base/PathText.h"
#include "base/ui/QtUserInterface.h"
#include "race/RaceFile.h"
#include "shell/RaceLibrary.h"
#include "shell/Session.h"
#include "shell/SettingKeys.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/RaceLibraryWindow.h"
#include "support/PictureFixtures.h"
#include "support/RaceFixtures.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "support/ui/Child.h"
#include "techtree/DefaultTechTree.h"

namespace vh::ui {
namespace {

using test::Child;

// Long enough for any machine to read a few race files; the wait ends as soon as they are read.
constexpr int kScanWaitMs = 20000;

// Builds a race whose score and summary depend on nothing but the arguments: the picks MakeRace
// sets are zeroed, then the government and the ticked bytes are written. Each tick stores 1, so a
// pick with several levels can be set to its first only. The homeworld is the name plus " Prime",
// as "Zorgon Prime".
RaceRecord Race(std::string_view name, std::uint8_t government, std::initializer_list<std::size_t> ticked = {}) {
  auto race = test::MakeRace(name, std::string(name) + " Prime");
  race.Picks.fill(0);
  race.Picks[pick::Government] = government;
  for (const auto byte : ticked) race.Picks[byte] = 1;
  // The default picture means no picture file is named; the portrait test overrides this for its
  // own race.
  race.SmallPicDefault = kDefaultPicture;
  return race;
}

// The order of the members matters: dir comes first because the two paths are built from it, and
// main comes last so that the window is destroyed before the session it was given. Both of these
// are pointers because they can be built only after SetUp has made the folders.
struct RaceLibraryWindowTest : testing::Test {
  test::TempDir dir;
  test::ScriptedUserInterface ui;
  std::filesystem::path data = dir / "data";
  // The Cyrillic name takes every path through the UTF-8 conversions, in settings, list cells and
  // dropped URLs alike.
  std::filesystem::path theirs = dir.path() / PathFromUtf8("Расы");
  std::unique_ptr<Session> session;
  std::unique_ptr<MainWindow> main;

  // The files and the library folder are in place before the main window exists, so a test can
  // open the library at once. Only the second folder is added by hand; the data folder is listed
  // without that.
  void SetUp() override {
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(theirs);
    session = std::make_unique<Session>(ui, data, dir / "MOO2VxHl.ini");
    session->defaultTree = MakeDefaultTechTree();
    // The portrait test encodes its bitmap with this same palette.
    session->palettes.raw = test::TestPalette();
    session->palettes.game = ToGamePalette(session->palettes.raw);
    test::WriteAll(data / "Zorgon.rac", EncodeRace(Race("Zorgon", 2, {25})));  // Telepathic: 140%
    test::WriteAll(data / "Feudals.rac", EncodeRace(Race("Feudals", 0)));      // 240%
    // A hundred equal bytes with the right extension: the file is picked up by its name and then
    // fails to be read as a race.
    test::WriteAll(data / "Broken.rac", Bytes(100, 7));
    // The file name differs from the race name, so a mix-up of the two shows in the labels and
    // cells.
    test::WriteAll(theirs / "Demo.rac", EncodeRace(Race("Democrats", 4)));  // 130%
    ASSERT_TRUE(AddLibraryFolder(session->settings, theirs));
    main = std::make_unique<MainWindow>(*session);
    main->show();  // the rows, where drops land, take their places
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
  }

  // The library of the main window, once it has read every folder.
  RaceLibraryWindow* OpenLibrary() {
    auto* library = main->OpenLibrary();
    WaitForScan(library);
    return library;
  }
  // Scanning is asked first because a spy made after the signal has gone out would never see it,
  // and the wait would run its full 20 seconds and fail. While waiting, the event loop runs, which
  // lets the window take in the results.
  static void WaitForScan(RaceLibraryWindow* library) {
    if (library->Scanning()) {
      QSignalSpy finished(library, &RaceLibraryWindow::ScanFinished);
      EXPECT_TRUE(finished.wait(kScanWaitMs));
    }
  }
  static QTableView* List(RaceLibraryWindow* library) { return library->findChild<QTableView*>("RaceList"); }
  static QString Count(RaceLibraryWindow* library) { return library->findChild<QLabel*>("CountLabel")->text(); }
  // Reads through the model the view shows, so the row is the one on screen after filtering and
  // sorting, not the order in which the files were read.
  static QString Cell(RaceLibraryWindow* library, int row, LibraryColumn column) {
    auto* model = List(library)->model();
    return model->data(model->index(row, static_cast<int>(column))).toString();
  }
  // Gives the row as it stands now, or -1 if no shown row has that name. Any filter, sort or
  // rescan can make the number stale, so look it up again after one.
  static int RowNamed(RaceLibraryWindow* library, const QString& name) {
    auto* model = List(library)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      if (Cell(library, row, LibraryColumn::Name) == name) return row;
    }
    return -1;
  }
  // Replaces the selection by these whole rows. The list must not be empty, as its first row also
  // becomes the current one.
  static void Select(RaceLibraryWindow* library, std::initializer_list<int> rows) {
    auto* list = List(library);
    list->clearSelection();
    for (const int row : rows) {
      list->selectionModel()->select(list->model()->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // NoUpdate moves the current row without touching the selection; otherwise choosing two rows
    // could leave just one selected.
    list->selectionModel()->setCurrentIndex(list->model()->index(*rows.begin(), 0), QItemSelectionModel::NoUpdate);
  }

  // Drags mime onto the window at the point and lets it go there; true when the window took it.
  static bool DropOn(QWidget* window, QMimeData* mime, const QPoint& at) {
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    if (!move.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return drop.isAccepted();
  }
  bool DropOnMain(QMimeData* mime, const QPoint& at) { return DropOn(main.get(), mime, at); }
  // The middle of a slot's name label, mapped into the main window's coordinates, which the drag
  // events use. It is right only once the window is shown and laid out.
  QPoint RowCentre(std::size_t slot) const {
    auto* label = Child<QLabel>(*main, "RaceNameLabel", slot);
    return label->mapTo(main.get(), label->rect().center());
  }
};

TEST_F(RaceLibraryWindowTest, ListsEveryRaceWithTheDamagedFilesApartAndCountsThem) {
  auto* library = OpenLibrary();
  EXPECT_EQ(library->windowTitle(), "Race Library");
  EXPECT_NE(main->findChild<QAction*>("MenuFileLibrary"), nullptr);
  EXPECT_EQ(main->findChild<QPushButton*>("LibraryCmd")->text(), "Race &Library...");
  // Four files were written, but the damaged one is left out of the count and the rows.
  EXPECT_EQ(Count(library), "3 races");
  EXPECT_EQ(List(library)->model()->rowCount(), 3);
  const int zorgon = RowNamed(library, "Zorgon");
  ASSERT_GE(zorgon, 0);
  EXPECT_EQ(Cell(library, zorgon, LibraryColumn::Homeworld), "Zorgon Prime");
  EXPECT_EQ(Cell(library, zorgon, LibraryColumn::Summary), "Dictatorship, Telepathic");
  EXPECT_EQ(Cell(library, zorgon, LibraryColumn::Score), "140%");
  EXPECT_EQ(Cell(library, zorgon, LibraryColumn::Personality), "Aggressive");
  EXPECT_EQ(Cell(library, zorgon, LibraryColumn::Objective), "Technologist");
  EXPECT_EQ(Cell(library, zorgon, LibraryColumn::File), "Zorgon.rac");
  EXPECT_EQ(Cell(library, RowNamed(library, "Democrats"), LibraryColumn::Folder), ToQString(PathToUtf8(theirs)));

  auto* unreadable = library->findChild<QTreeWidget*>("UnreadableList");
  ASSERT_EQ(unreadable->topLevelItemCount(), 1);
  EXPECT_EQ(unreadable->topLevelItem(0)->text(0), ToQString(PathToUtf8(data / "Broken.rac")));
  EXPECT_TRUE(unreadable->topLevelItem(0)->text(1).contains("not a race file"));
  auto* folders = library->findChild<QListWidget*>("FolderList");
  // The data folder is item 0 and the added folder item 1; the tests that remove folders rely on
  // this order.
  ASSERT_EQ(folders->count(), 2);
  EXPECT_EQ(folders->item(1)->text(), ToQString(PathToUtf8(theirs)));
}

// Seven picks besides the government make the summary long. The column must be strictly wider than
// the text, as a cell needs some room around it.
TEST_F(RaceLibraryWindowTest, TheSummaryColumnShowsTheLongestSummaryWhole) {
  test::WriteAll(
      data / "Many.rac",
      EncodeRace(
          Race("Many", 6, {pick::Cybernetic, pick::FantasticTraders, pick::StealthyShips, 25, 26, 27, pick::Warlord})));
  auto* library = OpenLibrary();
  auto* list = List(library);
  const int summary = static_cast<int>(LibraryColumn::Summary);
  const auto text = Cell(library, RowNamed(library, "Many"), LibraryColumn::Summary);
  EXPECT_GT(list->columnWidth(summary), list->fontMetrics().horizontalAdvance(text)) << text.toStdString();
}

TEST_F(RaceLibraryWindowTest, AFolderThatCannotBeLookedAtIsListedApartWithTheReason) {
  // A link to itself: asking what it is fails, where a missing folder would just be absent.
  const auto loop = dir / "loop";
  // The link exists but resolves to nothing, so looking at it gives an error rather than "not
  // found".
  std::filesystem::create_directory_symlink(loop, loop);
  ASSERT_TRUE(AddLibraryFolder(session->settings, loop));
  auto* library = OpenLibrary();
  // One folder that fails does not stop the others from being read; the unreadable list then holds
  // Broken.rac and the link.
  EXPECT_EQ(Count(library), "3 races");
  auto* unreadable = library->findChild<QTreeWidget*>("UnreadableList");
  ASSERT_EQ(unreadable->topLevelItemCount(), 2);
  // Matches the first column, which holds the path; the reason is in the second.
  const auto named = unreadable->findItems(ToQString(PathToUtf8(loop)), Qt::MatchExactly);
  ASSERT_EQ(named.size(), 1);
  EXPECT_TRUE(named[0]->text(1).contains("cannot be listed"));
}

TEST_F(RaceLibraryWindowTest, TheFilterAndTheColumnsChooseAndOrderTheRows) {
  auto* library = OpenLibrary();
  auto* filter = library->findChild<QLineEdit*>("FilterInput");
  // Found in the summary "Dictatorship, Telepathic", whatever the case of the letters.
  filter->setText("telepathic");
  EXPECT_EQ(Count(library), "1 of 3 races");
  EXPECT_EQ(Cell(library, 0, LibraryColumn::Name), "Zorgon");
  filter->clear();
  List(library)->sortByColumn(static_cast<int>(LibraryColumn::Score), Qt::DescendingOrder);
  // By falling score: 240%, 140%, 130%.
  EXPECT_EQ(Cell(library, 0, LibraryColumn::Name), "Feudals");
  EXPECT_EQ(Cell(library, 1, LibraryColumn::Name), "Zorgon");
  EXPECT_EQ(Cell(library, 2, LibraryColumn::Name), "Democrats");
  List(library)->sortByColumn(static_cast<int>(LibraryColumn::Folder), Qt::AscendingOrder);
  EXPECT_EQ(Cell(library, 0, LibraryColumn::Name), "Feudals");  // ".../data" before ".../Расы"
}

TEST_F(RaceLibraryWindowTest, EnterPutsTheRaceIntoTheChosenSlotAsTheSlotButtonDoes) {
  auto* library = OpenLibrary();
  Select(library, {RowNamed(library, "Democrats")});
  // Index 2 in the combo box is slot 2 in the label, the setting and raceFolders.
  library->findChild<QComboBox*>("SlotList")->setCurrentIndex(2);
  QTest::keyClick(List(library), Qt::Key_Return);
  EXPECT_EQ(Child<QLabel>(*main, "RaceNameLabel", 2)->text(), "Democrats");
  // Putting a race into a slot must do three things: show its name, store the full path of its
  // file and remember the folder it came from.
  EXPECT_EQ(session->settings.Get(setting::Race(2)), PathToUtf8(theirs / "Demo.rac"));
  EXPECT_EQ(session->raceFolders[2], theirs);
}

TEST_F(RaceLibraryWindowTest, TheChosenRaceStaysChosenWhenTheRowsChange) {
  auto* library = OpenLibrary();
  auto* use = library->findChild<QPushButton*>("UseCmd");
  EXPECT_FALSE(use->isEnabled()) << "no race chosen yet";
  Select(library, {RowNamed(library, "Zorgon")});
  EXPECT_TRUE(use->isEnabled());
  // A filter typed, a column sorted and a race saved in a folder all order the rows anew.
  library->findChild<QLineEdit*>("FilterInput")->setText("o");
  List(library)->sortByColumn(static_cast<int>(LibraryColumn::Score), Qt::AscendingOrder);
  auto late = Race("Latecomers", 2);
  EXPECT_TRUE(SaveRace(session->ws, PathToUtf8(theirs / "Late.rac"), late));
  // The new file is noticed by watching the folder, at no fixed moment, so the count is polled
  // instead of waiting for one scan.
  QTRY_COMPARE_WITH_TIMEOUT(Count(library), QString("3 of 4 races"), kScanWaitMs);
  // Asked for afresh, because the row number Zorgon had when it was selected may now belong to
  // another race.
  const auto current = List(library)->currentIndex();
  ASSERT_TRUE(current.isValid());
  EXPECT_EQ(Cell(library, current.row(), LibraryColumn::Name), "Zorgon");
  library->findChild<QComboBox*>("SlotList")->setCurrentIndex(6);
  use->click();
  EXPECT_EQ(Child<QLabel>(*main, "RaceNameLabel", 6)->text(), "Zorgon");
}

TEST_F(RaceLibraryWindowTest, ARowDraggedOntoASlotRowPutsTheRaceIntoThatSlot) {
  auto* library = OpenLibrary();
  auto* list = List(library);
  // The model makes the same data a real drag would carry. mimeData hands over a new object, so
  // the test owns it and can use it for both drops.
  std::unique_ptr<QMimeData> mime(list->model()->mimeData({list->model()->index(RowNamed(library, "Zorgon"), 1)}));
  EXPECT_TRUE(DropOnMain(mime.get(), RowCentre(4)));
  EXPECT_EQ(Child<QLabel>(*main, "RaceNameLabel", 4)->text(), "Zorgon");
  EXPECT_EQ(session->settings.Get(setting::Race(4)), PathToUtf8(data / "Zorgon.rac"));
  // Off the rows, nothing is taken.
  EXPECT_FALSE(
      DropOnMain(mime.get(), Child<QPushButton>(*main, "ExportCmd")
                                 ->mapTo(main.get(), Child<QPushButton>(*main, "ExportCmd")->rect().center())));
}

TEST_F(RaceLibraryWindowTest, ARaceFileFromAFileManagerDroppedOntoASlotRowGoesIntoIt) {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(ToQString(PathToUtf8(theirs / "Demo.rac")))});
  // The library window is never opened here: the main window takes file URLs by itself.
  EXPECT_TRUE(DropOnMain(&mime, RowCentre(0)));
  EXPECT_EQ(Child<QLabel>(*main, "RaceNameLabel", 0)->text(), "Democrats");
  EXPECT_EQ(session->settings.Get(setting::Race(0)), PathToUtf8(theirs / "Demo.rac"));
  QMimeData other;
  // A file without the .rac extension is refused, even over a slot row.
  other.setUrls({QUrl::fromLocalFile(ToQString(PathToUtf8(data / "notes.txt")))});
  EXPECT_FALSE(DropOnMain(&other, RowCentre(1)));
}

TEST_F(RaceLibraryWindowTest, ARaceFileDroppedOntoTheLibraryAddsItsFolder) {
  const auto more = dir / "more";
  std::filesystem::create_directories(more);
  test::WriteAll(more / "New.rac", EncodeRace(Race("Newcomers", 2)));
  auto* library = OpenLibrary();
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(ToQString(PathToUtf8(more / "New.rac")))});
  EXPECT_TRUE(DropOn(library, &mime, QPoint(10, 10)));
  // LibraryFolders gives the added folders in the order they were added, without the data folder.
  // The drop stores the folder of the file, not the file.
  EXPECT_EQ(LibraryFolders(session->settings), (std::vector<std::filesystem::path>{theirs, more}));
  // Adding a folder starts another scan; counting before it ends could still give 3.
  WaitForScan(library);
  EXPECT_EQ(Count(library), "4 races");
}

TEST_F(RaceLibraryWindowTest, FoldersAreAddedAndRemovedWithTheButtons) {
  const auto more = dir / "more";
  std::filesystem::create_directories(more);
  test::WriteAll(more / "New.rac", EncodeRace(Race("Newcomers", 2)));
  auto* library = OpenLibrary();
  // The answer has to be queued before the click, since the prompt is answered while the click is
  // handled.
  ui.promptAnswers.push_back(PathToUtf8(more));
  library->findChild<QPushButton*>("AddFolderCmd")->click();
  WaitForScan(library);
  EXPECT_EQ(Count(library), "4 races");
  auto* folders = library->findChild<QListWidget*>("FolderList");
  auto* remove = library->findChild<QPushButton*>("RemoveFolderCmd");
  folders->setCurrentRow(0);
  EXPECT_FALSE(remove->isEnabled());  // the data folder stays
  // Row 1 is the folder with Democrats. Removing it leaves Zorgon, Feudals and Newcomers, which
  // makes 3 again.
  folders->setCurrentRow(1);
  ASSERT_TRUE(remove->isEnabled());
  remove->click();
  WaitForScan(library);
  EXPECT_EQ(LibraryFolders(session->settings), (std::vector<std::filesystem::path>{more}));
  EXPECT_EQ(Count(library), "3 races");
  EXPECT_EQ(RowNamed(library, "Democrats"), -1);
}

// A race saved beside a slot's race file is in the library, wherever that lies.
TEST_F(RaceLibraryWindowTest, TheFolderOfASlotsRaceFileIsListedAndStays) {
  const auto saved = dir / "saved";
  std::filesystem::create_directories(saved);
  test::WriteAll(saved / "Slot.rac", EncodeRace(Race("Slotted", 2)));
  test::WriteAll(saved / "Beside.rac", EncodeRace(Race("Neighbours", 2)));
  // Putting the file into a slot is all that brings its folder in; AddLibraryFolder is never
  // called for it. Both files there are listed, so 3 + 2 = 5 races.
  main->UseRaceFile(6, PathToUtf8(saved / "Slot.rac"));
  auto* library = OpenLibrary();
  EXPECT_EQ(Count(library), "5 races");
  EXPECT_GE(RowNamed(library, "Neighbours"), 0);
  auto* folders = library->findChild<QListWidget*>("FolderList");
  ASSERT_EQ(folders->count(), 3);
  EXPECT_EQ(folders->item(2)->text(), ToQString(PathToUtf8(saved)));
  folders->setCurrentRow(2);
  // The folder follows from the slot, so it cannot be removed here, just as the data folder
  // cannot.
  EXPECT_FALSE(library->findChild<QPushButton*>("RemoveFolderCmd")->isEnabled());
}

TEST_F(RaceLibraryWindowTest, EscClosesTheWindow) {
  // Closing also schedules the window's deletion, so a guarded pointer is held instead of a plain
  // one.
  QPointer<RaceLibraryWindow> library = OpenLibrary();
  QTest::keyClick(List(library), Qt::Key_Escape);
  EXPECT_FALSE(library->isVisible());
}

// While a row is dragged over the main window, a frame marks the slot row it would go into.
TEST_F(RaceLibraryWindowTest, ARowDraggedOverASlotRowIsMarkedThere) {
  auto mime = std::make_unique<QMimeData>();
  mime->setUrls({QUrl::fromLocalFile(ToQString(PathToUtf8(data / "Zorgon.rac")))});
  // The drag stops after the move, without a drop, so the marker can be looked at while it is up.
  QDragEnterEvent enter(RowCentre(3), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(main.get(), &enter);
  QDragMoveEvent move(RowCentre(3), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(main.get(), &move);
  auto* marker = Child<QFrame>(*main, "DropMarker");
  EXPECT_TRUE(marker->isVisible());
  EXPECT_TRUE(marker->geometry().contains(RowCentre(3)));
  // The frame must cover one row, not the whole block of slots: a row two further down lies
  // outside it.
  EXPECT_FALSE(marker->geometry().contains(RowCentre(5)));
  // A drag that leaves without dropping must take the frame away too.
  QDragLeaveEvent leave;
  QApplication::sendEvent(main.get(), &leave);
  EXPECT_FALSE(marker->isVisible());
}

TEST_F(RaceLibraryWindowTest, TwoRacesSelectedAreComparedPickByPick) {
  auto* library = OpenLibrary();
  auto* table = library->findChild<QTableWidget*>("ComparisonTable");
  EXPECT_EQ(table->rowCount(), 0);
  Select(library, {RowNamed(library, "Zorgon"), RowNamed(library, "Democrats")});
  // 34 rows: the government comes first and the score last. Column 0 names the pick, and the two
  // races stand in columns 1 and 3.
  ASSERT_EQ(table->rowCount(), 1 + 9 + 22 + 2);
  EXPECT_EQ(table->item(0, 0)->text(), "Government");
  // Which race comes first is not fixed, so the header is read to find the column of each.
  const bool zorgonFirst = table->horizontalHeaderItem(1)->text() == "Zorgon";
  EXPECT_EQ(table->item(0, zorgonFirst ? 1 : 3)->text(), "Dictatorship");
  EXPECT_EQ(table->item(0, zorgonFirst ? 3 : 1)->text(), "Democracy");
  EXPECT_TRUE(table->item(0, 0)->font().bold());  // marked: they differ
  // The pick in row 1 is 0 in both races, so its name is not marked.
  EXPECT_FALSE(table->item(1, 0)->font().bold());
  EXPECT_EQ(table->item(table->rowCount() - 1, zorgonFirst ? 1 : 3)->text(), "140%");
  EXPECT_EQ(table->item(table->rowCount() - 1, zorgonFirst ? 3 : 1)->text(), "130%");
  Select(library, {RowNamed(library, "Zorgon")});
  // The comparison is for two races; with one selected the table is emptied rather than left
  // showing the old pair.
  EXPECT_EQ(table->rowCount(), 0);
}

TEST_F(RaceLibraryWindowTest, ARaceSavedInAWatchedFolderAppearsWithoutAReload) {
  auto* library = OpenLibrary();
  auto race = Race("Latecomers", 2);
  EXPECT_TRUE(SaveRace(session->ws, PathToUtf8(theirs / "Late.rac"), race));
  QTRY_COMPARE_WITH_TIMEOUT(Count(library), QString("4 races"), kScanWaitMs);
  EXPECT_GE(RowNamed(library, "Latecomers"), 0);
  // Removal is watched as well as arrival: the count goes from 3 to 4 and back without any reload.
  std::filesystem::remove(theirs / "Late.rac");
  QTRY_COMPARE_WITH_TIMEOUT(Count(library), QString("3 races"), kScanWaitMs);
}

TEST_F(RaceLibraryWindowTest, ClosingTheWindowMidScanStopsTheWorker) {
  const auto many = dir / "many";
  std::filesystem::create_directories(many);
  const auto bytes = EncodeRace(Race("Many", 2));
  // So many files keep the worker busy long enough for the window to be closed while it still
  // reads.
  for (int n = 0; n < 3000; ++n) test::WriteAll(many / ("r" + std::to_string(n) + ".rac"), bytes);
  ASSERT_TRUE(AddLibraryFolder(session->settings, many));
  QPointer<RaceLibraryWindow> library = main->OpenLibrary();
  EXPECT_TRUE(library->Scanning());
  library->close();  // joins the worker
  EXPECT_FALSE(library->Scanning());
  // The window deletes itself later, through a posted event. Processing events alone does not
  // carry out such deletions here, so they are sent explicitly before the pointer is checked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_TRUE(library.isNull());
  // A new window reads everything again.
  auto* again = OpenLibrary();
  // The 3000 files and the fixture's 3 races: nothing of the broken-off scan is kept or counted
  // twice.
  EXPECT_EQ(Count(again), "3003 races");
}

TEST_F(RaceLibraryWindowTest, ARaceShowsItsOwnPortraitAtAThirdOfItsSize) {
  test::WriteAll(theirs / "own.bmp", test::MakeBitmap(test::PatternImage(76, 88), session->palettes.game));
  auto race = Race("Painted", 2);
  race.SmallPicDefault = kCustomPicture;
  // A bare file name, which is looked for beside the race file; that is why the bitmap was written
  // into the same folder.
  ASSERT_TRUE(SetPaddedText(race.SmallPicPath, "own.bmp"));
  test::WriteAll(theirs / "Painted.rac", EncodeRace(race));
  auto* library = OpenLibrary();
  auto* model = List(library)->model();
  const auto portrait = [&](const QString& name) {
    return model->data(model->index(RowNamed(library, name), static_cast<int>(LibraryColumn::Portrait)),
                       Qt::DecorationRole);
  };
  const auto painted = portrait("Painted").value<QPixmap>();
  ASSERT_FALSE(painted.isNull());
  // The height sets the scale: 76 * 30 / 88 is 25.9, cut to 25, while filling the width of 26
  // would make the picture higher than 30.
  EXPECT_EQ(painted.size(), QSize(25, 30));  // 76 x 88 in proportion within 26 x 30
  EXPECT_FALSE(portrait("Zorgon").isValid()) << "no picture of its own and no slot's";
}

TEST_F(RaceLibraryWindowTest, TheManualHasASectionWithAPictureOfTheWindow) {
  const auto manual = HelpManual();
  EXPECT_TRUE(manual.contains("## The race library"));
  // The manual names the picture by its qrc: address, and the next check opens the same resource
  // by its ":/" path. The link alone would not show that the picture was built in.
  EXPECT_TRUE(manual.contains("(qrc:/help/race-library.png)"));
  EXPECT_TRUE(QFile::exists(":/help/race-library.png"));
}

}  // namespace
}  // namespace vh::ui
