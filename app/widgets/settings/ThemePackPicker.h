#pragma once
// The theme pack picker: category chips, a grid of pack cards (built-in, installed, then online
// ones), the buttons that customise the backdrop and install a pack, and one remove button per
// installed pack. Tapping a card wears its pack at once.

#include <QList>
#include <QWidget>
#include <optional>
#include <vector>

#include "theme/ThemePack.h"

namespace nolvex {

class Container;
class SettingsButton;
class PolicyChip;
class ThemeCard;
class ThemeCardGridLayout;

// Three columns from 420 wide, else two.
int themeGridColumns(int width);
// The width of one card in a grid that wide.
int themeCardWidth(int width);
// The built-in, installed and online packs in that order (duplicates kept), narrowed to the
// category when one is given.
std::vector<ThemePack> themePickerPacks(const std::vector<ThemePack>& builtIn,
                                        const std::vector<ThemePack>& installed,
                                        const std::vector<RemoteTheme>& remote,
                                        std::optional<ThemeCategory> category);

class ThemePackPicker final : public QWidget {
  Q_OBJECT

 public:
  explicit ThemePackPicker(Container& container, QWidget* parent = nullptr);

  // The all-packs chip first, then the five categories.
  const QList<PolicyChip*>& chips() const { return chips_; }
  const QList<ThemeCard*>& cards() const { return cards_; }
  const QList<SettingsButton*>& removeButtons() const { return removeButtons_; }
  SettingsButton& customizeButton() const { return *customize_; }
  SettingsButton& installButton() const { return *install_; }
  int columns() const;
  // Whether every card's picture or scene frame has arrived.
  bool previewsReady() const;

 signals:
  void previewsArrived();

 private:
  void rebuild();
  void followCurrent();
  void choose(const ThemePack& pack);
  QString currentPackId() const;
  std::vector<ThemePack> installedPacks() const;

  Container& container_;
  std::optional<ThemeCategory> filter_;
  QList<PolicyChip*> chips_;
  QWidget* grid_;
  ThemeCardGridLayout* gridLayout_;
  QList<ThemeCard*> cards_;
  SettingsButton* customize_;
  SettingsButton* install_;
  QWidget* removeRow_;
  QList<SettingsButton*> removeButtons_;
};

}  // namespace nolvex
