#include "widgets/home/HeroClockOverlay.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/ambience/AmbienceCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/HeroClock.h"
#include "state/shell/IdleClock.h"
#include "state/shell/InputMode.h"
#include "theme/AppTheme.h"
#include "theme/BundledFonts.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"

namespace nolvex {

namespace {

constexpr int kControlsTop = 10;
constexpr int kControlsRight = 12;
constexpr double kDateMinHeight = 150;
constexpr double kNoteMinHeight = 210;

// One run of text of the face: its text, pixel size, weight and colour.
struct Run {
  QString text;
  double size;
  QFont::Weight weight;
  QColor color;
  double gapBefore;
  QString family;
};

QFont runFont(const Run& run) {
  QFont font(run.family);
  font.setPixelSize(static_cast<int>(run.size));
  font.setWeight(run.weight);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QToolButton* controlButton(QWidget* parent, const QString& tip, bool icon) {
  auto* button = new QToolButton(parent);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  if (icon) {
    QFont font(kIconFontFamily);
    font.setPixelSize(14);
    button->setFont(font);
  }
  button->setStyleSheet(QStringLiteral(
      "QToolButton { border: none; border-radius: 12px; padding: 4px 8px; color: white; }"));
  return button;
}

}  // namespace

HeroClockOverlay::HeroClockOverlay(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      now_(container.read(clockProvider)->now()),
      tick_(new QTimer(this)),
      controls_(new QWidget(this)) {
  setObjectName(QStringLiteral("HeroClockOverlay"));
  setMouseTracking(true);
  tick_->setSingleShot(true);
  connect(tick_, &QTimer::timeout, this, [this] {
    now_ = container_.read(clockProvider)->now();
    update();
    scheduleTick(withSeconds_);
  });

  auto* row = new QHBoxLayout(controls_);
  row->setContentsMargins(6, 2, 6, 2);
  row->setSpacing(2);
  styleButton_ = controlButton(controls_, QStringLiteral("Switch clock typeface"), false);
  hoursButton_ = controlButton(controls_, QStringLiteral("Toggle 12-hour / 24-hour"), false);
  soundButton_ = controlButton(controls_, QString(), true);
  pinButton_ = controlButton(controls_, QString(), true);
  auto* grid = controlButton(controls_, QStringLiteral("Show hero widgets"), true);
  grid->setText(QStringLiteral("grid_view"));
  for (QToolButton* b : {styleButton_, hoursButton_, soundButton_, pinButton_, grid}) {
    row->addWidget(b);
  }
  connect(styleButton_, &QToolButton::clicked, this, [this] {
    changeTuning([](const AmbientTuning& t) {
      return AmbientTuningChanges{.clockStyle = nextClockStyle(t.clockStyle)};
    });
  });
  connect(hoursButton_, &QToolButton::clicked, this, [this] {
    changeTuning(
        [](const AmbientTuning& t) { return AmbientTuningChanges{.clock24h = !t.clock24h}; });
  });
  connect(soundButton_, &QToolButton::clicked, this, [this] {
    changeTuning([](const AmbientTuning& t) {
      return AmbientTuningChanges{.useThemeSound = !t.useThemeSound};
    });
  });
  connect(pinButton_, &QToolButton::clicked, this, [this] {
    container_.set(idleClockPinnedProvider, !container_.read(idleClockPinnedProvider));
  });
  connect(grid, &QToolButton::clicked, this, &HeroClockOverlay::exit);

  const auto follow = [this] {
    const IdleClockSettings& settings = container_.read(idleClockSettingsProvider);
    if (settings.showSeconds != withSeconds_ || !tick_->isActive()) {
      scheduleTick(settings.showSeconds);
    }
    refreshControls();
    update();
  };
  container_.listen(idleClockSettingsProvider, this, [follow](const auto&) { follow(); });
  container_.listen(idleClockPinnedProvider, this, [follow](bool) { follow(); });
  container_.listen(idleClockUpNextProvider, this, [this](const auto&) { update(); });
  container_.listen(inputKindProvider, this, [this](InputKind) { refreshControls(); });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  follow();
}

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

void HeroClockOverlay::scheduleTick(bool withSeconds) {
  withSeconds_ = withSeconds;
  tick_->start(msUntilClockTick(container_.read(clockProvider)->now().time(), withSeconds));
}

bool HeroClockOverlay::controlsShown() const {
  return hovering_ || container_.read(inputKindProvider) == InputKind::Touch;
}

void HeroClockOverlay::refreshControls() {
  const IdleClockSettings& settings = container_.read(idleClockSettingsProvider);
  const bool pinned = container_.read(idleClockPinnedProvider);
  styleButton_->setText(clockStyleLabel(settings.clockStyle));
  hoursButton_->setText(settings.clock24h ? QStringLiteral("24H") : QStringLiteral("12H"));
  soundButton_->setText(settings.useThemeSound ? QStringLiteral("volume_up")
                                               : QStringLiteral("volume_off"));
  soundButton_->setToolTip(settings.useThemeSound ? QStringLiteral("Mute ambient sound")
                                                  : QStringLiteral("Play ambient sound"));
  pinButton_->setText(QStringLiteral("push_pin"));
  pinButton_->setToolTip(pinned ? QStringLiteral("Pinned on top panel (click to unpin)")
                                : QStringLiteral("Pin clock while working on timeline"));
  controls_->setVisible(controlsShown());
  controls_->adjustSize();
  controls_->move(width() - kControlsRight - controls_->width(), kControlsTop);
}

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

void HeroClockOverlay::resizeEvent(QResizeEvent*) {
  refreshControls();
}

void HeroClockOverlay::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  const IdleClockSettings& settings = container_.read(idleClockSettingsProvider);
  const bool light = !colors.isDark();
  const QColor primary = light ? QColor::fromRgba(colors.text) : QColor::fromRgba(0xFFF8F6F2);
  const QColor secondary = light ? withAlphaF(colors.text, 0.7) : withAlphaF(0xFFF4F1EB, 0.74);
  const ClockTexts texts = clockTexts(now_.time(), settings.clock24h, settings.showSeconds);
  const QString& style = settings.clockStyle;
  const bool editorial = style == QLatin1String("editorial");
  const QString display = AppTheme::displayFamily();
  const QString serif = QStringLiteral("Cinzel");
  const bool glass =
      style != QLatin1String("minimal") && !editorial && style != QLatin1String("bold");

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const double shorter = std::min(width(), height());
  QRadialGradient scrim(rect().center(), 0.92 * shorter);
  scrim.setColorAt(0, light ? QColor(255, 255, 255, 61) : QColor(0, 0, 0, 66));
  scrim.setColorAt(1, light ? QColor(255, 255, 255, 20) : QColor(0, 0, 0, 36));
  painter.fillRect(rect(), scrim);

  // The face as runs of text on one baseline.
  std::vector<Run> runs;
  if (style == QLatin1String("minimal")) {
    runs = {{texts.hour, 118, QFont::Light, primary, 0, display},
            {QStringLiteral(":"), 102, QFont::Light, withAlphaF(secondary.rgba(), 0.5), 6, display},
            {texts.minute, 118, QFont::Light, primary, 6, display}};
    if (texts.second) runs.push_back({*texts.second, 38, QFont::Light, secondary, 10, display});
    if (texts.amPm) runs.push_back({*texts.amPm, 17, QFont::Medium, secondary, 14, display});
  } else if (editorial) {
    runs = {{texts.hour, 108, QFont::Normal, primary, 0, serif},
            {QStringLiteral(":"), 88, QFont::Normal, withAlphaF(secondary.rgba(), 0.62), 10, serif},
            {texts.minute, 108, QFont::Normal, primary, 10, serif}};
    if (texts.second) runs.push_back({*texts.second, 32, QFont::Normal, secondary, 10, serif});
    if (texts.amPm) runs.push_back({*texts.amPm, 17, QFont::Normal, secondary, 14, serif});
  } else if (style == QLatin1String("bold")) {
    runs = {{texts.hour, 112, QFont::Bold, primary, 0, display},
            {QStringLiteral("|"), 64, QFont::Light, QColor::fromRgba(colors.accent), 20, display},
            {texts.minute, 112, QFont::Light, withAlphaF(primary.rgba(), 0.92), 20, display}};
    if (texts.amPm) runs.push_back({*texts.amPm, 15, QFont::DemiBold, secondary, 14, display});
    if (texts.second) runs.push_back({*texts.second, 28, QFont::Light, secondary, 6, display});
  } else {
    runs = {{texts.hour, 78, QFont::Medium, primary, 0, display},
            {QStringLiteral(":"), 40, QFont::Medium, withAlphaF(colors.text, light ? 0.45 : 0.55),
             12, display},
            {texts.minute, 78, QFont::Medium, primary, 12, display}};
    if (texts.second) runs.push_back({*texts.second, 40, QFont::Medium, primary, 10, display});
  }

  double faceWidth = 0, ascent = 0, descent = 0;
  for (const Run& run : runs) {
    const QFontMetricsF metrics(runFont(run));
    faceWidth += run.gapBefore + metrics.horizontalAdvance(run.text);
    ascent = std::max(ascent, metrics.ascent());
    descent = std::max(descent, metrics.descent());
  }
  const double tile = glass ? 138 : 0;
  const double faceHeight = glass ? tile : ascent + descent;
  if (glass) faceWidth += 2 * (tile - 78) + (texts.second ? 84 - 40 : 0);

  const bool showDate = height() >= kDateMinHeight;
  std::optional<QString> note;
  const auto& upNext = container_.read(idleClockUpNextProvider);
  if (upNext.hasValue() && upNext.value()) {
    note = upNextNote(*upNext.value(), now_, settings.clock24h);
  }
  const bool showNote = height() >= kNoteMinHeight && note.has_value();
  QFont dateFont(editorial ? serif : display);
  dateFont.setPixelSize(15);
  dateFont.setWeight(editorial ? QFont::Normal : QFont::Medium);
  dateFont.setLetterSpacing(QFont::AbsoluteSpacing, editorial ? 3.8 : 3.2);
  const double dateHeight =
      showDate ? (editorial ? 14 + 12 : 16) + QFontMetricsF(dateFont).height() : 0;
  QFont noteFont(display);
  noteFont.setPixelSize(12);
  noteFont.setWeight(QFont::Medium);
  const double noteHeight = showNote ? 12 + 26 : 0;

  const double margin = height() < kNoteMinHeight ? 14 : 24;
  const double columnWidth = faceWidth + 56;
  const double columnHeight = faceHeight + dateHeight + noteHeight + 2 * margin;
  const double scale = std::min({1.0, width() / columnWidth, height() / columnHeight});
  painter.translate(width() / 2.0, height() / 2.0);
  painter.scale(scale, scale);
  double top = -(faceHeight + dateHeight + noteHeight) / 2;

  double x = -faceWidth / 2;
  if (glass) {
    const QColor fill = light ? withAlphaF(0xFFFFFFFF, 0.58) : withAlphaF(0xFF0A0D14, 0.44);
    const QColor border = light ? withAlphaF(colors.border, 0.55) : withAlphaF(0xFFFFFFFF, 0.14);
    for (const Run& run : runs) {
      x += run.gapBefore;
      if (run.text == QLatin1String(":")) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(run.color);
        painter.drawEllipse(QPointF(x + 2.5, top + tile / 2 - 8), 2.5, 2.5);
        painter.drawEllipse(QPointF(x + 2.5, top + tile / 2 + 8), 2.5, 2.5);
        x += 5;
        continue;
      }
      const bool small = run.size == 40;
      const QRectF box(x, top + (small ? tile - 88 : 0), small ? 84 : tile, small ? 88 : tile);
      painter.setPen(QPen(border, 1));
      painter.setBrush(fill);
      painter.drawRoundedRect(box, small ? 16 : 22, small ? 16 : 22);
      painter.setPen(Qt::NoPen);
      painter.setBrush(withAlphaF(light ? colors.text : 0xFFFFFFFF, 0.08));
      painter.drawRect(QRectF(box.left(), box.center().y() - 0.4, box.width(), 0.8));
      painter.setFont(runFont(run));
      painter.setPen(run.color);
      painter.drawText(box, Qt::AlignCenter, run.text);
      if (!small && run.text == texts.hour && texts.amPm) {
        QFont label(display);
        label.setPixelSize(10);
        label.setWeight(QFont::DemiBold);
        painter.setFont(label);
        painter.setPen(withAlphaF(run.color.rgba(), 0.62));
        painter.drawText(box.topLeft() + QPointF(12, 10 + 10), *texts.amPm);
      }
      x += box.width();
    }
  } else {
    const double baseline = top + ascent;
    for (const Run& run : runs) {
      x += run.gapBefore;
      const QFont font = runFont(run);
      painter.setFont(font);
      painter.setPen(run.color);
      painter.drawText(QPointF(x, baseline), run.text);
      x += QFontMetricsF(font).horizontalAdvance(run.text);
    }
  }
  top += faceHeight;

