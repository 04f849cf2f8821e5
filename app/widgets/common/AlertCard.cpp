/*
 * Shows one alert and runs its limited life. The constructor builds the children and then colours
 * them, and the first show starts the entrance. The close button and the end of the countdown both
 * go through dismiss(), while Open and the snooze chips stop the countdown and hand over to
 * onOpen_ or the notification service without calling onDismiss_. A separate timer repaints the
 * life bar, and hovering halts it together with the countdown.
 */
#include "widgets/common/AlertCard.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/cells/Container.h"
#include "state/notifications/NotificationService.h"
#include "theme/AppTheme.h"
#include "theme/BundledFonts.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/common/ActionChip.h"
#include "widgets/common/ElidedLines.h"

namespace nolvex {
namespace {

constexpr int kAlertPadding = 14;
constexpr int kBadgeSize = 28;
constexpr int kCloseSize = 24;
constexpr int kColumnGap = 10;
constexpr int kTextWidth = AlertCard::kWidth - 2 * kAlertPadding - kBadgeSize - kColumnGap - kCloseSize;
constexpr double kAlertRadius = 14;
constexpr double kLifeBarHeight = 2.5;
constexpr int kFadeMs = 220;
constexpr int kSlideMs = 260;
// Over the 14 second life this makes 280 repaints, so the 320 pixel bar shrinks by little more
// than a pixel each time.
constexpr int kLifeRepaintMs = 50;
// 300 and 900 seconds are the 5 and 15 minutes written on the chips in build(), so change both
// places together.
constexpr std::chrono::seconds kShortSnooze{300};
constexpr std::chrono::seconds kLongSnooze{900};
constexpr int kChipGap = 6;
// The chips sit under the text and the close button.
constexpr int kChipRowWidth = AlertCard::kWidth - kAlertPadding - kAlertPadding / 2 - kBadgeSize - kColumnGap;

// The chips in order, wrapped onto a new row where the next one would not fit.
QVBoxLayout* wrappedChips(const QList<ActionChip*>& chips) {
  auto* rows = new QVBoxLayout;
  rows->setSpacing(kChipGap);
  rows->setContentsMargins(0, 6, 0, 0);
  QHBoxLayout* row = nullptr;
  int used = 0;
  for (ActionChip* chip : chips) {
    const int width = chip->sizeHint().width();
    // With the row width of 261, chips of 80, 80 and 90 put two in the first row (80 + 6 + 80 =
    // 166), and the third wraps because 166 + 6 + 90 = 262. A chip wider than a whole row still
    // gets a row, since the test only decides where a row begins.
    if (!row || used + kChipGap + width > kChipRowWidth) {
      if (row) row->addStretch(1);
      row = new QHBoxLayout;
      row->setSpacing(kChipGap);
      rows->addLayout(row);
      // Starts one gap below zero, so the first chip of a row adds only its own width.
      used = -kChipGap;
    }
    row->addWidget(chip);
    used += kChipGap + width;
  }
  // Needs at least one chip, or row is still null here. build() passes the two snooze chips in
  // every case.
  row->addStretch(1);
  return rows;
}

QString kindGlyph(AlertKind kind) {
  switch (kind) {
    case AlertKind::soon:
      return QStringLiteral("schedule");
    case AlertKind::start:
      return QStringLiteral("play_circle");
    case AlertKind::marker:
      return QStringLiteral("flag");
    case AlertKind::occasion:
      return QStringLiteral("cake");
    case AlertKind::general:
      break;
  }
  return QStringLiteral("notifications");
}

QString colorCss(QRgb color) {
  // Written as #AARRGGBB, which Qt style sheets accept, so the colour's alpha is kept.
  return QColor::fromRgba(color).name(QColor::HexArgb);
}

QLabel* plainLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  // Alert text is shown literally. Without this the label would guess the format and could render
  // tags in a title as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

}  // namespace

AlertCard::AlertCard(Container& container, AppAlert alert, std::function<void()> onDismiss,
                     std::function<void()> onOpen, QWidget* parent)
    : QWidget(parent),
      container_(container),
      alert_(std::move(alert)),
      onDismiss_(std::move(onDismiss)),
      onOpen_(std::move(onOpen)),
      life_(container, kLife, [this] { dismiss(); }),
      colors_(container.read(themeColorsProvider).state()),
      fade_(new QGraphicsOpacityEffect(this)),
      lifeRepaint_(new QTimer(this)) {
  setObjectName(QStringLiteral("AlertCard"));
  setAttribute(Qt::WA_Hover);
  setFixedWidth(kWidth);
  // Invisible until the entrance animation raises the opacity, so the card does not flash at full
  // strength in its first frame.
  fade_->setOpacity(0);
  setGraphicsEffect(fade_);
  build(static_cast<bool>(onOpen_));
  // Must follow build(), because applyColors() uses the labels and buttons created there.
  applyColors(colors_);
  container_.listen(themeColorsProvider, this,
                    [this](ThemeColorsNotifier& notifier) { applyColors(notifier.state()); });
  // Only configured here. The timer starts when the card is shown or the pointer leaves, and only
  // while the life is running.
  lifeRepaint_->setInterval(kLifeRepaintMs);
  connect(lifeRepaint_, &QTimer::timeout, this, [this] { update(); });
}

void AlertCard::build(bool withOpen) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(kAlertPadding, kAlertPadding, kAlertPadding / 2, kAlertPadding);
  grid->setHorizontalSpacing(kColumnGap);
  grid->setVerticalSpacing(4);

