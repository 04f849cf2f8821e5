/*
 * Edits the ambient tuning behind the top-panel clock. Switches, chips and the custom delay field
 * all go through store(), which merges a partial change into the stored tuning; the provider then
 * reports back and follow() refreshes the controls and hides the parts that do not apply. The
 * delay field is the exception to that one-way flow: it holds text the user is still typing, so
 * commitCustomSeconds() checks and rewrites it, and an application-wide event filter ends the edit
 * on a press elsewhere.
 */
#include "widgets/settings/ClockWidgetSettings.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/ambience/AmbienceCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/IdleClock.h"
#include "theme/AmbientTuning.h"
#include "theme/ColorMath.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/common/TabularFigures.h"
#include "widgets/settings/AppearanceStyle.h"
#include "widgets/settings/CloudBackupToggle.h"
#include "widgets/settings/SettingsControls.h"

namespace nolvex {

namespace A = AppearanceStyle;

namespace {

struct IdleDelayPreset {
  const char* label;
  int seconds;
};
// follow() pairs entry i with chip i and compares the seconds, so a stored 180 selects "3m". A new
// preset must lie between kIdleDelayMin and kIdleDelayMax, because chips store their value without
// clamping.
constexpr std::array<IdleDelayPreset, 5> kIdleDelayPresets{
    {{"10s", 10}, {"30s", 30}, {"1m", 60}, {"3m", 180}, {"5m", 300}}};

struct ClockStyleChoice {
  const char* value;
  const char* label;
};
// The value is what is stored and compared, the label only what the chip shows, so a label can
// change without touching stored settings.
constexpr std::array<ClockStyleChoice, 4> kClockStyleChoices{{{"editorial", "Editorial serif"},
                                                             {"minimal", "Minimal"},
                                                             {"glass", "Glass flip"},
                                                             {"bold", "Studio"}}};

// Limits applied to a typed delay: 5 becomes 10 and 9999 becomes 3600.
constexpr int kIdleDelayMin = 10;
constexpr int kIdleDelayMax = 3600;
constexpr int kSecondsFieldWidth = 52;
constexpr int kSmallSwitchWidth = 30;
constexpr int kSmallSwitchHeight = 16;
constexpr double kCustomAccentAlpha = 0.75;

}  // namespace

// ---- _SecondsField ----

_SecondsField::_SecondsField(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(4);
  // QLineEdit emits editingFinished only for text its validator accepts. The pattern accepts empty
  // text too, so a cleared field still reaches commitCustomSeconds(), which puts the stored delay
  // back.
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")),
                                               this));
  setAlignment(Qt::AlignCenter);
  setFixedWidth(kSecondsFieldWidth);
  setFrame(false);
  setAccessibleName(QStringLiteral("Custom delay in seconds"));
}

