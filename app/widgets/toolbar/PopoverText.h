#pragma once
// The texts of toolbar popovers: the small spaced caption, a bold title and wrapped body text,
// plain text in a colour of the current theme.

#include <QRgb>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace nolvex {

class Container;

// Small, semi-bold, spaced capitals in the text 3 colour.
QLabel* popoverCaption(Container& container, const QString& text, QWidget* parent);
// A bold line in the text colour.
QLabel* popoverTitle(Container& container, const QString& text, QWidget* parent);
// Wrapped text in the colour given.
QLabel* popoverBody(const QString& text, QRgb colour, int pixelSize, QWidget* parent);

// A 1-pixel horizontal line in the border colour.
QWidget* popoverRule(Container& container, QWidget* parent);

// A dense single-line field in the theme's colours with the hint.
void stylePopoverField(Container& container, QLineEdit* field, const QString& hint);

}  // namespace nolvex
