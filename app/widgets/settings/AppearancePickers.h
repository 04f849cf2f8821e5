#pragma once
// The appearance section's pickers and rows: app font, app icon, writing font and size, the
// ambient glow switch and the app-wide time format. Each shows what is stored and stores a tap
// at once.

#include <QList>
#include <QWidget>

class QLabel;

namespace nolvex {

class Container;
class AppIconTile;
class ChoiceTile;
class FontChoice;
class SettingsSwitch;

// The eight app fonts as cards; the stored font (or "Nolvex" for an unknown id) is selected.
class FontPicker final : public QWidget {
  Q_OBJECT

 public:
  explicit FontPicker(Container& container, QWidget* parent = nullptr);
  const QList<FontChoice*>& cards() const { return cards_; }

 private:
  void follow();

  Container& container_;
  QList<FontChoice*> cards_;
};

// The seven app icons, with the note on what the choice changes.
class AppIconPicker final : public QWidget {
  Q_OBJECT

 public:
  explicit AppIconPicker(Container& container, QWidget* parent = nullptr);
  const QList<AppIconTile*>& tiles() const { return tiles_; }

 private:
  void follow();

  Container& container_;
  QList<AppIconTile*> tiles_;
};

// The six writing fonts as cards, then the row of writing sizes.
class WritingPicker final : public QWidget {
  Q_OBJECT

 public:
  explicit WritingPicker(Container& container, QWidget* parent = nullptr);
  const QList<FontChoice*>& cards() const { return cards_; }
  const QList<ChoiceTile*>& sizeTiles() const { return sizes_; }

 private:
  void follow();

  Container& container_;
  QList<FontChoice*> cards_;
  QList<ChoiceTile*> sizes_;
};

// Whether the dashboard's scene lights the rest of the window.
class AmbientGlowToggle final : public QWidget {
  Q_OBJECT

 public:
  explicit AmbientGlowToggle(Container& container, QWidget* parent = nullptr);
  SettingsSwitch& glowSwitch() const { return *switch_; }
  QString subtitle() const;

 private:
  void follow();

  Container& container_;
  QLabel* subtitle_;
  SettingsSwitch* switch_;
};

// The app-wide 12- or 24-hour reading of times of day.
class ClockStyleToggle final : public QWidget {
  Q_OBJECT

 public:
  explicit ClockStyleToggle(Container& container, QWidget* parent = nullptr);
  ChoiceTile& twelveHour() const { return *twelve_; }
  ChoiceTile& twentyFourHour() const { return *twentyFour_; }
  QString subtitle() const;

 private:
  void follow();

  Container& container_;
  QLabel* subtitle_;
  ChoiceTile* twelve_;
  ChoiceTile* twentyFour_;
};

}  // namespace nolvex
