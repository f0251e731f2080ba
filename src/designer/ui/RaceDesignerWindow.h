// The race designer: the modal window in which the user builds a race (names,
// personality, objective, tree, pictures and picks) on the program-wide
// designer race, with its running score, and opens and saves race files.
// Every control writes its value into the race the moment it changes; text
// reaches the race when its box loses the focus. Each change is a step that
// can be undone (Ctrl+Z) and made again (Ctrl+Shift+Z).
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "base/Workspace.h"
#include "base/ui/QtUserInterface.h"
#include "designer/DesignerCommands.h"
#include "designer/DesignerContext.h"
#include "designer/DesignerPicks.h"
#include "designer/ui/DesignerUndo.h"
#include "techtree/DefaultTechTree.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace vh::ui {

class OptionButton;
class TextInput;

class RaceDesignerWindow : public QDialog {
  Q_OBJECT

 public:
  // Works on state.race, reads state.defaultTree, edits trees in
  // state.editorTree with editTree, talks to the user through ui.
  RaceDesignerWindow(const DesignerContext& state, UserInterface& ui, EditTechTree editTree, QWidget* parent = nullptr);
  ~RaceDesignerWindow() override;

  // Reads the race file into the designer race and shows it, as the race opened.
  void DisplayRaceFile(const std::string& path);
  // Resets the picks and the tree choice; names, personality, objective and pictures stay.
  void ClearRace();
  // Sets every control from the designer race. Runs right after ClearRace.
  void DisplayRaceRecord();
  void RecalcScore();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  struct GradedControls {
    QButtonGroup* group = nullptr;
    std::array<OptionButton*, kLevelCount> options{};
    std::array<QLabel*, kLevelCount> costs{};
  };
  static std::size_t Level(int level) { return static_cast<std::size_t>(level); }

  // The race name box or the homeworld box, with its first text.
  TextInput* MakeTextBox(const QString& name, int maxChars, const QString& text);
  QWidget* BuildLeftColumn();
  QWidget* BuildCarriedRow();
  QWidget* BuildPicks();
  QWidget* BuildGradedFrame(std::size_t frame);
  QWidget* BuildGovernmentFrame();
  QWidget* BuildAttributesFrame();
  QWidget* BuildTechFrame();

  // The stores of the controls' clicks.
  void LevelClick(std::size_t frame, int level);
  void GovClick(std::size_t index);
  void AttributeClick(std::size_t box);
  void TechClick(int index);
  void CustomTreeMouseUp();
  void PersonalityClick(int position);
  void ObjectiveClick(int position);
  void StoreTypedText(TextInput* box);
  // A command given while the player types in a box takes the box's text first, as
  // a click elsewhere would; a box whose text was not typed since it was set stores nothing.
  void CommitEditedText();
  // A button's command, as one step of the undo when what is given.
  void OnClick(QPushButton* button, void (RaceDesignerWindow::*command)(), const QString& step = {});

  // What the designer shows, for the undo, and setting it back.
  DesignerView View() const;
  void ShowView(const DesignerView& view);
  // The race as it stands is the one last opened or saved, the start of the undo.
  void TakeAsOpened();
  void AddUndoControls();

  // Reads the race file into the designer race, which is that file's from then on.
  void ReadRaceFile(const std::string& path);
  // The carried names and pictures said while the new design still holds them.
  void ShowCarried();
  void ForgetCarried();
  void ShowRulerNames();
  void ShowShipNames();
  void ShowPictures();
  void OpenTemplate();
  void SaveRaceCommand();
  void SaveCopyCommand();
  void SaveBackCommand();
  void Save(SaveWay way);
  void AddSaveKey();
  void ClearCommand();
  void CloseCommand();

  DesignerContext state_;
  Workspace ws_;
  DialogOwner dialogOwner_{ws_.ui, this};  // the designer's questions come up over it
  EditTechTree editTree_;
  bool closing_ = false;
  bool shown_ = false;

  DesignerUndo undo_;
  RaceRecord openedRace_{};         // the race as last opened or saved: "Save Race?" only when it differs
  bool carrying_ = false;           // a new design that began with the names or pictures of the race before
  std::filesystem::path raceFile_;  // the file it was opened from or last saved to; none for a new race

  TextInput* raceNameInput_ = nullptr;
  TextInput* hwInput_ = nullptr;
  QLabel* scoreLabel_ = nullptr;
  QWidget* carriedRow_ = nullptr;
  QLabel* carriedLabel_ = nullptr;
  QPushButton* forgetCmd_ = nullptr;
  QPushButton* rulerCmd_ = nullptr;
  QPushButton* shipCmd_ = nullptr;
  QComboBox* perList_ = nullptr;
  QComboBox* objList_ = nullptr;
  std::array<OptionButton*, 2> techOpt_{};
  QPushButton* templateCmd_ = nullptr;
  QPushButton* picCmd_ = nullptr;
  QPushButton* saveCmd_ = nullptr;
  QPushButton* saveAsCmd_ = nullptr;
  QPushButton* clearCmd_ = nullptr;
  QPushButton* closeCmd_ = nullptr;
  QPushButton* undoCmd_ = nullptr;
  QPushButton* redoCmd_ = nullptr;
  std::array<GradedControls, 9> graded_{};
  QButtonGroup* govGroup_ = nullptr;
  std::array<OptionButton*, 4> govOpt_{};
  std::array<QLabel*, 4> govCost_{};
  std::array<QCheckBox*, 22> attributeOpt_{};
  std::array<QLabel*, 22> attributeCost_{};
};

}  // namespace vh::ui
