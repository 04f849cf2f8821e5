/*
 * Shows the reminders switch with its explanation and a button for a test notification. A tap on
 * the switch stores the opposite of the present setting and leaves the tick alone. The tick
 * follows appStatsProvider instead, so it shows what was read back and not what was tapped.
 */
#include "widgets/settings/NotificationsCard.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/notifications/NotificationService.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "theme/ColorMath.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/settings/SettingsControls.h"
#include "widgets/settings/SettingsStyle.h"

namespace nolvex {

namespace S = SettingsStyle;

namespace {

// Shared by sizeHint() and paintEvent(), so the text is measured in the font it is drawn in.
QFont bodyFont() {
  QFont font;
  setLiftedPixelSize(font, S::kBodyTextSize);
  return font;
}

}  // namespace

// ---- SettingsCheckRow ----

SettingsCheckRow::SettingsCheckRow(Container& container, const QString& text, QWidget* parent)
    : QAbstractButton(parent), colors_(settingsColors(container)) {
  setText(text);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(text);
}

// The row doesn't use the button's own checked state, so a click changes no tick until the owner
// calls this. Passing the present value again causes no repaint.
void SettingsCheckRow::setTicked(bool ticked) {
  if (ticked == ticked_) return;
  ticked_ = ticked;
  update();
}

QSize SettingsCheckRow::sizeHint() const {
  const QFontMetricsF metrics(bodyFont());
  // Rounded up, since a width even a fraction too small would make paintEvent() cut the text with
  // an ellipsis.
  return {static_cast<int>(std::ceil(S::kCheckIconSize + S::kCheckGap +
                                     metrics.horizontalAdvance(text()))),
          std::max(S::kCheckIconSize, static_cast<int>(std::ceil(metrics.height()))) + 6};
}

void SettingsCheckRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  drawIconGlyph(painter,
                ticked_ ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
                QPointF(0, (height() - S::kCheckIconSize) / 2.0), S::kCheckIconSize,
                QColor::fromRgba(ticked_ ? colors_.accent : colors_.textSecondary));
  const QFont font = bodyFont();
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(colors_.text));
  const QRectF textBox(S::kCheckIconSize + S::kCheckGap, 0,
                       width() - S::kCheckIconSize - S::kCheckGap, height());
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(font).elidedText(text(), Qt::ElideRight, textBox.width()));
}

// ---- NotificationsCard ----

NotificationsCard::NotificationsCard(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  const TarpinColors& colors = settingsColors(container);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(S::kCardSpacing);

  reminders_ =
      new SettingsCheckRow(container, QStringLiteral("Remind me before and when a task starts"));
  connect(reminders_, &QAbstractButton::clicked, this, [this] {
    // The new value is worked out at the time of the tap. Before the settings have loaded the
    // switch counts as on, so a tap then stores off. A failed write is only printed, and the tick
    // stays as it was.
    const Status stored = container_.read(taskRepositoryProvider)
                              ->settings()
                              .setNotificationsEnabled(!remindersOn());
    if (!stored) printDiagnostic(QStringLiteral("could not store the reminders switch"),
                                 stored.error());
  });
  column->addWidget(reminders_);

  auto* explanation = new QLabel(QStringLiteral(
      "A heads-up 5 minutes before anything 15 minutes or longer, and another as it starts. On a "
      "computer, a system notification appears when Nolvex is behind other windows."));
  explanation->setObjectName(QStringLiteral("notificationsExplanation"));
  explanation->setTextFormat(Qt::PlainText);
  explanation->setWordWrap(true);
  explanation->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                                 .arg(styleSheetColor(colors.textMuted))
                                 .arg(S::kNoteTextSize));
  // Indents the explanation by the icon and its gap, so it lines up with the text of the row
  // above.
  explanation->setContentsMargins(S::kCheckIconSize + S::kCheckGap, 0, 0, 0);
  column->addWidget(explanation);

  sendTest_ = new SettingsButton(
      container, QStringLiteral("notifications_active"), QStringLiteral("Send a test"),
      [this] { container_.read(notificationServiceProvider).showTest(); });
  // Left alignment keeps the button at its own width; without it the column would stretch it
  // across the card.
  column->addWidget(sendTest_, 0, Qt::AlignLeft);

  container.listen(appStatsProvider, this,
                   [this](const auto&) { reminders_->setTicked(remindersOn()); });
  // Gives the row its starting tick without waiting for a change.
  reminders_->setTicked(remindersOn());
}

bool NotificationsCard::remindersOn() const {
  // There may be no value yet, or a value that is itself empty; both count as on, so only a loaded
  // row with the switch off clears the tick.
  const auto* stats = container_.read(appStatsProvider).valueOrNull();
  return !stats || !*stats || (*stats)->notificationsEnabled;
}

}  // namespace nolvex
