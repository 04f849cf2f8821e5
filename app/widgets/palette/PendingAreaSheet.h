#pragma once
// The plainly labelled empty pane that a palette command opens while the part of the planner it
// leads to is not in this build yet: it names that part and says so, and does nothing else.

#include <QWidget>

namespace nolvex {

class Container;

class PendingAreaSheet final : public QWidget {
  Q_OBJECT

 public:
  PendingAreaSheet(Container& container, const QString& area, const QString& icon,
                   QWidget* parent = nullptr);

  const QString& area() const { return area_; }
  // "<area> is not available in this build yet."
  QString message() const;

 private:
  QString area_;
};

}  // namespace nolvex
