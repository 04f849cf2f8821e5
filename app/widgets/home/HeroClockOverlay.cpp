/*
 * Drives and paints the idle clock. The constructor ties one timer and a set of container
 * listeners to either a repaint or a refresh of the control row, while the buttons write to the
 * container or the settings store and leave drawing to those listeners. Each paint lays the column
 * out again from now_ and the settings: face, date and note are measured first, then scaled and
 * centred, then drawn from the scrim upwards. The face, its map and the note of that paint stay in
 * members, so the accessors for them describe the last paint.
 */
#include "widgets/home/HeroClockOverlay.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QTimer>
#include <algorithm>
#include <span>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/ambience/AmbienceCells.h"
#include "state/focus/TimerNotifier.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/HeroClock.h"
#include "state/shell/IdleClock.h"
#include "state/shell/InputMode.h"
#include "theme/AppTheme.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/home/HeroClockControls.h"

namespace nolvex {

namespace {

namespace S = HeroClockStyle;


}  // namespace

HeroClockOverlay::HeroClockOverlay(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      now_(container.read(clockProvider)->now()),
      tick_(new QTimer(this)),
      controls_(new HeroClockControls(container, this)) {
  setObjectName(QStringLiteral("HeroClockOverlay"));
  setMouseTracking(true);
  // Single shot: each timeout reads the clock again and works out the next wait from it, so late
  // timeouts don't add up to a drift as they would with a fixed interval.
  tick_->setSingleShot(true);
  connect(tick_, &QTimer::timeout, this, [this] {
    now_ = container_.read(clockProvider)->now();
    update();
    scheduleTick(withSeconds_);
  });

  // The three settings buttons name only the field they change and derive it from the tuning
  // handed to them, so the other fields keep their stored values.
  connect(controls_->styleAction(), &QToolButton::clicked, this, [this] {
    changeTuning([](const AmbientTuning& t) {
      return AmbientTuningChanges{.clockStyle = nextClockStyle(t.clockStyle)};
    });
  });
  connect(controls_->hoursAction(), &QToolButton::clicked, this, [this] {
    changeTuning(
        [](const AmbientTuning& t) { return AmbientTuningChanges{.clock24h = !t.clock24h}; });
  });
  connect(controls_->soundAction(), &QToolButton::clicked, this, [this] {
    changeTuning([](const AmbientTuning& t) {
      return AmbientTuningChanges{.useThemeSound = !t.useThemeSound};
    });
  });
  // The pin is a flag in the container and doesn't go through the settings store as the three
  // buttons above do.
  connect(controls_->pinAction(), &QToolButton::clicked, this, [this] {
    container_.set(idleClockPinnedProvider, !container_.read(idleClockPinnedProvider));
  });
  connect(controls_->gridAction(), &QToolButton::clicked, this, &HeroClockOverlay::exit);

  const auto follow = [this] {
    const IdleClockSettings& settings = container_.read(idleClockSettingsProvider);
    // A change of the seconds setting replaces the pending wait, which was worked out for the old
    // choice and could leave the seconds standing still. The inactive check starts the very first
    // tick: withSeconds_ begins as false, so without it a clock that shows no seconds would have
    // no timer running.
    if (settings.showSeconds != withSeconds_ || !tick_->isActive()) {
      scheduleTick(settings.showSeconds);
    }
    refreshControls();
    update();
  };
  container_.listen(idleClockSettingsProvider, this, [follow](const auto&) { follow(); });
  container_.listen(idleClockPinnedProvider, this, [follow](bool) { follow(); });
  container_.listen(idleClockUpNextProvider, this, [this](const auto&) { update(); });
  // A session started or paused shows at once; its elapsed time moves on with the tick.
  container_.listen(timerProvider, this, [this](const auto&) { update(); });
  // The input kind decides only whether the controls show, so the clock itself needs no repaint
  // here.
  container_.listen(inputKindProvider, this, [this](InputKind) { refreshControls(); });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  // The first call starts the timer and gives the controls their looks and place before anything
  // has changed.
  follow();
}

// The source is copied into the member first and moved into the controls second; in the other
// order the member could be left with a moved-from function.
void HeroClockOverlay::setBackdropSource(ClockBackdropSource source) {
  backdropSource_ = source;
  controls_->setBackdrop(std::move(source));
  update();
}

// Without a source the picture pointer is null, which paintClockFrost takes as nothing to paint.
ClockBackdrop HeroClockOverlay::backdrop() const {
  return backdropSource_ ? backdropSource_() : ClockBackdrop{};
}

// Applies the change to the tuning the store hands back and writes the result. A failure is only
// printed as a diagnostic; the clock stays as it was.
void HeroClockOverlay::changeTuning(
    const std::function<AmbientTuningChanges(const AmbientTuning&)>& change) {
  const Status stored =
      container_.read(taskRepositoryProvider)
          ->settings()
          .changeAmbientTuning(container_.read(ambientTuningProvider),
                               [&](const AmbientTuning& current) {
                                 return current.copyWith(change(current));
                               });
  if (!stored) printDiagnostic(QStringLiteral("could not store the clock settings"), stored.error());
}

// Remembers the choice for follow() to compare against. Starting a timer that is already running
// restarts it, so there is one pending tick at most.
void HeroClockOverlay::scheduleTick(bool withSeconds) {
  withSeconds_ = withSeconds;
  tick_->start(msUntilClockTick(container_.read(clockProvider)->now().time(), withSeconds));
}

// A touch screen has no hover to reveal the row, so with touch input it stays shown.
bool HeroClockOverlay::controlsShown() const {
  return hovering_ || container_.read(inputKindProvider) == InputKind::Touch;
}

// Sets every button's look from the current settings, then places the row. It runs on hover,
// resize, input and settings changes alike, so it has to give the same result however often it is
// called.
void HeroClockOverlay::refreshControls() {
  const IdleClockSettings& settings = container_.read(idleClockSettingsProvider);
  const bool pinned = container_.read(idleClockPinnedProvider);
  controls_->styleAction()->setLook(clockStyleLabel(settings.clockStyle), QString(), false, false,
                                    QStringLiteral("Switch clock typeface"));
  controls_->hoursAction()->setLook(
      settings.clock24h ? QStringLiteral("24H") : QStringLiteral("12H"), QString(), false, false,
      QStringLiteral("Toggle 12-hour / 24-hour"));
  controls_->soundAction()->setLook(
      QString(),
      settings.useThemeSound ? QStringLiteral("volume_up") : QStringLiteral("volume_off"),
      settings.useThemeSound, false,
      settings.useThemeSound ? QStringLiteral("Mute ambient sound")
                             : QStringLiteral("Play ambient sound"));
  controls_->pinAction()->setLook(QString(), QStringLiteral("push_pin"), pinned, !pinned,
                                  pinned ? QStringLiteral("Pinned on top panel (click to unpin)")
                                         : QStringLiteral("Pin clock while working on timeline"));
  controls_->setShown(controlsShown());
  // The labels above can change the row's width, so it is sized before it is placed from the right
  // edge. In a clock 800 wide a row of 160 goes to x = 800 - 12 - 160 = 628.
  controls_->adjustSize();
  controls_->move(width() - static_cast<int>(S::kRowRight) - controls_->width(),
                  static_cast<int>(S::kRowTop));
  controls_->raise();
}

// Clears both flags, since a pin left set would outlive the clock it belongs to. The widget
// doesn't hide itself here.
void HeroClockOverlay::exit() {
  container_.set(idleClockActiveProvider, false);
  container_.set(idleClockPinnedProvider, false);
}

void HeroClockOverlay::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) exit();
}

