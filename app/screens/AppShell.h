#pragma once
// The stack under the root view: the home screen, then everything drawn over it, then the gate.

#include <QWidget>

class QGridLayout;

namespace nolvex {

class Container;
class HomeScreen;
class ProTourOverlay;

class AppShell final : public QWidget {
  Q_OBJECT

 public:
  explicit AppShell(Container& container, QWidget* parent = nullptr);

  // Adds a layer over those already there, filling the shell; the tour and the gate stay on top.
  void addLayer(QWidget* layer);
  HomeScreen& home() const { return *home_; }
  ProTourOverlay& tour() const { return *tour_; }

 private:
  QGridLayout* stack_;
  HomeScreen* home_;
  ProTourOverlay* tour_;
  QWidget* gate_;
};

}  // namespace nolvex
