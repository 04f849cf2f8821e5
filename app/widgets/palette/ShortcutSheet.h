#pragma once
// The list of the window's keyboard shortcuts by group, with the system-wide capture key below.

#include <QWidget>

namespace nolvex {

class Container;

class ShortcutSheet final : public QWidget {
  Q_OBJECT

 public:
  // Texts are sized for the window's preset, small ones lifted where the preset lifts them.
  explicit ShortcutSheet(Container& container, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  // The group headings as shown (capitals), in order.
  QStringList headings() const { return headings_; }
  // The number of rows under each heading, in the same order.
  QList<int> rowCounts() const { return rowCounts_; }
  // Width of the column the key caps stand in: 96 px, or the widest cap and a gap.
  int keyColumnWidth() const { return keyColumn_; }

 private:
  QStringList headings_;
  QList<int> rowCounts_;
  int keyColumn_ = 0;
};

}  // namespace nolvex