void HeroClockOverlay::enterEvent(QEnterEvent*) {
  hovering_ = true;
  refreshControls();
}

void HeroClockOverlay::leaveEvent(QEvent*) {
  hovering_ = false;
  refreshControls();
}

// The row hangs from the right edge, so a new width moves it.
void HeroClockOverlay::resizeEvent(QResizeEvent*) {
  refreshControls();
}

// Time, date, note and focus time are all taken from now_ and not from the clock, so a repaint
// between ticks can't show parts that disagree.
void HeroClockOverlay::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  const IdleClockSettings& settings = container_.read(idleClockSettingsProvider);
  const bool light = !colors.isDark();
  const QColor primary = light ? QColor::fromRgba(colors.text) : QColor::fromRgba(0xFFF8F6F2);
  const QColor secondary = light ? withAlphaF(colors.text, 0.7) : withAlphaF(0xFFF4F1EB, 0.74);
  const std::span<const S::ShadowLook> shadows =
      light ? std::span<const S::ShadowLook>(S::kLightShadows)
            : std::span<const S::ShadowLook>(S::kDarkShadows);
  const QString& style = settings.clockStyle;
  const bool editorial = style == QLatin1String("editorial");
  const QString family = AppTheme::displayFamily();

  face_ = layoutClockFace(style, {clockTexts(now_.time(), settings.clock24h, settings.showSeconds),
                                  primary, secondary, &colors, family});

  // The column: the face, then from 150 px the date line, from 210 px the note.
  double columnWidth = face_.size.width();
  // The height grows as parts are added, and each part's top is the height reached before it. With
  // a face 112 tall and a date 14 tall, the date starts at 112 + 16 = 128 and ends at 142, and a
  // note starts at 154. The editorial face puts its rule at 126 and the date at 138.
  double columnHeight = face_.size.height();
  std::optional<ClockRun> date;
  double dateTop = 0;
  double ruleTop = 0;
  if (height() >= S::kDateMinHeight) {
    columnHeight += editorial ? S::kDateGapEditorial : S::kDateGap;
    if (editorial) {
      ruleTop = columnHeight;
      columnHeight += S::kRuleHeight + S::kRuleGap;
    }
    const S::RunLook& look = editorial ? S::kDateEditorial : S::kDate;
    double dateHeight = 0;
    // Placed at the origin for now: its place in the column depends on columnWidth, which the note
    // may still widen.
    date = placedRun(clockDateLine(now_.date()),
                     paintedClockFont(editorial ? QStringLiteral("Cinzel") : family, look), look,
                     secondary, {}, false, &dateHeight);
    dateTop = columnHeight;
    columnHeight += dateHeight;
    columnWidth = std::max(columnWidth, date->width);
  }
  // Cleared first so that lastNote() doesn't go on reporting a note this paint leaves out.
  note_.reset();
  double noteTop = 0;
  QSizeF noteSize;
  if (height() >= S::kNoteMinHeight) {
    const auto& upNext = container_.read(idleClockUpNextProvider);
    const std::optional<TaskBlock> task =
        upNext.hasValue() ? upNext.value() : std::optional<TaskBlock>();
    const TarpinTimerState& timer = container_.read(timerProvider).state();
    std::optional<qint64> focusSeconds;
    // Only a running session gives seconds; in any other state clockNoteAt gets none.
    if (timer.status == TimerStatus::Running) {
      focusSeconds =
          std::chrono::duration_cast<std::chrono::seconds>(timer.elapsedAt(now_)).count();
    }
    if (const auto text = clockNoteAt(focusSeconds, task, now_, settings.clock24h)) {
      note_ = ClockNote{text->focus ? QStringLiteral("timer") : QStringLiteral("schedule"),
                        text->text, text->focus};
      noteSize = clockNoteSize(*note_, family);
      columnHeight += S::kNoteGap;
      noteTop = columnHeight;
      columnHeight += noteSize.height();
      columnWidth = std::max(columnWidth, noteSize.width());
    }
  }

  // Padded, scaled down (never up) to fit, and centred.
  const double marginY = height() < S::kNoteMinHeight ? S::kMarginYShort : S::kMarginY;
  // The margins are in column units and shrink with it. A column of 500 by 240 in a clock of 400
  // by 300 pads to 556 by 288, so the scale is 400 / 556, about 0.72, and the left margin comes
  // out near 20.
  const double paddedWidth = columnWidth + 2 * S::kMarginX;
  const double paddedHeight = columnHeight + 2 * marginY;
  const double scale = std::min({1.0, width() / paddedWidth, height() / paddedHeight});
  QTransform column;
  column.translate((width() - columnWidth * scale) / 2, (height() - columnHeight * scale) / 2);
  column.scale(scale, scale);
  const auto centred = [&](double partWidth, double top) {
    // Qt applies the left factor first: the part is moved within the column, then the column is
    // scaled and placed. Swapping the factors would leave the offset unscaled.
    return QTransform::fromTranslate((columnWidth - partWidth) / 2, top) * column;
  };
  faceToClock_ = centred(face_.size.width(), 0);

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const double shorter = std::min(width(), height());
  // Beyond its radius the gradient keeps the edge colour. At 800 by 300 the radius is 276, so the
  // corners, some 427 from the centre, get the edge alpha.
  QRadialGradient scrim(QRectF(rect()).center(), S::kScrimRadius * shorter);
  scrim.setColorAt(0, light ? withAlphaF(0xFFFFFFFF, S::kScrimLightCentre)
                            : withAlphaF(0xFF000000, S::kScrimDarkCentre));
  scrim.setColorAt(1, light ? withAlphaF(0xFFFFFFFF, S::kScrimLightEdge)
                            : withAlphaF(0xFF000000, S::kScrimDarkEdge));
  painter.fillRect(rect(), scrim);

  // Shadows under the digits (the glass face casts none) and under the date.
  painter.setTransform(column);
  std::vector<ClockRun> shadowed;
  for (const ClockRun& run : face_.runs) {
    if (!run.shadowed) continue;
    // A copy is shifted into column coordinates for the shadows; face_ keeps its own, as it is
    // painted through faceToClock_ below.
    ClockRun placed = run;
    placed.baseline += QPointF((columnWidth - face_.size.width()) / 2, 0);
    shadowed.push_back(placed);
  }
  if (date) {
    // The date is moved for good, so the same baseline serves its shadow here and its text further
    // down.
    date->baseline += QPointF((columnWidth - date->width) / 2, dateTop);
    shadowed.push_back(*date);
  }
  std::vector<const ClockRun*> shadowedRuns;
  // The pointers are taken only once shadowed has stopped growing, because push_back may move its
  // elements.
  for (const ClockRun& run : shadowed) shadowedRuns.push_back(&run);
  shadows_.paint(painter, shadowedRuns, shadows);

  // setTransform replaces the transform, so each part names the coordinates it is laid out in: the
  // face its own, the date and note the column's.
  painter.setTransform(faceToClock_);
  paintClockFace(painter, face_, colors, backdrop(), faceToClock_);
  painter.setTransform(column);
  if (date) {
    if (editorial) {
      const QRectF rule((columnWidth - S::kRuleWidth) / 2, ruleTop, S::kRuleWidth, S::kRuleHeight);
      QLinearGradient fade(rule.topLeft(), rule.topRight());
      fade.setColorAt(0, Qt::transparent);
      fade.setColorAt(0.5, withAlphaF(secondary.rgba(), S::kRuleAlpha));
      fade.setColorAt(1, Qt::transparent);
      painter.fillRect(rule, fade);
    }
    paintClockRun(painter, *date);
  }
  if (note_) {
    paintClockNote(painter,
                   QRectF(QPointF((columnWidth - noteSize.width()) / 2, noteTop), noteSize),
                   *note_, colors, secondary, family);
  }
}

}  // namespace nolvex
