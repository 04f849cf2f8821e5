#pragma once
// A pane of the home screen: its view clipped to rounded corners, with an outline drawn over it
// that lets every pointer event through.

#include <QWidget>

namespace nolvex {

class Container;

class PaneOutline final : public QWidget {
  Q_OBJECT

 public:
  PaneOutline(Container& container, double radius, QWidget* parent = nullptr);

  // Replaces the pane's view; the old one is deleted.
  void setView(QWidget* view);
  QWidget* view() const { return view_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  Container& container_;
  double radius_;
  QWidget* view_ = nullptr;
  QWidget* outline_;
};

}  // namespace nolvex
