#pragma once
// The root view of the planner: fills the main window and holds everything shown in it.

#include <QWidget>

namespace nolvex {

class Container;

class TarpinApp final : public QWidget {
  Q_OBJECT

 public:
  explicit TarpinApp(Container& container, QWidget* parent = nullptr);

 private:
  Container& container_;
};

}  // namespace nolvex
