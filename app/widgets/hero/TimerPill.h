#pragma once
// The timer tile's pill: the focus time ticking, start / pause and stop buttons, and a subtitle
// that says what the timer is doing.

#include <QAbstractButton>
#include <QDateTime>

#include "widgets/hero/StatPills.h"

namespace nolvex {

struct TarpinTimerState;

// What the pill shows for a timer state at a moment.
struct TimerPillFace {
  QString time;
  // The start button shows pause while the timer runs.
  bool running = false;
  bool showsStop = false;
  QString subtitle;

  static TimerPillFace of(const TarpinTimerState& state, const QDateTime& now);
  bool operator==(const TimerPillFace&) const = default;
};

// A round button of the pill: a circle with a glyph, taking presses within its reach.
class TimerPillButton final : public QAbstractButton {
  Q_OBJECT

 public:
  TimerPillButton(QString glyph, QString tooltip, QRgb figure, QWidget* parent = nullptr);

  const QString& glyph() const { return glyph_; }
  void setLook(const QString& glyph, const QString& tooltip);
  void setFigure(QRgb figure);
  QSize sizeHint() const override;

 protected:
  bool hitButton(const QPoint& pos) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString glyph_;
  QRgb figure_;
};

class TimerPill final : public StatPillShell {
  Q_OBJECT

 public:
  explicit TimerPill(Container& container, QWidget* parent = nullptr);

  const TimerPillFace& face() const { return face_; }
  TimerPillButton& startButton() const { return *start_; }
  TimerPillButton& stopButton() const { return *stop_; }
  // The figure's size after shrinking to fit.
  double figureSize() const { return figureSize_; }

 private:
  class Body;
  void refresh();
  void place();

  Container& container_;
  Body* body_;
  TimerPillButton* start_;
  TimerPillButton* stop_;
  TimerPillFace face_;
  double figureSize_ = 17;
};

}  // namespace nolvex
