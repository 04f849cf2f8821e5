#pragma once
// A left-button tap (press and release) delivered straight to a widget.

#include <QPoint>

class QWidget;

namespace nolvex::testing {

void tap(QWidget* widget, QPoint at);

}  // namespace nolvex::testing
