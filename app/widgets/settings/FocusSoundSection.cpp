/*
 * Builds the focus sound page out of small widgets, most of which show a stored setting and write
 * a new value when used. Ambient sound and volume, pomodoro and streak grace are written through
 * SettingsStore and shown from appStatsProvider, while the sound level and tap rows use
 * storeCompanionChange() and companionSettingsProvider. The handlers set no cell and no chip or
 * tick themselves; follow() does the showing, once at the end of the constructor and again when
 * the listened cell reports. Because follow() also moves sliders that store on change, it goes
 * through showOnSlider(), which keeps a shown value from being written back.
 */
#include "widgets/settings/FocusSoundSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/companion/CompanionSettings.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/companion/CompanionSettingsChange.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "theme/AmbientSound.h"
#include "theme/ColorMath.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/common/icons/PopoverGlyph.h"
#include "widgets/hero/AmbientLayerTexts.h"
#include "widgets/settings/AppearanceStyle.h"
#include "widgets/settings/MusicLibraryPort.h"
#include "widgets/settings/MusicLibrarySection.h"
#include "widgets/settings/NotificationsCard.h"
#include "widgets/settings/SettingsControls.h"

namespace nolvex {

namespace A = AppearanceStyle;

namespace {

constexpr int kSoundChipGap = 8;
constexpr int kHeadingAbove = 12;
constexpr int kHeadingBelow = 6;
constexpr int kVolumeRowGap = 6;
constexpr int kSoundIconSize = 16;
constexpr int kLevelLabelWidth = 34;
constexpr int kLevelSteps = 10;
constexpr int kAmbientVolumeSteps = 100;
constexpr double kDefaultAmbientVolume = 0.5;
// Upper bound of the loop that makes the sound chips. It relies on the enum running without gaps
// from 0 to realChill; a sound placed after realChill would get no chip until this changes.
constexpr int kLastAmbientSound = static_cast<int>(AmbientSound::realChill);

// One pomodoro chip: its label, whether it switches the timer on, and the work and rest minutes it
// stores. The minutes of an entry that is off are placeholders, which choose() replaces before
// storing.
struct PomodoroChoice {
  const char* label;
  bool on;
  int work;
  int rest;
};
// The order matters in two places: choose() takes entry 1 as the default minutes, and
// _PomodoroPicker::follow() pairs each entry with the chip at the same index.
constexpr std::array<PomodoroChoice, 3> kPomodoroChoices{
    {{"Off", false, 0, 0}, {"25 / 5", true, 25, 5}, {"50 / 10", true, 50, 10}}};

// The app-wide row once loaded; none before it (or without a row): the defaults show.
const AppStat* loadedStats(Container& container) {
  // There are two ways to have nothing here: row is null while the cell has no value, and *row is
  // empty when the value holds no row. Callers must handle null, and they fetch the pointer anew
  // on each call instead of keeping it.
  const auto* row = container.read(appStatsProvider).valueOrNull();
  return row && *row ? &**row : nullptr;
}

void reportFailure(const Status& stored, const QString& what) {
  if (!stored) printDiagnostic(QStringLiteral("could not store ") + what, stored.error());
}

// The slider works in whole steps from 0 to steps, so a handler divides by the same number to get
// a fraction from 0 to 1. It is made without a parent and gets one when its layout places it.
QSlider* soundSlider(const TarpinColors& colors, int steps, const QString& name) {
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setRange(0, steps);
  slider->setAccessibleName(name);
  // The negative margin lets the 12px handle stand out above and below the 3px groove; without it
  // the handle would be confined to the groove's height.
  slider->setStyleSheet(
      QStringLiteral(
          "QSlider::groove:horizontal { height: 3px; background: %1; border-radius: 1px; }"
          "QSlider::sub-page:horizontal { background: %2; border-radius: 1px; }"
          "QSlider::handle:horizontal { background: %2; width: 12px; height: 12px;"
          " margin: -5px 0; border-radius: 6px; }")
          .arg(styleSheetColor(colors.border), styleSheetColor(colors.accent)));
  return slider;
}

// Moves a slider to value without telling its listeners, unless the user holds it.
void showOnSlider(QSlider& slider, int value) {
  // A slider being dragged is left alone, since a stored value arriving in mid-drag would pull the
  // handle from under the pointer.
  if (slider.value() == value || slider.isSliderDown()) return;
  // setValue() would emit valueChanged, which is connected to a store write. Unblocked, merely
  // showing a stored 0.333 as step 33 would save it again as 0.33.
  const QSignalBlocker quiet(&slider);
  slider.setValue(value);
}

}  // namespace

// ---- _AmbientSoundPicker ----

_AmbientSoundPicker::_AmbientSoundPicker(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  const TarpinColors& colors = settingsColors(container);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Off is stored as no sound at all, not as a sound of its own, which is why follow() selects
  // this chip when there is no sound to show.
  off_ = new _PolicyChip(container, QStringLiteral("Off"), false, [this] {
    reportFailure(container_.read(taskRepositoryProvider)->settings().setAmbientSound(std::nullopt),
                  QStringLiteral("the ambient sound"));
  });
  column->addWidget(off_, 0, Qt::AlignLeft);
  // This list sets the order of the headings on the page. It also decides what can be picked: a
  // sound whose group is not listed here gets no chip.
  for (const SoundGroup soundGroup : {SoundGroup::focus, SoundGroup::weather, SoundGroup::nature,
                                      SoundGroup::beats, SoundGroup::music}) {
    column->addSpacing(kHeadingAbove);
    auto* heading = new QLabel(soundGroupHeading(soundGroup).toUpper());
    heading->setTextFormat(Qt::PlainText);
    heading->setStyleSheet(
        QStringLiteral("color: %1; font-size: 10px; font-weight: 600; letter-spacing: 0.8px;")
            .arg(styleSheetColor(colors.textMuted)));
    headings_ << heading;
    column->addWidget(heading);
    column->addSpacing(kHeadingBelow);
    auto* row = new QWidget;
    auto* flow = new FlowLayout(kSoundChipGap, row);
    // The whole enum is scanned again for each group, so within a group the chips keep the enum's
    // order.
    for (int i = 0; i <= kLastAmbientSound; ++i) {
      const auto sound = static_cast<AmbientSound>(i);
      if (group(sound) != soundGroup) continue;
      auto* chip = new _PolicyChip(container, label(sound), false, [this, sound] {
        reportFailure(container_.read(taskRepositoryProvider)->settings().setAmbientSound(sound),
                      QStringLiteral("the ambient sound"));
      });
      // The object name is the chip's identity: follow() compares it with the name of the stored
      // sound to find the chip to select, so both must come from ambientSoundName().
      chip->setObjectName(ambientSoundName(sound));
      flow->addWidget(chip);
      sounds_ << chip;
    }
    column->addWidget(row);
  }
  // The icons and the slider sit in a widget of their own so that follow() can hide them in one
  // call.
  volumeRow_ = new QWidget;
  auto* volumeLine = new QHBoxLayout(volumeRow_);
  volumeLine->setContentsMargins(0, kVolumeRowGap, 0, 0);
  volumeLine->setSpacing(8);
  volume_ = soundSlider(colors, kAmbientVolumeSteps, QStringLiteral("Ambient volume"));
  volumeLine->addWidget(
      new PopoverGlyph(QStringLiteral("volume_down"), kSoundIconSize, colors.textSecondary));
  volumeLine->addWidget(volume_, 1);
  volumeLine->addWidget(
      new PopoverGlyph(QStringLiteral("volume_up"), kSoundIconSize, colors.textSecondary));
  column->addWidget(volumeRow_);
  // Fires for each step the slider passes, so a drag can store several times. Step 35 is stored as
  // 0.35.
  connect(volume_, &QSlider::valueChanged, this, [this](int value) {
    reportFailure(container_.read(taskRepositoryProvider)
                      ->settings()
                      .setAmbientVolume(static_cast<double>(value) / kAmbientVolumeSteps),
                  QStringLiteral("the ambient volume"));
  });
  container.listen(appStatsProvider, this, [this](const auto&) { follow(); });
  follow();
}

QStringList _AmbientSoundPicker::headings() const {
  QStringList out;
  for (const QLabel* heading : headings_) out << heading->text();
  return out;
}

// Asks isHidden() rather than isVisible(), which would also be false whenever the page around the
// row is not on screen.
bool _AmbientSoundPicker::volumeShown() const { return !volumeRow_->isHidden(); }

void _AmbientSoundPicker::follow() {
  const AppStat* stats = loadedStats(container_);
  const std::optional<QString> stored = stats ? stats->ambientSoundId : std::nullopt;
  // With no loaded row, no stored id, or an id that yields no sound, Off is selected, the sound
  // chips are cleared and the volume row is hidden.
  const std::optional<AmbientSound> sound = ambientSoundFromId(stored);
  off_->setSelected(!sound);
  for (_PolicyChip* chip : sounds_) {
    chip->setSelected(sound && chip->objectName() == ambientSoundName(*sound));
  }
  volumeRow_->setHidden(!sound);
  const double volume = stats ? stats->ambientVolume : kDefaultAmbientVolume;
  // Clamping comes first, so a stored 1.4 shows as step 100. Rounding is needed because 0.29 * 100
  // comes out just under 29 in floating point, and a plain cast would show 28.
  showOnSlider(*volume_, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) *
                                                      kAmbientVolumeSteps)));
}

