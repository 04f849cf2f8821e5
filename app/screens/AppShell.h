#pragma once
// The stack under the root view: the home screen, then everything drawn over it, then the gate.

#include <QWidget>

class QGridLayout;

namespace nolvex {

class Container;
class HomeScreen;

class AppShell final : public QWidget {
  Q_OBJECT

 public:
  explicit AppShell(Container& container, QWidget* parent = nullptr);

  // Adds a layer over those already there, filling the shell; the gate stays on top.
  void addLayer(QWidget* layer);
  HomeScreen& home() const { return *home_; }

 private:
  QGridLayout* stack_;
  HomeScreen* home_;
  QWidget* gate_;
};

}  // namespace nolvex
