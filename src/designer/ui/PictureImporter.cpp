/*
 * Shows a race's two pictures, each as its bitmap and as mapped to the game palette, and edits the
 * race's picture fields in place. Each choice ends in DisplayRacePics, which settles the fields
 * through SettlePicture and then fills the boxes from what was settled. Converted pictures wait in
 * pending_ and reach the disk only through accept, while reject copies the race back from
 * atOpening_.
 */
#include "designer/ui/PictureImporter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/PathText.h"
#include "base/ui/Centre.h"
#include "base/ui/Colours.h"
#include "base/ui/Controls.h"
#include "base/ui/Fonts.h"
#include "base/ui/QtUserInterface.h"
#include "lbx/ui/ImageDecoder.h"

namespace vh::ui {
namespace {

// A picture box: the bitmap at its own size from the top-left corner.
QLabel* MakePictureBox(const QString& name, int width, int height) {
  auto* box = new QLabel;
  box->setObjectName(name);
  box->setFixedSize(width, height);
  box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  box->setFrameShape(QFrame::Panel);
  box->setFrameShadow(QFrame::Sunken);
  return box;
}

// The picture of a bitmap file.
void ShowBitmap(QLabel* box, const std::filesystem::path& path) {
  box->setPixmap(QPixmap(ToQString(PathToUtf8(path))));
}

}  // namespace

PictureImporter::PictureImporter(const Workspace& ws, RaceRecord& race, const GamePalette& palette, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ws_(ws),
      race_(race),
      palette_(palette) {
  setObjectName("PicFrm");
  setWindowTitle("MOO2 Race Picture Importer");
  UseClassicColours(this);

  const auto& large = PictureSize(RacePicture::Large);
  const auto& small = PictureSize(RacePicture::Small);
  auto& l = Controls(RacePicture::Large);
  auto& s = Controls(RacePicture::Small);
  // The four extra pixels leave room for the sunken frame, which would otherwise cut into the
  // picture.
  l.actual = MakePictureBox("LRacePic", large.width + 4, large.height + 4);
  l.mapped = MakePictureBox("LMapPic", large.width + 4, large.height + 4);
  s.actual = MakePictureBox("SRacePic", small.width + 4, small.height + 4);
  s.mapped = MakePictureBox("SMapPic", small.width + 4, small.height + 4);

  auto* top = new QHBoxLayout;
  top->addWidget(l.actual);
  top->addWidget(l.mapped);

  auto* frames = new QVBoxLayout;
  frames->addWidget(BuildOptions(RacePicture::Large));
  frames->addWidget(BuildOptions(RacePicture::Small));

  auto* note = new QLabel("Note");
  note->setObjectName("NoteLabel");
  note->setFont(SansFont(8.25, true));
  note->setAlignment(Qt::AlignRight | Qt::AlignTop);
  auto* noteText = new QLabel(
      "Images on the left contain the actual bitmap.  Images on the right display the bitmap mapped to the "
      "MOO2 palette.");
  noteText->setObjectName("NoteText");
  noteText->setFont(SansFont(8.25));
  noteText->setWordWrap(true);

  const auto okCancel = MakeOkCancelButtons();
  okCmd_ = okCancel.ok;
  cancelCmd_ = okCancel.cancel;
  connect(okCmd_, &QPushButton::clicked, this, &PictureImporter::accept);
  connect(cancelCmd_, &QPushButton::clicked, this, &PictureImporter::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okCmd_);
  buttons->addWidget(cancelCmd_);

  auto* bottom = new QGridLayout;
  bottom->addWidget(s.actual, 0, 0, 2, 1, Qt::AlignTop);
  bottom->addLayout(frames, 0, 1, 2, 1);
  bottom->addWidget(s.mapped, 0, 2, 2, 1, Qt::AlignTop);
  bottom->addWidget(note, 0, 3);
  bottom->addWidget(noteText, 0, 4);
  bottom->addLayout(buttons, 1, 3, 1, 2, Qt::AlignBottom);
  bottom->setColumnStretch(4, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(bottom);
  adjustSize();
  setFixedSize(sizeHint());
  CentreOnParent(this);

  // Copied before DisplayRacePics, which may already reset a picture whose file has gone; Cancel
  // takes back that change too.
  atOpening_ = race_;
  SelectByFlag(RacePicture::Large);
  SelectByFlag(RacePicture::Small);
  DisplayRacePics();
}

QWidget* PictureImporter::BuildOptions(RacePicture picture) {
  auto* frame = MakeFrame(ToQString(std::string(PictureFrameCaption(picture))), 8.25);
  const char* name = picture == RacePicture::Small ? "SPicOpt" : "LPicOpt";
  // Chopping "Opt" off "SPicOpt" leaves "SPic", so the frame is named "SPicFrame".
  frame->setObjectName(QString(name).chopped(3) + "Frame");
  auto* layout = new QVBoxLayout(frame);
  auto& controls = Controls(picture);
  const std::array<QString, 2> captions = {"Default", "Custom..."};
  for (int i = 0; i < 2; ++i) {
    auto* option = new OptionButton(captions[Index(i)], IndexedName(name, Index(i)));
    option->setFont(SansFont(8.25, true));
    layout->addWidget(option);
    // The plain click only sets the flag; the file dialog hangs on MouseUp and, for "Custom...",
    // on KeyChosen.
    connect(option, &QRadioButton::clicked, this, [this, picture, i] { OptionClick(picture, i); });
    connect(option, &OptionButton::MouseUp, this, [this, picture, i] { OptionMouseUp(picture, i); });
    if (i == 1) {
      option->OpenDialogOnKeys();
      connect(option, &OptionButton::KeyChosen, this, [this, picture] { OptionMouseUp(picture, 1); });
    }
    controls.options[Index(i)] = option;
  }
  controls.options[0]->setChecked(true);
  return frame;
}

void PictureImporter::SelectByFlag(RacePicture picture) {
  // A flag other than kDefaultPicture counts as custom. setChecked emits no clicked signal, so
  // OptionClick does not run and the flag is not written back.
  Controls(picture).options[PictureFlag(race_, picture) == kDefaultPicture ? 0 : 1]->setChecked(true);
}

void PictureImporter::OptionClick(RacePicture picture, int index) {
  PictureFlag(race_, picture) = index == 0 ? kDefaultPicture : kCustomPicture;
}

void PictureImporter::OptionMouseUp(RacePicture picture, int index) {
  if (index == 0) {
    ChooseDefaultPicture(race_, picture);
  } else {
    Controls(picture).options[1]->setChecked(true);
    // The converter lives for this call only, but it refers to pending_, so a converted bitmap
    // stays with the dialog until OK.
    const PictureConverter converter{palette_, ui::DecodeImageFile, pending_};
    ChooseCustomPicture(ws_, race_, picture, &converter);
    // Without a new bitmap the picture may have gone back to default, so the options follow the
    // flag again.
    SelectByFlag(picture);
  }
  DisplayRacePics();
}

void PictureImporter::DisplayRacePics() {
  DisplayPicture(RacePicture::Small);
  DisplayPicture(RacePicture::Large);
}

void PictureImporter::DisplayPicture(RacePicture picture) {
  auto& controls = Controls(picture);
  // Emptied first, so that a default picture or a failed preview leaves no earlier bitmap standing
  // in a box.
  controls.actual->clear();
  controls.mapped->clear();
  const auto bitmap = SettlePicture(ws_, race_, picture, &pending_);
  if (!bitmap) {
    // SettlePicture may just have turned a custom picture into the default one, with "Custom..."
    // still checked.
    SelectByFlag(picture);
    return;
  }
  // Looked up before the disk, where a file of that name may be missing or still hold an earlier
  // picture until OK.
  if (const auto* converted = pending_.Find(*bitmap)) {
    // Converted to the game's colours within the picture's limit already: both boxes show it.
    QPixmap pixmap;
    pixmap.loadFromData(converted->data(), static_cast<uint>(converted->size()), "BMP");
    controls.actual->setPixmap(pixmap);
    controls.mapped->setPixmap(pixmap);
    return;
  }
  ShowBitmap(controls.actual, *bitmap);
  // When the mapping fails the left box keeps its bitmap and only the right one stays empty.
  if (const auto mapped = MapPicturePreview(ws_, *bitmap, palette_, picture)) {
    QPixmap pixmap;
    pixmap.loadFromData(mapped->data(), static_cast<uint>(mapped->size()), "BMP");
    controls.mapped->setPixmap(pixmap);
  }
}

void PictureImporter::accept() {
  // The race needs no storing here, since every choice was written into it as it was made.
  if (pending_.WriteNamed(ws_, race_)) QDialog::accept();
}

void PictureImporter::reject() {
  // QDialog sends Esc here too, so it restores the race just as Cancel does.
  race_ = atOpening_;
  QDialog::reject();
}

}  // namespace vh::ui
