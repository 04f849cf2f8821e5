#pragma once
// The scrolling column of rows under a quick sheet's header, on the sheet's own background.

class QScrollArea;
class QString;
class QVBoxLayout;
class QWidget;

namespace nolvex {

struct SheetBody {
  QScrollArea* scroll;
  // The widget the rows go in, and its column.
  QWidget* rows;
  QVBoxLayout* column;
};

// A transparent, vertically scrolling body named `objectName`, its column padded by `padY`
// above and below.
SheetBody makeSheetBody(QWidget* sheet, const QString& objectName, int padY);

}  // namespace nolvex
