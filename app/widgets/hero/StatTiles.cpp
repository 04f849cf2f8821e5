/*
 * Turns the values held by the container's cells into the small dashboard tiles that show one
 * figure each. A stat pill keeps no figures of its own: when a watched cell reports, the whole
 * face is built again from the container and handed to the shared pill widget, which draws it. The
 * second clock adds input on top, so a tap starts a ripple and stores a new offset in the
 * settings. The show-up tile instead keeps three strings as shared state; its refresh fills them
 * and a nested child widget reads them back while painting.
 */
#include "widgets/hero/StatTiles.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "state/focus/TimerNotifier.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "state/shell/InsightCells.h"
#include "state/shell/StatisticsCells.h"
#include "models/schedule/ShowUpStars.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/common/ElidedLines.h"
#include "widgets/common/LiftedText.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/GlanceValues.h"
#include "widgets/hero/HeroNow.h"
#include "widgets/hero/HeroStyle.h"
#include "widgets/hero/ShowUpStarsView.h"
#include "widgets/hero/TileTexts.h"

namespace nolvex {

namespace {

constexpr double kShowUpTitleSize = 15;
constexpr FrameTime kClockRippleSpan = std::chrono::milliseconds(350);
// The ripple's opacity at the moment of the tap; paintEvent fades it to zero as the circle grows.
constexpr double kClockRippleOpacity = 0.16;
constexpr double kShowUpWeeksOpacity = 0.75;
constexpr double kShowUpCaptionOpacity = 0.55;

// The result is null while the cell has no value, so callers test the pointer before they use it.
// It points at the value the cell holds, not at a copy.
template <class T>
const T* statLoaded(Container& container, const StreamCell<T>& cell) {
  return container.read(cell).valueOrNull();
}

// Two kinds of absence become one here: the cell may have no value yet, or it may have loaded an
// empty optional. Callers get nullopt for both and show the same fallback.
std::optional<AppStat> statRow(Container& container) {
  const auto* row = statLoaded(container, appStatsProvider);
  return row ? *row : std::nullopt;
}

// The offset is in minutes. No row, no stored offset and a stored 0 all give 0, which the face
// shows as not set.
qint64 statOffset(Container& container) {
  const auto row = statRow(container);
  return row ? row->secondClockOffsetMinutes.value_or(0) : 0;
}

QString loadHoursText(InsightDuration load) {
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(load).count();
  const double hours = static_cast<double>(minutes) / 60.0;
  if (hours >= 10) return QStringLiteral("%1h").arg(std::llround(hours));
  return QStringLiteral("%1h").arg(hours, 0, 'f', 1);
}

// Sets just the icon and the label; other fields keep the defaults of StatPillFace until a case in
// statTileFace changes them.
StatPillFace statFaceBase(HeroTile tile, const char* label) {
  StatPillFace face;
  face.icon = HeroTileX::iconName(tile);
  face.label = QString::fromUtf8(label);
  return face;
}

}  // namespace

// The last finished task has its own width because its figure is a title on up to two lines, not a
// short number.
int statTileWidth(HeroTile tile) {
  return tile == HeroTile::lastCompleted ? HeroStyle::kLastFinishedWidth : HeroStyle::kPillWidth;
}

// Reads the container afresh on each call and keeps nothing between calls, so it serves both the
// first face in the constructor and later refreshes. Each case must give a usable face while its
// cell is still empty.
StatPillFace statTileFace(Container& container, HeroTile tile) {
  switch (tile) {
    case HeroTile::focused: {
      StatPillFace face = statFaceBase(tile, "FOCUSED");
      const auto* stats = statLoaded(container, focusStatsProvider);
      face.figure = _hours(stats ? std::optional(stats->total) : std::nullopt);
      face.caption = QStringLiteral("today ") +
                     _hours(stats ? std::optional(stats->today) : std::nullopt);
      return face;
    }
    case HeroTile::consistency: {
      StatPillFace face = statFaceBase(tile, "CONSISTENCY");
      const auto* ratio = statLoaded(container, consistencyProvider);
      // The cell can be loaded and still hold no ratio, so both the pointer and the optional are
      // tested before the double dereference below. A ratio of 0.834 shows as "83%".
      const bool known = ratio && *ratio;
      face.figure = known ? QStringLiteral("%1%").arg(std::lround(**ratio * 100))
                          : QStringLiteral("—");
      face.caption = known ? QStringLiteral("last 30 days") : QStringLiteral("no results yet");
      return face;
    }
    case HeroTile::dailyStreak: {
      StatPillFace face = statFaceBase(tile, "DAILY");
      const auto row = statRow(container);
      face.figure = QString::number(row ? row->openStreak : 0);
      face.caption = QStringLiteral("best %1").arg(row ? row->bestOpenStreak : 0);
      return face;
    }
    case HeroTile::taskStreaks: {
      StatPillFace face = statFaceBase(tile, "TASK STREAKS");
      const auto* combined = statLoaded(container, combinedTaskStreakProvider);
      face.figure = QString::number(combined ? *combined : 0);
      const auto* best = statLoaded(container, bestStreakProvider);
      if (best && *best) {
        const QString title = (*best)->title.isEmpty() ? QStringLiteral("Untitled") : (*best)->title;
        // The title goes in last, so a place marker such as %1 inside a user's title is shown as
        // typed and not filled in.
        face.caption = QStringLiteral("best %1 · %2").arg((*best)->streak).arg(title);
      } else {
        face.caption = QStringLiteral("all repeats combined");
      }
      return face;
    }
    case HeroTile::level: {
      StatPillFace face = statFaceBase(tile, "LEVEL");
      const auto* level = statLoaded(container, levelProgressProvider);
      // Without a loaded level the pill shows "Lv 1" and an empty progress bar.
      face.figure = QStringLiteral("Lv %1").arg(level ? level->level : 1);
      face.progress = level ? level->fractionToNext() : 0.0;
      return face;
    }
    case HeroTile::dayLoad: {
      StatPillFace face = statFaceBase(tile, "TODAY'S LOAD");
      const auto* load = statLoaded(container, todayLoadProvider);
      face.figure = loadHoursText(load ? load->load : InsightDuration(0));
      const bool over = load && load->over;
      face.caption = over ? QStringLiteral("more than fits") : QStringLiteral("scheduled");
      // The colour is set just for an overfull day; otherwise the face keeps its default caption
      // colour.
      if (over) face.captionColor = HeroStyle::kWarningColor;
      face.captionLines = 2;
      return face;
    }
    case HeroTile::personalBest: {
      StatPillFace face = statFaceBase(tile, "BEST DAY");
      const auto* best = statLoaded(container, personalBestProvider);
      const bool known = best && *best;
      face.figure = known ? _hours((*best)->focused) : QStringLiteral("—");
      face.caption = known ? formatDate((*best)->day) : QStringLiteral("no focus logged yet");
      face.captionLines = 2;
      return face;
    }
    case HeroTile::lastCompleted: {
      StatPillFace face = statFaceBase(tile, "LAST FINISHED");
      face.figureIsText = true;
      face.figureSize = HeroStyle::kLastFinishedTitleSize;
      face.figureLines = 2;
      const auto* last = statLoaded(container, lastCompletedProvider);
      if (last && *last) {
        // Trimmed before the test, so a title made of spaces also becomes "Untitled".
        const QString title = (*last)->title.trimmed();
        face.figure = title.isEmpty() ? QStringLiteral("Untitled") : title;
        // A missing rating and a rating of 0 both leave the stars empty. The cap of 10 is applied
        // on the 64-bit value, before the cast to int, so a huge stored number can neither
        // overflow nor fill the pill.
        if ((*last)->rating && *(*last)->rating > 0) {
          face.stars = QString(QStringLiteral("★")).repeated(static_cast<int>(
              std::min<qint64>(*(*last)->rating, 10)));
        }
      } else {
        face.figure = QStringLiteral("Nothing yet");
      }
      return face;
    }
    case HeroTile::sessionRing: {
      StatPillFace face = statFaceBase(tile, "SESSION");
      const auto* session = statLoaded(container, liveSessionProvider);
      const bool running = session && *session;
      face.figure = running ? QStringLiteral("%1/%2").arg((*session)->done).arg((*session)->total)
                            : QStringLiteral("—");
      face.caption = running ? QStringLiteral("rounds done") : QStringLiteral("none running");
      return face;
    }
    case HeroTile::secondClock: {
      StatPillFace face = statFaceBase(tile, "ELSEWHERE");
      const qint64 offset = statOffset(container);
      // The offset is in minutes and addSecs wants seconds: an offset of 90 moves the clock 5400
      // seconds ahead, a negative one moves it back.
      face.figure = formatClock(heroNow(container).addSecs(offset * 60));
      face.caption = offset == 0 ? QStringLiteral("tap to set an offset") : _offsetLabel(offset);
      face.captionLines = 2;
      return face;
    }
    // These kinds are named one by one instead of under a default label, so a compiler that warns
    // about unhandled enumerators can point here when a new tile is added.
    case HeroTile::timer:
    case HeroTile::companion:
    case HeroTile::pins:
    case HeroTile::nowNext:
    case HeroTile::unscheduled:
    case HeroTile::onThisDay:
    case HeroTile::pushed:
    case HeroTile::trend:
    case HeroTile::heatmap:
    case HeroTile::activity:
    case HeroTile::trackBreakdown:
    case HeroTile::backupNudge:
    case HeroTile::storage:
    case HeroTile::dailyNote:
    case HeroTile::moodboard:
    case HeroTile::ambientVideo:
    case HeroTile::quotes:
    case HeroTile::games:
    case HeroTile::habits:
    case HeroTile::friends:
    case HeroTile::phone:
    case HeroTile::teamStatus:
      break;
  }
  // Not one of the stat pills: a face with no figure.
  return statFaceBase(tile, "");
}

// ---- StatTile ----

StatTile::StatTile(Container& container, HeroTile tile, QWidget* parent)
    : StatPill(container, statTileFace(container, tile), parent, statTileWidth(tile)),
      container_(container),
      tile_(tile) {
  // The glance's cells, and the ones only the full figure reads.
  watchGlanceCells(container, tile, this, [this] { refresh(); });
  // The cell's new value is ignored: refresh() reads what it needs from the container, so one
  // callback fits cells of different types.
  const auto again = [this](const auto&) { refresh(); };
  if (tile == HeroTile::taskStreaks) container.listen(bestStreakProvider, this, again);
  if (tile == HeroTile::lastCompleted) container.listen(lastCompletedProvider, this, again);
  // Just the second clock gets a ticker. The other kinds leave ticker_ null, and paintEvent uses
  // that to skip the ripple.
  if (tile == HeroTile::secondClock) {
    setCursor(Qt::PointingHandCursor);
    ticker_ = container.read(frameTickerProvider);
    rippleFrames_ = ticker_->subscribe(
        [this](const FrameTick&) {
          // The repaint is asked for before the stop, so the frame that ends the tween still
          // triggers one more paint, and that paint finds the tween at 1 and leaves the circle
          // out.
          update();
          if (!ripple_.movingAt(ticker_->now())) rippleFrames_.stop();
        },
        {}, this);
  }
}

void StatTile::paintEvent(QPaintEvent* event) {
  StatPill::paintEvent(event);
  if (!ticker_) return;
  const double grown = ripple_.valueAt(ticker_->now());
  // At 1 the circle would be fully faded, so nothing is drawn. The tween also starts at 1, which
  // keeps a clock that was never tapped free of a ripple.
  if (grown >= 1) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath pill;
  pill.addRoundedRect(QRectF(box()), HeroStyle::kGlassRadius, HeroStyle::kGlassRadius);
  painter.setClipPath(pill);
  // The box's diagonal is the longest distance a ripple must cover, so even a tap in a corner
  // floods the whole pill. In a box of 120 by 50 the diagonal is 130; halfway through, the radius
  // is 65 and the opacity 0.08.
  const double reach = std::hypot(box().width(), box().height()) * grown;
  painter.setPen(Qt::NoPen);
  painter.setBrush(heroAlpha(colors().onGlass, kClockRippleOpacity * (1 - grown)));
  painter.drawEllipse(rippleAt_, reach, reach);
}

void StatTile::refresh() { setFace(statTileFace(container_, tile_)); }

void StatTile::mousePressEvent(QMouseEvent* event) {
  if (tile_ != HeroTile::secondClock || event->button() != Qt::LeftButton) {
    StatPill::mousePressEvent(event);
    return;
  }
  // Remembers that the press began on this tile; the release handler acts on a tap just when this
  // is set.
  pressed_ = true;
  event->accept();
}

void StatTile::mouseReleaseEvent(QMouseEvent* event) {
  // The exchange reads and clears the flag in one step, so one press leads to at most one stored
  // offset. For other kinds the first test already decides and the flag is left alone.
  if (tile_ != HeroTile::secondClock || !std::exchange(pressed_, false)) {
    StatPill::mouseReleaseEvent(event);
    return;
  }
  event->accept();
  // Letting go outside the tile cancels the tap; the flag is already cleared by then.
  if (!rect().contains(event->position().toPoint())) return;
  // With motion turned off only the ripple is skipped; the offset below is stored either way.
  if (container_.read(motionEnabledProvider)) {
    rippleAt_ = event->position();
    // Jumping back to 0 first lets a second tap restart a ripple that is still growing, from the
    // new point.
    ripple_.jumpTo(0);
    ripple_.retarget(1, ticker_->now(), kClockRippleSpan, QEasingCurve::OutCubic);
    rippleFrames_.start();
  }
  const auto row = statRow(container_);
  // An unset offset stays nullopt here and isn't turned into 0 as in statOffset, so
  // nextSecondClockOffset can tell the two apart. The clamp keeps the 64-bit value within int
  // before the cast.
  const std::optional<int> current =
      row && row->secondClockOffsetMinutes
          ? std::optional<int>(static_cast<int>(std::clamp<qint64>(
                *row->secondClockOffsetMinutes, -100000, 100000)))
          : std::nullopt;
  const Status stored = container_.read(taskRepositoryProvider)
                            ->settings()
                            .setSecondClockOffset(nextSecondClockOffset(current));
  // A failed write is just logged. The face isn't changed by this handler, so no rollback is
  // needed.
  if (!stored) printDiagnostic(QStringLiteral("could not set the second clock"), stored.error());
}

// ---- ShowUpTile ----

class ShowUpTile::Lines final : public QWidget {
 public:
  Lines(ShowUpTile& tile, QWidget* parent) : QWidget(parent), tile_(tile) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRgb figure = tile_.colors().onGlass;
    QFont title;
    setLiftedPixelSize(title, static_cast<int>(kShowUpTitleSize));
    title.setBold(true);
    QFont small;
    setLiftedPixelSize(small, static_cast<int>(HeroStyle::kCaptionSize));
    struct Line {
      // A reference, so the two fonts must be declared before the array and outlive it.
      const QFont& font;
      QColor color;
      QString text;
    };
    const Line lines[] = {
        {title, QColor::fromRgba(figure), elidedLines(tile_.lines_[0], title, width(), 2)},
        {small, heroAlpha(figure, kShowUpWeeksOpacity),
         elidedLines(tile_.lines_[1], small, width(), 2)},
        {small, heroAlpha(figure, kShowUpCaptionOpacity),
         elidedLines(tile_.lines_[2], small, width(), 2)},
    };
    // The first pass measures and the second draws, because the start position depends on the
    // summed height. Both passes must measure alike or the lines would drift apart.
    double total = 0;
    for (const Line& line : lines) {
      total += QFontMetricsF(line.font).boundingRect(QRectF(0, 0, width(), 1000), 0, line.text).height();
    }
    // Centres the block: lines totalling 48 in a height of 60 start at 6. If the text is taller
    // than the widget it starts at 0, so the first line stays visible.
    double y = std::max(0.0, (height() - total) / 2);
    for (const Line& line : lines) {
      const double h =
          QFontMetricsF(line.font).boundingRect(QRectF(0, 0, width(), 1000), 0, line.text).height();
      painter.setFont(line.font);
      painter.setPen(line.color);
      painter.drawText(QRectF(0, y, width(), h), Qt::AlignLeft | Qt::AlignTop, line.text);
      y += h;
    }
  }

