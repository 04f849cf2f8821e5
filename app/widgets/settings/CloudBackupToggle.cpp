/*
 * Draws an on/off switch and builds the backup row around it. A click passes the wanted value to
 * store(), which loads the saved sync state, changes its off flag alone, writes it back and then
 * sets cloudSyncStatusProvider. The row listens to that cell, and follow() turns its value into
 * the switch position and the status line. A failed read or write returns before the cell is set,
 * so the row goes on showing the earlier choice.
 */
#include "widgets/settings/CloudBackupToggle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <optional>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/sync/CloudSyncState.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/sync/CloudSyncCells.h"
#include "theme/ColorMath.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/settings/SettingsControls.h"
#include "widgets/settings/SettingsStyle.h"

namespace nolvex {

namespace S = SettingsStyle;

namespace {

constexpr int kSwitchKnobInset = 2;

// What the backup does now, for the state the switch shows.
QString backupStatusLine(const std::optional<CloudSyncState>& state) {
  // Off is tested before full, so a state with both flags gets the "Off" line. With no state at
  // all both tests fail and the normal text below is used, which agrees with follow() showing the
  // switch as on.
  if (state && state->off) return QStringLiteral("Off. Tasks stay on this device only.");
  if (state && state->full) {
    return QStringLiteral("Your backup space is full. New changes stay on this device.");
  }
  QString line = QStringLiteral("All your tasks") +
                 QStringLiteral(" follow you to every device you sign in on. Pictures, files and "
                                "voice notes stay on each device.");
  if (state) {
    // The last sync sentence is added only when the state holds a time, so a backup that has none
    // ends after the sentence on pictures and files.
    if (const std::optional<QDateTime> last = state->lastAtTime()) {
      line += QStringLiteral(" Last synced ") + formatClock(*last) + QStringLiteral(".");
    }
  }
  return line;
}

}  // namespace

// ---- SettingsSwitch ----

SettingsSwitch::SettingsSwitch(Container& container, QWidget* parent)
    : QAbstractButton(parent), colors_(settingsColors(container)) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SettingsSwitch::sizeHint() const { return {S::kSwitchWidth, S::kSwitchHeight}; }

void SettingsSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel comes off each side, which makes the track one pixel smaller than the widget both
  // ways. In a widget 20 high the track is 19, the radius 9.5 and the knob 19 - 2 * 2 = 15.
  const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = track.height() / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(isChecked() ? colors_.accent : colors_.border));
  painter.drawRoundedRect(track, radius, radius);
  const double knob = track.height() - 2 * kSwitchKnobInset;
  // QRectF::right() is the true edge, so taking off the inset and the knob's width leaves the same
  // gap on the right as the off position has on the left.
  const double left = isChecked() ? track.right() - kSwitchKnobInset - knob
                                  : track.left() + kSwitchKnobInset;
  painter.setBrush(QColor(Qt::white));
  painter.drawEllipse(QRectF(left, track.top() + kSwitchKnobInset, knob, knob));
}

// ---- CloudBackupToggle ----

CloudBackupToggle::CloudBackupToggle(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("CloudBackupToggle"));
  const TarpinColors& colors = settingsColors(container);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = new QLabel(QStringLiteral("Back up my tasks"));
  title->setTextFormat(Qt::PlainText);
  title->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: 600;")
                           .arg(styleSheetColor(colors.text))
                           .arg(S::kBodyTextSize));
  texts->addWidget(title);
  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("backupStatus"));
  status_->setTextFormat(Qt::PlainText);
  status_->setWordWrap(true);
  status_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                             .arg(styleSheetColor(colors.textMuted))
                             .arg(S::kNoteTextSize));
  texts->addWidget(status_);
  row->addLayout(texts, 1);
  switch_ = new SettingsSwitch(container);
  switch_->setAccessibleName(QStringLiteral("Back up my tasks"));
  row->addWidget(switch_, 0, Qt::AlignVCenter);
  // The switch shows the stored choice; a tap asks for the other one.
  connect(switch_, &QAbstractButton::clicked, this, [this](bool on) {
    // Qt has already flipped a checkable button when clicked arrives, so this puts it back until
    // the choice is stored. setChecked() emits toggled but not clicked, so the handler does not
    // run again.
    switch_->setChecked(!on);
    store(on);
  });
  container.listen(cloudSyncStatusProvider, this, [this](const auto&) { follow(); });
  // The first fill comes last because follow() writes to both status_ and switch_, which must
  // exist by then.
  follow();
}

QString CloudBackupToggle::status() const { return status_->text(); }

void CloudBackupToggle::follow() {
  const std::optional<CloudSyncState> state = container_.read(cloudSyncStatusProvider);
  switch_->setChecked(!(state && state->off));
  status_->setText(backupStatusLine(state));
}

void CloudBackupToggle::store(bool on) {
  SettingsStore& settings = container_.read(taskRepositoryProvider)->settings();
  const Result<std::optional<QString>> text = settings.cloudSyncState();
  // The change starts from the saved text rather than from the cell, so whatever else was saved
  // goes through decode() and encode() along with the new flag.
  if (!text) {
    printDiagnostic(QStringLiteral("could not read the backup state"), text.error());
    return;
  }
  CloudSyncState next = CloudSyncState::decode(text.value());
  next.off = !on;
  const Status stored = settings.setCloudSyncState(next.encode());
  if (!stored) {
    printDiagnostic(QStringLiteral("could not store the backup switch"), stored.error());
    return;
  }
  // The cell is set only after the write succeeded; set earlier, the row could show a choice that
  // was not saved.
  container_.set(cloudSyncStatusProvider, std::optional<CloudSyncState>(next));
}

}  // namespace nolvex
