#pragma once
// The settings panel's "Focus & Sound" card: the ambient sound of focus sessions and its volume,
// the music library, the level of the app's small sounds and which of them play, the pomodoro
// rhythm and the streak grace.

#include <QList>
#include <QWidget>
#include <memory>

#include "widgets/settings/MusicLibraryPort.h"

class QLabel;
class QSlider;

namespace nolvex {

class Container;
class PopoverGlyph;
class SettingsCheckRow;
class PolicyChip;

// "Off", then the sounds in their five groups, and the volume while a sound is stored.
class AmbientSoundPicker final : public QWidget {
  Q_OBJECT

 public:
  explicit AmbientSoundPicker(Container& container, QWidget* parent = nullptr);

  PolicyChip& offChip() const { return *off_; }
  const QList<PolicyChip*>& soundChips() const { return sounds_; }
  QStringList headings() const;
  bool volumeShown() const;
  QSlider& volumeSlider() const { return *volume_; }

 private:
  void follow();

  Container& container_;
  PolicyChip* off_;
  QList<PolicyChip*> sounds_;
  QList<QLabel*> headings_;
  QWidget* volumeRow_;
  QSlider* volume_;
};

// The level of the app's small sounds in tenths, "off" at 0.
class SoundLevelSlider final : public QWidget {
  Q_OBJECT

 public:
  explicit SoundLevelSlider(Container& container, QWidget* parent = nullptr);

  QSlider& slider() const { return *slider_; }
  QString levelText() const;
  QString icon() const;

 private:
  void follow();

  Container& container_;
  PopoverGlyph* icon_;
  QSlider* slider_;
  QLabel* level_;
};

// The three switches of the small sounds: typing, reminders and the satisfying sounds.
class SoundToggles final : public QWidget {
  Q_OBJECT

 public:
  explicit SoundToggles(Container& container, QWidget* parent = nullptr);
  const QList<SettingsCheckRow*>& rows() const { return rows_; }

 private:
  void follow();

  Container& container_;
  QList<SettingsCheckRow*> rows_;
};

// "Off", "25 / 5" and "50 / 10".
class PomodoroPicker final : public QWidget {
  Q_OBJECT

 public:
  explicit PomodoroPicker(Container& container, QWidget* parent = nullptr);
  const QList<PolicyChip*>& chips() const { return chips_; }

 private:
  void choose(bool on, int work, int rest);
  void follow();

  Container& container_;
  QList<PolicyChip*> chips_;
};

// "Let earned skips protect a streak".
class StreakGraceToggle final : public QWidget {
  Q_OBJECT

 public:
  explicit StreakGraceToggle(Container& container, QWidget* parent = nullptr);
  SettingsCheckRow& row() const { return *row_; }

 private:
  void follow();

  Container& container_;
  SettingsCheckRow* row_;
};

class FocusSoundSection final : public QWidget {
  Q_OBJECT

 public:
  // The music library drives the port given, or the planner's controller when none is.
  explicit FocusSoundSection(Container& container,
                             std::unique_ptr<MusicLibraryPort> music = nullptr,
                             QWidget* parent = nullptr);
};

}  // namespace nolvex
