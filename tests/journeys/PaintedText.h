#pragma once
// The texts a widget paints, read by drawing it onto a device that keeps the words and no
// pixels: what the user reads in painted controls that carry no accessible text.

#include <QStringList>

class QWidget;

namespace nolvex::testing {

// Every run of text the widget and its children draw, in drawing order.
QStringList paintedTexts(QWidget& widget);

}  // namespace nolvex::testing
