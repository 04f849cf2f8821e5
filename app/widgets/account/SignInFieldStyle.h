#pragma once
// Builders of the sign-in forms' plain pieces: labels, text and outlined buttons, labelled fields.

#include <QRgb>
#include <QString>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace nolvex {

struct TarpinColors;

// A style sheet for a label of this colour and pixel size.
QString signInLabelStyle(QRgb colour, int pixelSize);
// A borderless button of text only.
QPushButton* signInTextButton(QRgb colour, int pixelSize, const QString& text);
// A full-width button with a border in the border colour and the label in the text colour.
QPushButton* signInOutlinedButton(const TarpinColors& colors, const QString& text);
// A field under its small label, both added to the column.
QLineEdit* signInField(const TarpinColors& colors, const QString& label, const QString& hint,
                         QVBoxLayout* column);

}  // namespace nolvex
