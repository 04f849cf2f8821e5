#pragma once
// The list of the window's keyboard shortcuts by group, with the system-wide capture key below.

#include <QWidget>

namespace nolvex {

class Container;

class ShortcutSheet final : public QWidget {
  Q_OBJECT

 public:
  explicit ShortcutSheet(Container& container, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  // The group headings as shown (capitals), in order.
  QStringList headings() const { return headings_; }
  // The number of rows under each heading, in the same order.
  QList<int> rowCounts() const { return rowCounts_; }

 private:
  QStringList headings_;
  QList<int> rowCounts_;
};

}  // namespace nolvex
