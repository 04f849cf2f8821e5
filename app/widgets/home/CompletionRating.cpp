/*
 * Asks for a rating of one to five stars when a task is finished or given up, with wording chosen
 * by the task's priority. Mouse moves and leaving the widget set hovered_, which paintEvent()
 * turns into filled stars; a release over a star reports the number and closes the popover.
 * Painting and hit testing share starRect(), so the two cannot drift apart.
 */
#include "widgets/home/CompletionRating.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"

namespace nolvex {

namespace {

constexpr int kPadding = 16;
constexpr int kHeadingSize = 15;
constexpr int kLineSize = 13;
constexpr double kStarSize = 28;
constexpr int kHeight = 120;

struct CopyRow {
  const char* finishedHeading;
  const char* finishedLine;
  const char* gaveUpHeading;
  const char* gaveUpLine;
};

// Rows are looked up by the numeric value of TaskPriority, so their order must follow that enum,
// and a new priority needs a row here.
constexpr std::array<CopyRow, 5> kCopy{{
    {"Nice — that's done", "What's next?", "Not today?", "That's alright — how did it go?"},
    {"Small win, still a win", "Rate how it went.", "Skipping this one?",
     "No big deal — rate it and move on."},
    {"Solid — real progress", "That's another one handled.", "Slipping a bit?",
     "Rate it honestly and reset for next time."},
    {"That's a big one down", "Well done — rate how it went.", "This one mattered",
     "Are you sure you want to let it go?"},
    {"You said it had to happen", "And it did. That's the difference between planning and doing.",
     "Are you giving up?", "You said this had to happen — anyhow."},
}};

QPainterPath starPath(const QRectF& box) {
  QPainterPath path;
  const QPointF c = box.center();
  const double outer = box.width() / 2;
  // Ten points, 36 degrees apart and starting at the top, alternate between the outer and inner
  // radius. A box 22 wide gives radii of 11 and 4.62.
  const double inner = outer * 0.42;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    const double angle = -M_PI / 2 + i * M_PI / 5;
    const QPointF p(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
    if (i == 0) {
      path.moveTo(p);
    } else {
      path.lineTo(p);
    }
  }
  path.closeSubpath();
  return path;
}

}  // namespace

RatingCopy completionRatingCopy(TaskPriority priority, bool finished) {
  // The index is not range-checked: the priority must have a value from 0 to 4.
  const CopyRow& row = kCopy[static_cast<std::size_t>(priority)];
  // The texts hold dashes outside ASCII, hence the decoding from UTF-8.
  return finished
             ? RatingCopy{QString::fromUtf8(row.finishedHeading),
                          QString::fromUtf8(row.finishedLine)}
             : RatingCopy{QString::fromUtf8(row.gaveUpHeading), QString::fromUtf8(row.gaveUpLine)};
}

CompletionRatingPopover::CompletionRatingPopover(Container& container, RatingCopy copy,
                                                 std::function<void(int)> onRate, QWidget* parent)
    : QWidget(parent), container_(container), copy_(std::move(copy)), onRate_(std::move(onRate)) {
  setObjectName(QStringLiteral("CompletionRatingPopover"));
  setFixedSize(kWidth, kHeight);
  // Without tracking, moves would arrive only while a button is held, and hovering would fill no
  // stars.
  setMouseTracking(true);
}

// Stars count from 1. The row is centred, so star 3 sits in the middle, and its top is at 120 − 16
// − 28 = 76.
QRectF CompletionRatingPopover::starRect(int star) const {
  const double rowWidth = 5 * kStarSize;
  const double left = (width() - rowWidth) / 2;
  return QRectF(left + (star - 1) * kStarSize, height() - kPadding - kStarSize, kStarSize,
                kStarSize);
}

// Returns 0 away from the stars. Neighbouring boxes share an edge, and a point exactly on it goes
// to the lower star.
int CompletionRatingPopover::starAt(const QPointF& point) const {
  for (int i = 1; i <= 5; ++i) {
    if (starRect(i).contains(point)) return i;
  }
  return 0;
}

void CompletionRatingPopover::enterStar(int star) {
  hovered_ = star;
  update();
}

void CompletionRatingPopover::leaveStar(int star) {
  // Moving from star 4 to star 3 enters 3 before 4 is left: 4's leaving changes nothing then.
  if (hovered_ == star) hovered_ = 0;
  update();
}

void CompletionRatingPopover::tapStar(int star) {
  // The rating is reported before the popover closes; without a callback a tap simply closes it.
  if (onRate_) onRate_(star);
  close();
}

void CompletionRatingPopover::mouseMoveEvent(QMouseEvent* event) {
  const int star = starAt(event->position());
  if (star == hovered_) return;
  // The old star is remembered because enterStar() overwrites hovered_. On a move off the stars,
  // leaveStar() alone runs and clears the hover.
  const int left = hovered_;
  if (star != 0) enterStar(star);
  if (left != 0) leaveStar(left);
}

void CompletionRatingPopover::leaveEvent(QEvent*) {
  // No further move events come once the pointer is outside, so the fill has to be cleared here.
  if (hovered_ != 0) leaveStar(hovered_);
}

void CompletionRatingPopover::mouseReleaseEvent(QMouseEvent* event) {
  if (const int star = starAt(event->position()); star != 0) tapStar(star);
}

void CompletionRatingPopover::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont heading = font();
  setLiftedPixelSize(heading, kHeadingSize);
  heading.setBold(true);
  QFont line = font();
  setLiftedPixelSize(line, kLineSize);
  const QRectF text(kPadding, kPadding, width() - 2 * kPadding, 22);
  painter.setFont(heading);
  painter.setPen(QColor::fromRgba(colors.text));
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, copy_.heading);
  painter.setFont(line);
  painter.setPen(QColor::fromRgba(colors.textSecondary));
  painter.drawText(text.translated(0, 24), Qt::AlignLeft | Qt::AlignVCenter, copy_.line);
  for (int i = 1; i <= 5; ++i) {
    const QPainterPath star = starPath(starRect(i).adjusted(3, 3, -3, -3));
    // Hovering star 3 fills stars 1 to 3 and outlines 4 and 5; with no hover, 0 fills none.
    if (hovered_ >= i) {
      painter.fillPath(star, QColor::fromRgba(kGold));
    } else {
      painter.strokePath(star, QPen(QColor::fromRgba(colors.textMuted), 1.4));
    }
  }
}

}  // namespace nolvex
