#pragma once
// The lock wrapper of an editing section: while locked it draws its child faded and lets no
// pointer input reach it or anything inside it; unlocked it is the child as it is.

#include <QWidget>

namespace nolvex {

class Lockable final : public QWidget {
  Q_OBJECT

 public:
  Lockable(QWidget* child, bool locked, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }
  bool isLocked() const { return locked_; }
  void setLocked(bool locked);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watchSubtree(QObject* object);

  QWidget* child_;
  bool locked_ = false;
};

}  // namespace nolvex