// ---- _SoundLevelSlider ----

_SoundLevelSlider::_SoundLevelSlider(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  const TarpinColors& colors = settingsColors(container);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  icon_ = new PopoverGlyph(QStringLiteral("volume_down"), kSoundIconSize, colors.textSecondary);
  slider_ = soundSlider(colors, kLevelSteps, QStringLiteral("Sound level"));
  level_ = new QLabel;
  level_->setTextFormat(Qt::PlainText);
  // A fixed width keeps the slider from changing length as the text goes between "off" and "100%".
  level_->setFixedWidth(kLevelLabelWidth);
  level_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  level_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;")
                            .arg(styleSheetColor(colors.textSecondary)));
  row->addWidget(icon_);
  row->addWidget(slider_, 1);
  row->addWidget(
      new PopoverGlyph(QStringLiteral("volume_up"), kSoundIconSize, colors.textSecondary));
  row->addWidget(level_);
  // The slider counts tenths, so step 7 is stored as 0.7. The change names the sound level alone.
  connect(slider_, &QSlider::valueChanged, this, [this](int tenths) {
    storeCompanionChange(container_, {.soundLevel = static_cast<double>(tenths) / kLevelSteps},
                         QStringLiteral("the sound level"));
  });
  container.listen(companionSettingsProvider, this, [this](const auto&) { follow(); });
  follow();
}

