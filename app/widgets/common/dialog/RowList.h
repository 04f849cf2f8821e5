#pragma once
// The list of a dialog's rows: rows one under another in a scrolling column, separated by 1 px
// dividers in the hairline colour and replaced whole on every emission of their stream, or, while
// there is no row, a centred text saying so.

#include <QList>
#include <QRgb>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace nolvex {

class RowList final : public QWidget {
  Q_OBJECT

 public:
  RowList(const QString& emptyText, QRgb textColor, int emptySideMargin, QRgb hairline,
          QWidget* parent = nullptr);

  // Removes every row (deleted later, so a row may be removed from its own handler).
  void clear();
  // Adds the row at the end, after a divider when it is not the first.
  void add(QWidget* row);
  // Shows the empty text when no row was added since the last clear.
  void finish();
  bool showsEmptyText() const;

  template <class Row>
  QList<Row*> rows() const {
    return findChildren<Row*>();
  }

 private:
  QLabel* emptyText_;
  QScrollArea* scroll_;
  QVBoxLayout* column_;
  QRgb hairline_;
};

}  // namespace nolvex
