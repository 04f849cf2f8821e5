#pragma once
// The texts a widget paints, read by drawing it onto a device that keeps the words and no
// pixels: what the user reads in painted controls that carry no accessible text.

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace nolvex::testing {

// A run of text as drawn, with the pixel size of its font.
struct PaintedRun {
  QString text;
  double pixels = 0;
};

// Every run of text the widget and its children draw, in drawing order.
std::vector<PaintedRun> paintedRuns(QWidget& widget);
QStringList paintedTexts(QWidget& widget);

}  // namespace nolvex::testing