QString _SoundLevelSlider::levelText() const { return level_->text(); }

QString _SoundLevelSlider::icon() const { return icon_->icon(); }

void _SoundLevelSlider::follow() {
  const double level = std::clamp(container_.read(companionSettingsProvider).soundLevel, 0.0, 1.0);
  const TarpinColors& colors = settingsColors(container_);
  // The slider and the label are rounded separately from the same level: a stored 0.25 puts the
  // slider at step 3 but reads "25%".
  showOnSlider(*slider_, static_cast<int>(std::lround(level * kLevelSteps)));
  const int percent = static_cast<int>(std::lround(level * 100));
  // "off" and the crossed-out speaker depend on the level itself being 0, not on the rounded
  // slider step.
  level_->setText(level == 0 ? QStringLiteral("off") : QString::number(percent) + QLatin1Char('%'));
  icon_->setGlyph(level > 0 ? QStringLiteral("volume_down") : QStringLiteral("volume_off"),
                  colors.textSecondary);
}

// ---- _SoundToggles ----

_SoundToggles::_SoundToggles(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  // Adds one row and wires its click. The helper may capture by reference because it is used only
  // inside this constructor, but the click handler runs later and so copies row, change and text.
  const auto toggle = [&](const QString& text, auto change) {
    auto* row = new _CheckRow(container, text);
    connect(row, &QAbstractButton::clicked, this, [this, row, change, text] {
      // Asks for the opposite of what the row shows. The lowercased label names the setting passed
      // along with the change.
      storeCompanionChange(container_, change(!row->ticked()), text.toLower());
    });
    column->addWidget(row);
    rows_ << row;
  };
  toggle(QStringLiteral("Tap as you type"),
         [](bool on) { return CompanionSettingsChange{.typingSounds = on}; });
  toggle(QStringLiteral("Tap when a reminder arrives"),
         [](bool on) { return CompanionSettingsChange{.reminderSounds = on}; });
  toggle(QStringLiteral("Satisfying sounds (bubble pops, rain drops, finishing a task)"),
         [](bool on) { return CompanionSettingsChange{.asmrSounds = on}; });
  container.listen(companionSettingsProvider, this, [this](const auto&) { follow(); });
  follow();
}

void _SoundToggles::follow() {
  const CompanionSettings& settings = container_.read(companionSettingsProvider);
  // The indexes follow the order of the toggle() calls in the constructor; a row added or moved
  // there needs the same change here.
  rows_[0]->setTicked(settings.typingSounds);
  rows_[1]->setTicked(settings.reminderSounds);
  rows_[2]->setTicked(settings.asmrSounds);
}

// ---- _PomodoroPicker ----