 private:
  ShowUpTile& tile_;
};

// The star ladder and the lines beside it, laid out again whenever the shell's framing changes.
class ShowUpTile::Row final : public QWidget {
 public:
  explicit Row(ShowUpTile& tile) : tile_(tile) {}

 protected:
  void resizeEvent(QResizeEvent*) override {
    // The tile creates this row before the stars and the text, so a resize may come while either
    // pointer is still null.
    if (!tile_.stars_ || !tile_.text_) return;
    const int side = HeroStyle::kShowUpStarsSide;
    tile_.stars_->move(0, std::max(0, (height() - side) / 2));
    // The text takes the width that is left beside the stars, held at 0 when the row is narrower
    // than the ladder and its gap.
    const int left = side + HeroStyle::kShowUpGap;
    tile_.text_->setGeometry(left, 0, std::max(0, width() - left), height());
  }

 private:
  ShowUpTile& tile_;
};

ShowUpTile::ShowUpTile(Container& container, QWidget* parent)
    : StatPillShell(container, HeroStyle::kShowUpWidth, HeroStyle::kPillHeight, parent),
      container_(container) {
  // The row comes first because the stars and the text are created as its children. Both pointers
  // must be set before refresh() runs, since it uses them without a test.
  auto* row = new Row(*this);
  stars_ = new ShowUpStarsView(container.read(showUpProgressProvider), colors().onGlass,
                               HeroStyle::kShowUpStarsSide, row);
  text_ = new Lines(*this, row);
  setChild(row);
  container.listen(showUpProgressProvider, this, [this](const ShowUpProgress&) { refresh(); });
  refresh();
}

// Fills the strings before it asks the text widget to repaint, as that widget reads them while
// painting. The stars get the progress and the current colour directly.
void ShowUpTile::refresh() {
  const ShowUpProgress progress = container_.read(showUpProgressProvider);
  lines_[0] = progress.stars == 1 ? QStringLiteral("1 star")
                                  : QStringLiteral("%1 stars").arg(progress.stars);
  lines_[1] = QStringLiteral("%1/5 this week · %2/5 weeks")
                  .arg(progress.daysThisWeek)
                  .arg(progress.partial);
  lines_[2] = ShowUpStars::captionFor(progress);
  stars_->setProgress(progress, colors().onGlass);
  text_->update();
}

}  // namespace nolvex
