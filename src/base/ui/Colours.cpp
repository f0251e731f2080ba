/*
 * Builds one palette, role by role for the active, inactive and disabled groups, and applies it to
 * the whole application or to a single window; a label's text colour is changed on a copy of the
 * label's current palette.
 */
#include "base/ui/Colours.h"

#include <QApplication>
#include <QWidget>

namespace vh::ui {

QPalette ClassicPalette() {
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  const QColor darkGrey(128, 128, 128);
  QPalette palette(black, kClassicGrey);  // button text and button, and the shades Qt derives from them
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    // Disabled text is (80, 80, 80) and lies on (192, 192, 192) in boxes too, because Base turns
    // from white to grey for this group.
    const QColor text = disabled ? QColor(80, 80, 80) : black;
    palette.setColor(group, QPalette::Window, kClassicGrey);
    palette.setColor(group, QPalette::WindowText, text);
    palette.setColor(group, QPalette::Base, disabled ? kClassicGrey : white);
    palette.setColor(group, QPalette::AlternateBase, kClassicGrey);
    palette.setColor(group, QPalette::Text, text);
    palette.setColor(group, QPalette::PlaceholderText, darkGrey);
    palette.setColor(group, QPalette::Button, kClassicGrey);
    palette.setColor(group, QPalette::ButtonText, text);
    palette.setColor(group, QPalette::BrightText, white);
    palette.setColor(group, QPalette::Highlight, disabled ? darkGrey : QColor(0, 0, 128));
    palette.setColor(group, QPalette::HighlightedText, white);
    palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(group, QPalette::ToolTipText, black);
    palette.setColor(group, QPalette::Link, QColor(0, 0, 192));
  }
  return palette;
}

void UseClassicColoursEverywhere() { QApplication::setPalette(ClassicPalette()); }

void UseClassicColours(QWidget* window) {
  window->setPalette(ClassicPalette());
  // A child widget does not fill its background by default, so without this the grey would show
  // only where the widget is a top-level window.
  window->setAutoFillBackground(true);
}

void SetTextColour(QWidget* label, const QColor& colour) {
  // A copy, so the other roles stay as they were; setColor without a group changes WindowText in
  // all three groups, the disabled one included.
  auto palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace vh::ui
