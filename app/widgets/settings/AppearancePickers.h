#pragma once
// The appearance section's pickers and rows: app font, app icon, writing font and size, the
// ambient glow switch and the app-wide time format. Each shows what is stored and stores a tap
// at once.

#include <QList>
#include <QWidget>

class QLabel;

namespace nolvex {

class Container;
class _AppIconTile;
class _ChoiceTile;
class _FontChoice;
class _SettingsSwitch;

// The eight app fonts as cards; the stored font (or "Nolvex" for an unknown id) is selected.
class _FontPicker final : public QWidget {
  Q_OBJECT

 public:
  explicit _FontPicker(Container& container, QWidget* parent = nullptr);
  const QList<_FontChoice*>& cards() const { return cards_; }

 private:
  void follow();

  Container& container_;
  QList<_FontChoice*> cards_;
};

// The seven app icons, with the note on what the choice changes.
class _AppIconPicker final : public QWidget {
  Q_OBJECT

 public:
  explicit _AppIconPicker(Container& container, QWidget* parent = nullptr);
  const QList<_AppIconTile*>& tiles() const { return tiles_; }

 private:
  void follow();

  Container& container_;
  QList<_AppIconTile*> tiles_;
};

// The six writing fonts as cards, then the row of writing sizes.
class _WritingPicker final : public QWidget {
  Q_OBJECT

 public:
  explicit _WritingPicker(Container& container, QWidget* parent = nullptr);
  const QList<_FontChoice*>& cards() const { return cards_; }
  const QList<_ChoiceTile*>& sizeTiles() const { return sizes_; }

 private:
  void follow();

  Container& container_;
  QList<_FontChoice*> cards_;
  QList<_ChoiceTile*> sizes_;
};

// Whether the dashboard's scene lights the rest of the window.
class _AmbientGlowToggle final : public QWidget {
  Q_OBJECT

 public:
  explicit _AmbientGlowToggle(Container& container, QWidget* parent = nullptr);
  _SettingsSwitch& glowSwitch() const { return *switch_; }
  QString subtitle() const;

 private:
  void follow();

  Container& container_;
  QLabel* subtitle_;
  _SettingsSwitch* switch_;
};

// The app-wide 12- or 24-hour reading of times of day.
class _ClockStyleToggle final : public QWidget {
  Q_OBJECT

 public:
  explicit _ClockStyleToggle(Container& container, QWidget* parent = nullptr);
  _ChoiceTile& twelveHour() const { return *twelve_; }
  _ChoiceTile& twentyFourHour() const { return *twentyFour_; }
  QString subtitle() const;

 private:
  void follow();

  Container& container_;
  QLabel* subtitle_;
  _ChoiceTile* twelve_;
  _ChoiceTile* twentyFour_;
};

}  // namespace nolvex