  badge_ = new QLabel(kindGlyph(alert_.kind), this);
  badge_->setObjectName(QStringLiteral("AlertKindBadge"));
  badge_->setFixedSize(kBadgeSize, kBadgeSize);
  badge_->setAlignment(Qt::AlignCenter);
  QFont icons(kIconFontFamily);
  icons.setPixelSize(17);
  badge_->setFont(icons);
  // The badge spans the title and body rows in column 0. Body and chips span columns 1 and 2, so
  // they run on beneath the close button.
  grid->addWidget(badge_, 0, 0, 2, 1, Qt::AlignTop);

  title_ = plainLabel(this);
  title_->setObjectName(QStringLiteral("AlertTitle"));
  QFont titleFont(AppTheme::displayFamily());
  titleFont.setPointSizeF(13);
  titleFont.setBold(true);
  title_->setFont(titleFont);
  // Cut with the same font the label uses, as another font would break the lines in different
  // places.
  title_->setText(elidedLines(alert_.title, titleFont, kTextWidth, 2));
  grid->addWidget(title_, 0, 1);

  close_ = new QToolButton(this);
  close_->setObjectName(QStringLiteral("AlertClose"));
  close_->setText(QStringLiteral("close"));
  close_->setAccessibleName(QStringLiteral("Close"));
  QFont closeFont(kIconFontFamily);
  closeFont.setPixelSize(16);
  close_->setFont(closeFont);
  close_->setFixedSize(kCloseSize, kCloseSize);
  close_->setAutoRaise(true);
  close_->setCursor(Qt::PointingHandCursor);
  connect(close_, &QToolButton::clicked, this, [this] { dismiss(); });
  grid->addWidget(close_, 0, 2, Qt::AlignTop);

  body_ = plainLabel(this);
  body_->setObjectName(QStringLiteral("AlertBody"));
  QFont bodyFont = body_->font();
  bodyFont.setPointSizeF(12);
  body_->setFont(bodyFont);
  // The time is joined on before the text is cut, so it counts towards the two lines.
  body_->setText(elidedLines(alert_.body + QStringLiteral(" · ") + formatClock(alert_.raisedAt),
                             bodyFont, kTextWidth, 2));
  grid->addWidget(body_, 1, 1, 1, 2);

  QList<ActionChip*> chips;
  if (withOpen) {
    // The colour 0 is a placeholder here and on the snooze chips. The constructor calls
    // applyColors() right after build(), which sets the real ones.
    open_ = new ActionChip(QStringLiteral("Open"), QStringLiteral("open_in_new"), 0, true, this);
    connect(open_, &ActionChip::clicked, this, [this] {
      // Stopped first, so the countdown cannot dismiss the card while the task is being opened.
      life_.stop();
      onOpen_();
    });
    chips << open_;
  }
  auto* shortSnooze =
      new ActionChip(QStringLiteral("5 min"), QStringLiteral("snooze"), 0, false, this);
  connect(shortSnooze, &ActionChip::clicked, this, [this] { snoozeFor(kShortSnooze); });
  auto* longSnooze =
      new ActionChip(QStringLiteral("15 min"), QStringLiteral("snooze"), 0, false, this);
  connect(longSnooze, &ActionChip::clicked, this, [this] { snoozeFor(kLongSnooze); });
  snoozeChips_ = {shortSnooze, longSnooze};
  chips << snoozeChips_;
  grid->addLayout(wrappedChips(chips), 2, 1, 1, 2);
  grid->setColumnStretch(1, 1);
}

