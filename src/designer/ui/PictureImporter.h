// The race picture importer: for the large and the small picture, "Default"
// or a bitmap of the user's choosing, each shown as it is and as it will look
// in the game's palette. It changes only the race's four picture fields and, on
// OK, the files of the pictures it converted; Cancel puts back the race as it was
// when the dialog opened and writes nothing.
#pragma once

#include <QDialog>
#include <array>

#include "base/ui/QtUserInterface.h"
#include "designer/RacePictures.h"
#include "lbx/PictureFiles.h"

class QLabel;
class QPushButton;

namespace vh::ui {

class OptionButton;

class PictureImporter : public QDialog {
  Q_OBJECT

 public:
  PictureImporter(const Workspace& ws, RaceRecord& race, const GamePalette& palette, QWidget* parent = nullptr);

  // Brings both pairs of picture boxes, both flags and both option groups into line with the race.
  void DisplayRacePics();

 protected:
  // OK: the converted pictures the race names reach their files; the dialog stays
  // open when one cannot be written.
  void accept() override;
  void reject() override;

 private:
  struct PictureControls {
    std::array<OptionButton*, 2> options{};  // "Default", "Custom..."
    QLabel* actual = nullptr;
    QLabel* mapped = nullptr;
  };
  static std::size_t Index(int index) { return static_cast<std::size_t>(index); }
  const PictureControls& Controls(RacePicture picture) const {
    return controls_[picture == RacePicture::Small ? 0 : 1];
  }
  PictureControls& Controls(RacePicture picture) { return controls_[picture == RacePicture::Small ? 0 : 1]; }

  QWidget* BuildOptions(RacePicture picture);
  void SelectByFlag(RacePicture picture);
  void OptionClick(RacePicture picture, int index);
  void OptionMouseUp(RacePicture picture, int index);
  void DisplayPicture(RacePicture picture);

  const Workspace& ws_;
  DialogOwner dialogOwner_{ws_.ui, this};
  ScratchFiles scratch_{ws_};  // the previews' "temp.bmp" goes with the window
  RaceRecord& race_;
  const GamePalette& palette_;
  RaceRecord atOpening_;
  PendingPictures pending_;
  std::array<PictureControls, 2> controls_{};
  QPushButton* okCmd_ = nullptr;
  QPushButton* cancelCmd_ = nullptr;
};

}  // namespace vh::ui
