/*
 * Shows the timer's state as a label, a ticking time, a subtitle and two round buttons, and sends
 * the button clicks back to the timer. Changes of the timer and its ticks both lead to refresh,
 * which builds a new TimerPillFace, updates the buttons, lays them out and repaints the body. The
 * text is painted by the body, while the buttons are its child widgets, so place and the body's
 * paintEvent must work from the same column top, figure size and face to stay lined up.
 */
#include "widgets/hero/TimerPill.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/cells/Container.h"
#include "state/focus/TimerNotifier.h"
#include "state/focus/TimerState.h"
#include "theme/AppTheme.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/TabularFigures.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/HeroNow.h"
#include "widgets/hero/HeroStyle.h"
#include "widgets/hero/TileTexts.h"

namespace nolvex {

namespace {

constexpr double kTimerRowHeight = 18;

// Sizes are cut to whole pixels and kept at 1 or more, so the font can come out a little smaller
// than the size asked for.
QFont timerFigureFont(double size) {
  QFont font(AppTheme::displayFamily());
  setLiftedPixelSize(font, std::max(1, static_cast<int>(std::floor(size))));
  font.setBold(true);
  return font;
}

QFont timerSubtitleFont() {
  QFont font;
  setLiftedPixelSize(font, static_cast<int>(HeroStyle::kCaptionSize));
  return font;
}

// Both the painting and the button layout take their vertical position from here. The column is
// centred in the height; when it is taller than the pill it starts at 0 instead of above the edge.
double timerColumnTop(double height) {
  const double total = StatPillLabel::kHeight + HeroStyle::kFigureGap + kTimerRowHeight +
                       HeroStyle::kCaptionGap + liftedTextPixels(HeroStyle::kCaptionSize) * 1.1;
  return std::max(0.0, (height - total) / 2);
}

}  // namespace

TimerPillFace TimerPillFace::of(const TarpinTimerState& state, const QDateTime& now) {
  TimerPillFace face;
  face.time = pillClockText(state.elapsedAt(now));
  face.running = state.status == TimerStatus::Running;
  face.showsStop = state.status != TimerStatus::Idle;
  // A phase with an end time comes before the status, so a session paused within a phase still
  // shows the time left instead of "paused". If no remaining time is given, it reads "00:00 left".
  if (state.phase && state.phaseEndsAt) {
    const auto left = state.phaseRemainingAt(now).value_or(std::chrono::milliseconds(0));
    face.subtitle = (*state.phase == PomodoroPhase::Work ? QStringLiteral("Work")
                                                         : QStringLiteral("Break")) +
                    QStringLiteral(" · ") + pillClockText(left) + QStringLiteral(" left");
  } else if (state.status == TimerStatus::Idle) {
    face.subtitle = QStringLiteral("start a session");
  } else if (face.running) {
    face.subtitle = QStringLiteral("recording…");
  } else {
    face.subtitle = QStringLiteral("paused");
  }
  return face;
}

// ---- TimerPillButton ----

TimerPillButton::TimerPillButton(QString glyph, QString tooltip, QRgb figure, QWidget* parent)
    : QAbstractButton(parent), glyph_(std::move(glyph)), figure_(figure) {
  setToolTip(tooltip);
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
  const int side = static_cast<int>(2 * HeroStyle::kTimerButtonReach);
  setFixedSize(side, side);
}

void TimerPillButton::setLook(const QString& glyph, const QString& tooltip) {
  glyph_ = glyph;
  setToolTip(tooltip);
  update();
}

void TimerPillButton::setFigure(QRgb figure) {
  figure_ = figure;
  update();
}

QSize TimerPillButton::sizeHint() const { return size(); }

// Presses count only within a circle around the centre, so the corners of the square widget do not
// react.
bool TimerPillButton::hitButton(const QPoint& pos) const {
  const QPointF from = QPointF(pos) - QRectF(rect()).center();
  return std::hypot(from.x(), from.y()) <= HeroStyle::kTimerButtonReach;
}

void TimerPillButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = HeroStyle::kTimerButtonSize;
  // The painted circle has its own size, centred in a widget whose side is twice the reach, so the
  // press area is set apart from the look.
  const QRectF circle(QRectF(rect()).center() - QPointF(side / 2, side / 2), QSizeF(side, side));
  painter.setPen(Qt::NoPen);
  painter.setBrush(heroAlpha(figure_, HeroStyle::kTimerButtonFillOpacity));
  painter.drawEllipse(circle);
  ThemedIcon::paintGlyph(painter, circle, glyph_, HeroStyle::kTimerButtonIconSize,
                         QColor::fromRgba(figure_));
}

// ---- TimerPill ----

class TimerPill::Body final : public QWidget {
 public:
  explicit Body(TimerPill& pill) : pill_(pill) {}

