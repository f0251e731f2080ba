// The colours of the windows that keep the classic light-grey look. A window
// that sets any colour sets every role that goes with it, so that a theme
// (a dark one above all) cannot pair its own text colour with this background.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace vh::ui {

// Light grey (192, 192, 192), as the main window and the designer's windows are drawn.
inline const QColor kClassicGrey(192, 192, 192);

// Window, window text, base, text, button, button text, highlight and the
// disabled texts, in every colour group: black on light grey, black on white in
// boxes and lists, white on navy for a selection.
QPalette ClassicPalette();

// Every window of the program in ClassicPalette, whatever colour scheme the
// desktop has: message boxes, prompts, help and the tree editor as the main
// window and the designer. Called once, when the application starts.
void UseClassicColoursEverywhere();

// The window and its children in ClassicPalette, its background filled.
void UseClassicColours(QWidget* window);

// The text of a label in one colour (the green of the main window's "(Alkari)").
void SetTextColour(QWidget* label, const QColor& colour);

}  // namespace vh::ui
