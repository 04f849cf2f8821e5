#pragma once
// The idle clock's small controls on a frosted pill: the face's name, the hour form, the ambient
// sound, the pin and the way back to the dashboard, with thin dividers. The row fades in while
// the clock is hovered or touched and out otherwise; faded out it takes no input, so a tap there
// reaches the clock beneath.

#include <QToolButton>
#include <QWidget>

#include "core/motion/FrameTicker.h"
#include "core/motion/Tween.h"
#include "widgets/home/HeroClockPainter.h"

namespace nolvex {

class Container;
class HeroClockControls;

// One control of the row: a text label, or an icon lit in the accent while its switch is on.
class HeroClockAction final : public QToolButton {
  Q_OBJECT

 public:
  HeroClockAction(Container& container, HeroClockControls& row, QWidget* parent);

  // A text control shows its label; an icon control (icon not empty) its symbol.
  void setLook(const QString& label, const QString& icon, bool lit, bool outlined,
               const QString& tooltip);
  const QString& icon() const { return icon_; }
  bool lit() const { return lit_; }
  bool outlined() const { return outlined_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  HeroClockControls& row_;
  QString icon_;
  bool lit_ = false;
  bool outlined_ = false;
};

class HeroClockControls final : public QWidget {
  Q_OBJECT

 public:
  HeroClockControls(Container& container, QWidget* parent);

  HeroClockAction* styleAction() const { return style_; }
  HeroClockAction* hoursAction() const { return hours_; }
  HeroClockAction* soundAction() const { return sound_; }
  HeroClockAction* pinAction() const { return pin_; }
  HeroClockAction* gridAction() const { return grid_; }

  void setBackdrop(ClockBackdropSource source) { backdrop_ = std::move(source); }
  // Fades in or out; hidden the row lets the pointer through.
  void setShown(bool shown);
  bool shown() const { return shown_; }
  double opacity() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void frame();

  Container& container_;
  HeroClockAction* style_;
  HeroClockAction* hours_;
  HeroClockAction* sound_;
  HeroClockAction* pin_;
  HeroClockAction* grid_;
  ClockBackdropSource backdrop_;
  bool shown_ = false;
  Tween fade_{0};
  FrameSubscription frames_;
};

}  // namespace nolvex