 protected:
  // The figure's size and the button positions depend on the body's size, so each resize lays them
  // out again.
  void resizeEvent(QResizeEvent*) override { pill_.place(); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRgb figure = pill_.colors().onGlass;
    const double top = timerColumnTop(height());
    StatPillLabel::paint(painter, QPointF(0, top), width(), QStringLiteral("timer"),
                         QStringLiteral("TIMER"), figure);
    const double rowTop = top + StatPillLabel::kHeight + HeroStyle::kFigureGap;
    const QFont font = timerFigureFont(pill_.figureSize_);
    const QFontMetricsF metrics(font);
    painter.setPen(QColor::fromRgba(figure));
    // The text is drawn from its baseline, placed so that ascent and descent together are centred
    // in the row: with an ascent of 14 and a descent of 4, the baseline lies (18 + 14 - 4) / 2 =
    // 14 below the row's top.
    TabularFigures(font).draw(
        painter,
        QPointF(0, rowTop + (kTimerRowHeight + metrics.ascent() - metrics.descent()) / 2),
        pill_.face_.time);
    const QRectF subtitle(0, rowTop + kTimerRowHeight + HeroStyle::kCaptionGap, width(),
                          liftedTextPixels(HeroStyle::kCaptionSize) * 1.1);
    painter.setFont(timerSubtitleFont());
    painter.setPen(heroAlpha(figure, HeroStyle::kCaptionOpacity));
    painter.drawText(subtitle, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(timerSubtitleFont())
                         .elidedText(pill_.face_.subtitle, Qt::ElideRight, width()));
  }

 private:
  TimerPill& pill_;
};

TimerPill::TimerPill(Container& container, QWidget* parent)
    : StatPillShell(container, HeroStyle::kPillWidth, HeroStyle::kPillHeight, parent),
      container_(container),
      body_(new Body(*this)) {
  setChild(body_);
  const QRgb figure = colors().onGlass;
  start_ = new TimerPillButton(QStringLiteral("play_arrow"), QStringLiteral("Start"), figure, body_);
  stop_ = new TimerPillButton(QStringLiteral("stop"), QStringLiteral("Stop"), figure, body_);
  connect(start_, &QAbstractButton::clicked, this, [this] {
    // The status is read at the moment of the click, not taken from the last painted face, which
    // may be older.
    auto& timer = container_.read(timerProvider);
    if (timer.state().status == TimerStatus::Running) {
      timer.pause();
    } else {
      timer.start();
    }
  });
  connect(stop_, &QAbstractButton::clicked, this, [this] { container_.read(timerProvider).stop(); });
  container.listen(timerProvider, this, [this](TimerNotifier&) { refresh(); });
  container.listen(timerTickProvider, this, [this](const AsyncValue<QDateTime>&) { refresh(); });
  // The buttons keep their own copy of the colour and have to be told of a change, while the body
  // asks the pill for its colour each time it paints.
  container.listen(themeColorsProvider, this, [this](ThemeColorsNotifier& colors) {
    start_->setFigure(colors.state().onGlass);
    stop_->setFigure(colors.state().onGlass);
  });
  // Fills the face and places the buttons for the first time, once both buttons exist.
  refresh();
}

void TimerPill::refresh() {
  face_ = TimerPillFace::of(container_.read(timerProvider).state(), heroNow(container_));
  start_->setLook(face_.running ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                  face_.running ? QStringLiteral("Pause") : QStringLiteral("Start"));
  stop_->setVisible(face_.showsStop);
  // Must come after the new face is set: the room and the button positions depend on its time text
  // and on whether stop is shown.
  place();
  body_->update();
}

void TimerPill::place() {
  // The width to the right of the time that the buttons need; stop and the gap before it count
  // only while stop is shown, so an idle timer leaves the figure more room.
  const double buttons = HeroStyle::kTimerButtonGapBefore + HeroStyle::kTimerButtonSize +
                         (face_.showsStop ? HeroStyle::kTimerButtonGap + HeroStyle::kTimerButtonSize
                                          : 0);
  const double room = std::max(1.0, body_->width() - buttons);
  figureSize_ = HeroStyle::kFigureSize;
  const double natural = TabularFigures(timerFigureFont(figureSize_)).advance(face_.time);
  // Shrinks in proportion to the overflow: a time 80 wide in a room of 60 gets three quarters of
  // the size. The lower limit of 1 keeps the size positive in a very narrow body.
  if (natural > room) figureSize_ = std::max(1.0, figureSize_ * room / natural);
  // Measured again at the final size, so that the buttons follow the time as it will be painted.
  const double timeWidth = TabularFigures(timerFigureFont(figureSize_)).advance(face_.time);
  const double rowTop = timerColumnTop(body_->height()) + StatPillLabel::kHeight +
                        HeroStyle::kFigureGap;
  const double reach = HeroStyle::kTimerButtonReach;
  const double centreY = rowTop + kTimerRowHeight / 2;
  double centreX = timeWidth + HeroStyle::kTimerButtonGapBefore + HeroStyle::kTimerButtonSize / 2;
  // The widget reaches equally far to each side of its centre, so taking the reach off gives its
  // top left corner.
  start_->move(static_cast<int>(std::lround(centreX - reach)),
               static_cast<int>(std::lround(centreY - reach)));
  // One circle plus one gap is the distance from centre to centre. Stop is moved even while
  // hidden, which does no harm to the layout.
  centreX += HeroStyle::kTimerButtonSize + HeroStyle::kTimerButtonGap;
  stop_->move(static_cast<int>(std::lround(centreX - reach)),
              static_cast<int>(std::lround(centreY - reach)));
}

}  // namespace nolvex
