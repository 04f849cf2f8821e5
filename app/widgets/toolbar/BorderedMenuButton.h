#pragma once
// The small bordered square of the priority and deadline buttons: an icon in one of three looks
// (disabled, neutral, coloured by the state colour), pressed to open its menu.

#include <QAbstractButton>
#include <QColor>
#include <QRgb>
#include <functional>

#include "state/toolbar/TaskActionRow.h"

namespace nolvex {

class Container;
struct TarpinColors;

class BorderedMenuButton : public QAbstractButton {
  Q_OBJECT

 public:
  // How the face is drawn.
  struct Face {
    QColor top;
    QColor bottom;
    QColor border;
    QColor icon;
  };

  BorderedMenuButton(Container& container, QWidget* parent = nullptr);

  // The look, icon, state colour, tooltip and enabled flag of the control.
  void setControl(const TaskActionControl& control);
  const TaskActionControl& control() const { return control_; }
  Face face(const TarpinColors& colors) const;
  QSize sizeHint() const override;

 protected:
  // Runs when the enabled button is pressed.
  virtual void openMenu() = 0;
  Container& container() const { return container_; }
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  TaskActionControl control_;
  int side_;
};

}  // namespace nolvex