void _SecondsField::paintEvent(QPaintEvent* event) {
  // While editing, the stock painting is needed for the cursor and selection, which the drawing
  // below does not provide. An empty field has no figures to draw.
  if (hasFocus() || text().isEmpty()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  const TabularFigures figures(font());
  const QFontMetrics metrics(font());
  const double width = figures.advance(text());
  // Centres the line of text vertically and moves down to its baseline. In a field 20 px high,
  // with font metrics of height 16 and ascent 12, that is (20 - 16) / 2 + 12 = 14.
  const double baseline = (height() - metrics.height()) / 2.0 + metrics.ascent();
  painter.setPen(palette().color(QPalette::Text));
  figures.draw(painter, QPointF((this->width() - width) / 2.0, baseline), text());
}

// ---- _ClockWidgetSettings ----

_ClockWidgetSettings::_ClockWidgetSettings(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("ClockWidgetSettings"));
  const TarpinColors& colors = settingsColors(container);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(A::kCaptionGap + 2);

  // The header: title and subtitle, and the clock's switch.
  auto* header = new QHBoxLayout;
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(settingsText(QStringLiteral("Top-panel aesthetic clock"), colors.text,
                                A::kRowTitleSize, true));
  subtitle_ = settingsText(QString(), colors.textMuted, A::kRowSubtitleSize, false);
  texts->addWidget(subtitle_);
  header->addLayout(texts, 1);
  clockSwitch_ = new _SettingsSwitch(container);
  clockSwitch_->setAccessibleName(QStringLiteral("Top-panel aesthetic clock"));
  header->addWidget(clockSwitch_, 0, Qt::AlignVCenter);
  column->addLayout(header);
  connect(clockSwitch_, &QAbstractButton::clicked, this, [this](bool on) {
    // The button has already toggled itself, so this puts the stored state back; follow() shows
    // the new one once it is stored.
    clockSwitch_->setChecked(!on);
    if (!on) {
      // A clock on screen goes at once, before the stored switch comes back.
      container_.set(idleClockActiveProvider, false);
      container_.set(idleClockPinnedProvider, false);
    }
    store({.clockWidgetEnabled = on}, QStringLiteral("the top-panel clock switch"));
  });

  // Everything below the header sits in one widget, so switching the clock off hides it in a
  // single call. The delay block is a further widget inside it, with its own switch.
  details_ = new QWidget;
  auto* rows = new QVBoxLayout(details_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(A::kCaptionGap + 2);
  column->addWidget(details_);

  auto* autoRow = new QHBoxLayout;
  autoRow->addWidget(settingsText(QStringLiteral("Auto-show on top panel when idle"),
                                  colors.textSecondary, A::kRowSubtitleSize + 1, false),
                     1);
  autoSwitch_ = new _SettingsSwitch(container);
  autoSwitch_->setFixedSize(kSmallSwitchWidth, kSmallSwitchHeight);
  autoSwitch_->setAccessibleName(QStringLiteral("Auto-show on top panel when idle"));
  autoRow->addWidget(autoSwitch_, 0, Qt::AlignVCenter);
  rows->addLayout(autoRow);
  connect(autoSwitch_, &QAbstractButton::clicked, this, [this](bool on) {
    autoSwitch_->setChecked(!on);
    store({.idleClockAutoFullscreen = on}, QStringLiteral("the idle clock's auto-show"));
  });

  // The delay: the presets, the custom box and the hint.
  delay_ = new QWidget;
  auto* delayColumn = new QVBoxLayout(delay_);
  delayColumn->setContentsMargins(0, 0, 0, 0);
  delayColumn->setSpacing(6);
  auto* delayRow = new QWidget;
  auto* delayFlow = new FlowLayout(A::kPickerGap - 2, delayRow);
  for (const IdleDelayPreset& preset : kIdleDelayPresets) {
    auto* chip = new _PolicyChip(container, QString::fromLatin1(preset.label), false,
                                 [this, seconds = preset.seconds] {
                                   store({.idleClockTimeoutSeconds = seconds},
                                         QStringLiteral("the idle delay"));
                                 });
    delayFlow->addWidget(chip);
    presets_ << chip;
  }
  customBox_ = new QFrame;
  customBox_->setObjectName(QStringLiteral("customDelayBox"));
  customBox_->setFixedHeight(28);
  auto* customRow = new QHBoxLayout(customBox_);
  customRow->setContentsMargins(10, 0, 10, 0);
  customRow->setSpacing(4);
  customRow->addWidget(
      settingsText(QStringLiteral("Custom"), colors.textSecondary, A::kRowSubtitleSize + 1, false));
  customField_ = new _SecondsField;
  // The transparent background lets the field blend into the rounded box around it.
  customField_->setStyleSheet(
      QStringLiteral("QLineEdit { background: transparent; color: %1; font-size: 12px; }")
          .arg(styleSheetColor(colors.text)));
  customRow->addWidget(customField_);
  customRow->addWidget(
      settingsText(QStringLiteral("sec"), colors.textSecondary, A::kRowSubtitleSize + 1, false));
  delayFlow->addWidget(customBox_);
  delayColumn->addWidget(delayRow);
  delayColumn->addWidget(
      settingsText(QStringLiteral("Set any delay from 10s up to 3600s (1 hour)."), colors.textMuted,
                   A::kRowSubtitleSize, false));
  rows->addWidget(delay_);
  // Fires on Return and when the field loses focus, so leaving by the Tab key commits as well.
  connect(customField_, &QLineEdit::editingFinished, this, [this] { commitCustomSeconds(); });

  // The look: style, hour reading and seconds.
  auto* looks = new QWidget;
  auto* lookFlow = new FlowLayout(A::kPickerGap - 2, looks);
  for (const ClockStyleChoice& choice : kClockStyleChoices) {
    auto* chip = new _PolicyChip(container, QString::fromLatin1(choice.label), false,
                                 [this, value = QString::fromLatin1(choice.value)] {
                                   store({.clockStyle = value}, QStringLiteral("the clock style"));
                                 });
    lookFlow->addWidget(chip);
    styles_ << chip;
  }
  hourChip_ = new _PolicyChip(container, QStringLiteral("12-hour"), false, [this] {
    // The new value is the opposite of what is stored at the moment of the click, so the chip
    // needs no state of its own.
    store({.clock24h = !container_.read(ambientTuningProvider).clock24h},
          QStringLiteral("the clock's hour reading"));
  });
  secondsChip_ = new _PolicyChip(container, QStringLiteral("Seconds"), false, [this] {
    store({.clockShowSeconds = !container_.read(ambientTuningProvider).clockShowSeconds},
          QStringLiteral("the clock's seconds"));
  });
  lookFlow->addWidget(hourChip_);
  lookFlow->addWidget(secondsChip_);
  rows->addWidget(looks);

  showButton_ = new _Btn(container, QStringLiteral("schedule"),
                         QStringLiteral("Show clock in top panel"),
                         [this] { showTopPanelClock(container_); });
  rows->addWidget(showButton_, 0, Qt::AlignLeft);

  // Listening and the first follow() come after the whole tree is built, because follow() uses
  // nearly every control made above.
  container.listen(ambientTuningProvider, this, [this](const auto&) { follow(); });
  follow();
  // Filtering on the application shows presses on any widget, not just on children of this one. It
  // is installed last because the filter uses customField_, which must exist by then.
  qApp->installEventFilter(this);
}

// Ends the filtering before the base class destroys the children, so no event reaches the filter
// while the widget is being torn down.
_ClockWidgetSettings::~_ClockWidgetSettings() { qApp->removeEventFilter(this); }

QString _ClockWidgetSettings::subtitle() const { return subtitle_->text(); }

// isHidden() reports only whether this widget was itself hidden. The answer therefore holds even
// while the settings panel is not on screen, where isVisible() would be false.
bool _ClockWidgetSettings::detailsShown() const { return !details_->isHidden(); }

// Hiding details_ does not mark delay_ as hidden, so both have to be asked.
bool _ClockWidgetSettings::delayShown() const { return detailsShown() && !delay_->isHidden(); }

void _ClockWidgetSettings::follow() {
  const AmbientTuning tuning = container_.read(ambientTuningProvider);
  const TarpinColors& colors = settingsColors(container_);
  clockSwitch_->setChecked(tuning.clockWidgetEnabled);
  subtitle_->setText(tuning.clockWidgetEnabled
                         ? QStringLiteral("Shows a compact clock in the top bar and smoothly turns "
                                          "the top canvas into an ambient timepiece when idle — "
                                          "keeping your timeline visible below.")
                         : QStringLiteral("Top-panel aesthetic clock is turned off."));
  details_->setHidden(!tuning.clockWidgetEnabled);
  autoSwitch_->setChecked(tuning.idleClockAutoFullscreen);
  delay_->setHidden(!tuning.idleClockAutoFullscreen);

  const int delay = tuning.idleClockTimeoutSeconds;
  bool preset = false;
  for (std::size_t i = 0; i < kIdleDelayPresets.size(); ++i) {
    // A stored 60 selects "1m" and sets preset; a stored 45 selects no chip and leaves preset
    // false, which moves the accent to the custom box.
    const bool chosen = kIdleDelayPresets[i].seconds == delay;
    presets_[static_cast<int>(i)]->setSelected(chosen);
    preset = preset || chosen;
  }
  customAccented_ = !preset;
  // The radius of 14 is half the box's fixed height of 28, which rounds the ends fully. The rule
  // names the box because QLabel is also a QFrame: a plain QFrame rule would draw the border
  // around the two labels inside as well.
  customBox_->setStyleSheet(
      QStringLiteral("QFrame#customDelayBox { border: 1px solid %1; border-radius: 14px; }")
          .arg(styleSheetColor(customAccented_
                                   ? withAlphaF(colors.accent, kCustomAccentAlpha).rgba()
                                   : colors.border)));
  // The field follows the stored delay only when that changes, so typing is left alone.
  if (seenDelay_ != delay) {
    seenDelay_ = delay;
    customField_->setText(QString::number(delay));
  }

  for (std::size_t i = 0; i < kClockStyleChoices.size(); ++i) {
    styles_[static_cast<int>(i)]->setSelected(
        tuning.clockStyle == QLatin1String(kClockStyleChoices[i].value));
  }
  // The chip names the reading in use, so its text changes together with its selected look.
  hourChip_->setText(tuning.clock24h ? QStringLiteral("24-hour") : QStringLiteral("12-hour"));
  hourChip_->setSelected(tuning.clock24h);
  secondsChip_->setSelected(tuning.clockShowSeconds);
}

void _ClockWidgetSettings::store(const AmbientTuningChanges& changes, const QString& what) {
  // Made on the stored tuning, so quick changes in a row never undo one another.
  const Status stored = container_.read(taskRepositoryProvider)
                            ->settings()
                            .changeAmbientTuning(container_.read(ambientTuningProvider),
                                                 [&](const AmbientTuning& current) {
                                                   return current.copyWith(changes);
                                                 });
  if (!stored) printDiagnostic(QStringLiteral("could not store ") + what, stored.error());
}

void _ClockWidgetSettings::commitCustomSeconds() {
  const int storedDelay = container_.read(ambientTuningProvider).idleClockTimeoutSeconds;
  bool whole = false;
  const int typed = customField_->text().trimmed().toInt(&whole);
  // Empty text is not a number, so toInt() clears the flag, and the field goes back to the stored
  // delay.
  if (!whole) {
    customField_->setText(QString::number(storedDelay));
    return;
  }
  const int delay = std::clamp(typed, kIdleDelayMin, kIdleDelayMax);
  // The field has to be corrected here, since follow() rewrites it only when the stored delay
  // changes. With 10 stored and 5 typed, the clamped 10 equals the stored value, nothing is
  // written, and the 5 would otherwise stay on show.
  customField_->setText(QString::number(delay));
  // Leaving the field without a real change writes nothing.
  if (delay != storedDelay) {
    store({.idleClockTimeoutSeconds = delay}, QStringLiteral("the idle delay"));
  }
}

bool _ClockWidgetSettings::eventFilter(QObject* watched, QEvent* event) {
  // A press anywhere outside the field while it is being edited commits it.
  if (event->type() == QEvent::MouseButtonPress && customField_->hasFocus() &&
      watched != customField_ && watched->isWidgetType()) {
    // The isWidgetType() test above is what makes this cast valid, as an application-wide filter
    // also receives events for objects that are not widgets, such as windows.
    auto* pressed = static_cast<QWidget*>(watched);
    if (pressed != customField_ && !customField_->isAncestorOf(pressed)) {
      commitCustomSeconds();
      // The pressed widget may not take focus itself, so the field gives it up here. Losing focus
      // can emit editingFinished and commit again, but by then the text is already a clamped
      // number.
      customField_->clearFocus();
    }
  }
  // The press is not consumed, so the button or chip under it still reacts to the same click.
  return QWidget::eventFilter(watched, event);
}

}  // namespace nolvex