  if (showDate) {
    top += editorial ? 14 : 16;
    if (editorial) {
      QLinearGradient rule(-22, 0, 22, 0);
      rule.setColorAt(0, Qt::transparent);
      rule.setColorAt(0.5, withAlphaF(secondary.rgba(), 0.65));
      rule.setColorAt(1, Qt::transparent);
      painter.fillRect(QRectF(-22, top, 44, 1), rule);
      top += 12;
    }
    painter.setFont(dateFont);
    painter.setPen(secondary);
    const double h = QFontMetricsF(dateFont).height();
    painter.drawText(QRectF(-faceWidth, top, 2 * faceWidth, h), Qt::AlignCenter,
                     clockDateLine(now_.date()));
    top += h;
  }
  if (showNote) {
    top += 12;
    painter.setFont(noteFont);
    const double w = QFontMetricsF(noteFont).horizontalAdvance(*note) + 24;
    const QRectF chip(-w / 2, top, w, 26);
    painter.setPen(
        QPen(light ? withAlphaF(colors.border, 0.45) : withAlphaF(0xFFFFFFFF, 0.12), 0.8));
    painter.setBrush(light ? withAlphaF(0xFFFFFFFF, 0.52) : withAlphaF(0xFF000000, 0.3));
    painter.drawRoundedRect(chip, 13, 13);
    painter.setPen(withAlphaF(secondary.rgba(), 0.92));
    painter.drawText(chip, Qt::AlignCenter, *note);
  }
}

}  // namespace nolvex
