// The windows under a dark theme: whatever colours a window sets, its text stays
// readable against its own background, measured on the pixels the window draws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "base/FixedText.h"
#include "base/ui/Controls.h"
#include "designer/NameLists.h"
#include "designer/ui/DesignerControls.h"
#include "designer/ui/DesignerFixture.h"
#include "designer/ui/NameDialogs.h"
#include "designer/ui/RaceDesignerWindow.h"
#include "shell/ui/MainWindow.h"
#include "support/ui/Child.h"

namespace vh::ui {
namespace {

using test::AttributeOpt;
using test::Child;

// A dark colour scheme as a platform theme sets it: light text on dark grey.
class DarkTheme {
 public:
  DarkTheme() : saved_(QApplication::palette()) { QApplication::setPalette(QPalette(QColor(53, 53, 53))); }
  ~DarkTheme() { QApplication::setPalette(saved_); }
  DarkTheme(const DarkTheme&) = delete;
  DarkTheme& operator=(const DarkTheme&) = delete;

 private:
  QPalette saved_;
};

// The relative luminance of WCAG 2.
double Luminance(QRgb rgb) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b) {
  const double first = Luminance(a);
  const double second = Luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The contrast of the text inside an area of the window's picture: its most common
// colour is the background, and the text is the pixel that stands out from it most.
double TextContrast(const QImage& picture, const QRect& area) {
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[picture.pixel(x, y)];
  }
  const auto background = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                          })->first;
  double best = 1;
  for (const auto& [colour, count] : counts) best = std::max(best, Contrast(colour, background));
  return best;
}

double TextContrast(const QImage& picture, const QWidget* window, const QWidget* widget) {
  return TextContrast(picture, QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
}

// The whole window, also where a small screen would make it scroll.
QImage Picture(QWidget& window) {
  window.resize(window.maximumSize().boundedTo(QSize(4096, 4096)));
  window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  return window.grab().toImage();
}

// Normal text of at least 4.5:1 reads well (WCAG 2, level AA).
constexpr double kReadable = 4.5;

class DarkThemeTest : public test::DesignerTest {};

TEST_F(DarkThemeTest, TheMainWindowsTextStaysReadable) {
  DarkTheme theme;
  EXPECT_TRUE(SetFixedText(session.races[0].RaceName, "Mighty Warriors"));
  MainWindow window(session);
  window.DisplayRace(0);
  const auto picture = Picture(window);
  const std::map<std::string, const QWidget*> texts = {{"race name", Child<QLabel>(window, "RaceNameLabel", 0)},
                                                       {"attributes", Child<QLabel>(window, "RaceAttrLabel", 0)},
                                                       {"score", Child<QLabel>(window, "ScoreLabel", 0)},
                                                       {"tree comment", Child<ElidedLabel>(window, "DefTechLabel")},
                                                       {"slot button", Child<QPushButton>(window, "SelectRaceCmd", 0)},
                                                       {"export button", Child<QPushButton>(window, "ExportCmd")},
                                                       {"close button", Child<QPushButton>(window, "CloseCmd")},
                                                       {"replaced race", Child<QLabel>(window, "ReplLabel", 0)}};
  for (const auto& [what, widget] : texts) EXPECT_GE(TextContrast(picture, &window, widget), kReadable) << what;
}

TEST_F(DarkThemeTest, TheReplacedRacesGreenReadsOnTheGrey) {
  EXPECT_GE(Contrast(kReplacedRaceGreen.rgb(), QColor(192, 192, 192).rgb()), kReadable);
}

TEST_F(DarkThemeTest, TheDesignersTextStaysReadable) {
  DarkTheme theme;
  RaceDesignerWindow designer(session.Designer(), ui, {});
  const auto picture = Picture(designer);
  const std::map<std::string, const QWidget*> texts = {{"race name box", Child<TextInput>(designer, "RaceNameInput")},
                                                       {"score", Child<QLabel>(designer, "ScoreLabel")},
                                                       {"an option", Child<OptionButton>(designer, "GovOpt", 0)},
                                                       {"an attribute", AttributeOpt(designer, 0)},
                                                       {"a cost", Child<QLabel>(designer, "GovCostLabel", 0)},
                                                       {"close button", Child<QPushButton>(designer, "CloseCmd")}};
  for (const auto& [what, widget] : texts) EXPECT_GE(TextContrast(picture, &designer, widget), kReadable) << what;
  designer.done(QDialog::Accepted);
}

// While a built-in race's ship names are shown, the boxes are disabled and the
// class captions ("Frigates", ...) above them stay readable.
TEST_F(DarkThemeTest, TheShipClassCaptionsStayReadableOverDisabledBoxes) {
  WriteBuiltInRaceFiles();
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark theme" : "the platform's own colours");
    const auto theme = dark ? std::make_unique<DarkTheme>() : nullptr;
    RaceRecord race{};
    ShipNamesDialog dialog(session.ws, race);
    ASSERT_FALSE(Child<TextInput>(dialog, "ShipNameInput", 0)->isEnabled());
    const auto picture = Picture(dialog);
    for (std::size_t c = 0; c < kUsedShipClasses; ++c) {
      const auto* frame = Child<QGroupBox>(dialog, "ShipFrame", c);
      const QRect caption(frame->mapTo(&dialog, QPoint(0, 0)), QSize(frame->width(), frame->fontMetrics().height()));
      EXPECT_GE(TextContrast(picture, caption), kReadable) << frame->title().toStdString();
    }
  }
}

}  // namespace
}  // namespace vh::ui