_PomodoroPicker::_PomodoroPicker(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  auto* flow = new FlowLayout(kSoundChipGap, this);
  for (const PomodoroChoice& choice : kPomodoroChoices) {
    // The choice is copied into the handler, so the chip carries its own minutes to choose().
    auto* chip = new _PolicyChip(container, QString::fromLatin1(choice.label), false,
                                 [this, choice] { choose(choice.on, choice.work, choice.rest); });
    flow->addWidget(chip);
    chips_ << chip;
  }
  container.listen(appStatsProvider, this, [this](const auto&) { follow(); });
  follow();
}

void _PomodoroPicker::choose(bool on, int work, int rest) {
  if (!on) {
    // Off keeps the stored minutes for the next time it is switched on.
    const AppStat* stats = loadedStats(container_);
    // Without a loaded row there are no minutes to keep, so 25 and 5 from entry 1 are stored with
    // the off flag instead of the 0 and 0 that the Off chip passes.
    work = stats ? static_cast<int>(stats->pomodoroWorkMinutes) : kPomodoroChoices[1].work;
    rest = stats ? static_cast<int>(stats->pomodoroBreakMinutes) : kPomodoroChoices[1].rest;
  }
  reportFailure(container_.read(taskRepositoryProvider)->settings().setPomodoro(on, work, rest),
                QStringLiteral("the pomodoro"));
}

void _PomodoroPicker::follow() {
  const AppStat* stats = loadedStats(container_);
  // Before the row is loaded this is false, so the Off chip is the one selected.
  const bool on = stats && stats->pomodoroEnabled;
  for (std::size_t i = 0; i < kPomodoroChoices.size(); ++i) {
    const PomodoroChoice& choice = kPomodoroChoices[i];
    // Both minutes must match: a running 50 / 5 selects no chip, not even Off. The stats pointer
    // is read only after on is true, which already means it is not null.
    const bool chosen = choice.on ? on && stats->pomodoroWorkMinutes == choice.work &&
                                        stats->pomodoroBreakMinutes == choice.rest
                                  : !on;
    chips_[static_cast<int>(i)]->setSelected(chosen);
  }
}

// ---- _StreakGraceToggle ----

_StreakGraceToggle::_StreakGraceToggle(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  row_ = new _CheckRow(container, QStringLiteral("Let earned skips protect a streak"));
  column->addWidget(row_);
  // The new value is the opposite of the tick shown; the tick itself changes when follow() next
  // reads the row.
  connect(row_, &QAbstractButton::clicked, this, [this] {
    reportFailure(
        container_.read(taskRepositoryProvider)->settings().setStreakGraceEnabled(!row_->ticked()),
        QStringLiteral("the streak grace"));
  });
  container.listen(appStatsProvider, this, [this](const auto&) { follow(); });
  follow();
}

void _StreakGraceToggle::follow() {
  const AppStat* stats = loadedStats(container_);
  // No loaded row counts as not enabled, so the tick is off until the stats arrive.
  row_->setTicked(stats && stats->streakGraceEnabled);
}

// ---- _FocusSoundSection ----

_FocusSoundSection::_FocusSoundSection(Container& container,
                                       std::unique_ptr<MusicLibraryPort> music, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("FocusSoundSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Adds a group heading and the gap under it. The groups appear in the order of the calls below,
  // so a caption must come right before the widget it names.
  const auto caption = [&](const QString& text) {
    column->addWidget(new _SettingsLabel(container, text));
    column->addSpacing(A::kCaptionGap);
  };
  caption(QStringLiteral("FOCUS SOUND"));
  column->addWidget(new _AmbientSoundPicker(container));
  column->addSpacing(A::kRowGap);
  // A port given by the caller is moved into the music section; with a null one, the section gets
  // the port made by controllerMusicPort().
  column->addWidget(
      new _MusicLibrarySection(container, music ? std::move(music) : controllerMusicPort(container)));
  column->addSpacing(A::kFirstGroupGap);
  caption(QStringLiteral("VOLUME & TAPS"));
  column->addWidget(new _SoundLevelSlider(container));
  column->addSpacing(6);
  column->addWidget(new _SoundToggles(container));
  column->addSpacing(A::kFirstGroupGap);
  caption(QStringLiteral("POMODORO"));
  column->addWidget(new _PomodoroPicker(container));
  column->addSpacing(A::kFirstGroupGap);
  caption(QStringLiteral("STREAKS"));
  column->addWidget(new _StreakGraceToggle(container));
}

}  // namespace nolvex