QRgb AlertCard::cardColor() const {
  return alert_.color.value_or(colors_.accent);
}

void AlertCard::applyColors(const TarpinColors& colors) {
  // Stored before cardColor() is called, since that falls back on colors_.accent when the alert
  // has no colour of its own.
  colors_ = colors;
  const QRgb accent = cardColor();
  badge_->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px;")
                            .arg(colorCss(accent), withAlphaF(accent, 0.16).name(QColor::HexArgb)));
  title_->setStyleSheet(QStringLiteral("color: %1;").arg(colorCss(colors.text)));
  body_->setStyleSheet(QStringLiteral("color: %1;").arg(colorCss(colors.textSecondary)));
  close_->setStyleSheet(
      QStringLiteral("QToolButton { color: %1; border: none; background: transparent; }")
          .arg(colorCss(colors.textMuted)));
  if (open_) open_->setColor(accent);
  for (ActionChip* chip : snoozeChips_) chip->setColor(colors.textSecondary);
  update();
}

void AlertCard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (life_.isRunning()) lifeRepaint_->start();
  // A card can be shown more than once. The repaint timer is started again each time, but the
  // entrance plays only once.
  if (appearStarted_) return;
  appearStarted_ = true;
  // After the first frame: fade in over 220 ms while sliding in over 260 ms.
  QTimer::singleShot(0, this, [this] {
    appear_ = new QVariantAnimation(this);
    appear_->setStartValue(0.0);
    appear_->setEndValue(1.0);
    appear_->setDuration(kSlideMs);
    connect(appear_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      const double t = value.toDouble();
      // t runs evenly over 260 ms; the position is eased while the opacity stays linear and is
      // full at 220 ms. At t = 0.5, or 130 ms, appearance_ is 0.875 and the opacity about 0.59.
      appearance_ = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
      fade_->setOpacity(std::min(1.0, t * kSlideMs / kFadeMs));
      // The card does not move itself: whoever places it listens to this signal and reads
      // appearance().
      emit appearanceChanged();
    });
    appear_->start();
  });
}

void AlertCard::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  life_.pause();
  lifeRepaint_->stop();
  // One last repaint, so the bar rests at the point where the life was paused and not at the last
  // tick.
  update();
}

void AlertCard::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  life_.resume();
  // Tested again because the life may have been stopped by a chip or by dismiss(), and then there
  // is nothing to animate.
  if (life_.isRunning()) lifeRepaint_->start();
}

void AlertCard::snoozeFor(std::chrono::milliseconds delay) {
  life_.stop();
  container_.read(notificationServiceProvider).snooze(alert_, delay);
}

void AlertCard::dismiss() {
  life_.stop();
  lifeRepaint_->stop();
  // Called last, so no member is used after the owner has been told to drop the card.
  onDismiss_();
}

void AlertCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRgb accent = cardColor();
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, kAlertRadius, kAlertRadius);
  painter.setPen(QPen(QColor::fromRgba(lerpRgb(colors_.hairline, accent, 0.45)), 1));
  painter.setBrush(QColor::fromRgba(colors_.raised));
  painter.drawPath(shape);
  // The life left, along the bottom edge.
  const double left = 1.0 - life_.usedFraction();
  // Keeps the bar inside the rounded corners. It is set after the card is drawn, as the clip would
  // otherwise cut off the outer half of the outline.
  painter.setClipPath(shape);
  // With a quarter of the life used, left is 0.75 and the bar covers 240 of the 320 pixels,
  // shrinking towards the left edge.
  painter.fillRect(QRectF(0, height() - kLifeBarHeight, width() * left, kLifeBarHeight),
                   withAlphaF(accent, 0.75));
}

}  // namespace nolvex
