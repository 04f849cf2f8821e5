/*
 * Shows the filter chips, the grid of theme cards and the buttons, and keeps them in step with the
 * providers. A change in the installed or remote packs, or in the filter, runs rebuild, which
 * replaces all cards and remove buttons; a change in the stored settings only runs followCurrent,
 * which moves the mark among the existing cards. Choosing a card just writes to the settings
 * store, and the mark follows when appStatsProvider reports the change. The free functions for
 * columns and card width are used by the grid layout too.
 */
#include "widgets/settings/ThemePackPicker.h"

#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/ambience/AmbienceCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "theme/AmbientTuning.h"
#include "theme/BuiltInThemePacks.h"
#include "theme/ThemeCells.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/hero/AmbientBackgroundDialog.h"
#include "widgets/settings/SettingsControls.h"
#include "widgets/settings/ThemeCard.h"
#include "widgets/settings/ThemeCardGridLayout.h"
#include "widgets/theme/ThemePackActions.h"

namespace nolvex {

namespace {

constexpr int kThreeColumnsFrom = 420;
// The same gap as kThemeGridGap in the grid layout; they have to be changed together.
constexpr int kThemeCardGap = 8;
constexpr int kThemeChipGap = 6;
constexpr int kThemeBlockGap = 10;
constexpr int kThemeButtonGap = 8;
// The order of the chips. rebuild pairs category i with chip i + 1, as chip 0 is the one for all
// packs.
constexpr std::array<ThemeCategory, 5> kFilterCategories{
    ThemeCategory::seasonsNature, ThemeCategory::calmAsmr, ThemeCategory::darkNeon,
    ThemeCategory::kawaiiCandy, ThemeCategory::animeDreams};

}  // namespace

int themeGridColumns(int width) { return width >= kThreeColumnsFrom ? 3 : 2; }

// At 420 wide there are three cards of (420 - 16) / 3 = 134, at 419 two of (419 - 8) / 2 = 205.
// The division rounds down, so a pixel or two may stay free on the right, and a width too small
// for the gaps gives 0 instead of a negative size.
int themeCardWidth(int width) {
  const int columns = themeGridColumns(width);
  return std::max(0, (width - (columns - 1) * kThemeCardGap) / columns);
}

// Keeps the order of each list and puts built-in packs first, then installed, then remote ones.
// Without a category every pack passes.
std::vector<ThemePack> themePickerPacks(const std::vector<ThemePack>& builtIn,
                                        const std::vector<ThemePack>& installed,
                                        const std::vector<RemoteTheme>& remote,
                                        std::optional<ThemeCategory> category) {
  std::vector<ThemePack> packs;
  const auto keep = [&](const ThemePack& pack) {
    if (!category || pack.category == *category) packs.push_back(pack);
  };
  for (const ThemePack& pack : builtIn) keep(pack);
  for (const ThemePack& pack : installed) keep(pack);
  for (const RemoteTheme& entry : remote) keep(entry.pack);
  return packs;
}

_ThemePackPicker::_ThemePackPicker(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("ThemePackPicker"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* chipRow = new QWidget;
  auto* chipFlow = new FlowLayout(kThemeChipGap, chipRow);
  // Has no caption yet, because the number in it is known only when rebuild has gathered the
  // packs.
  auto* all = new _PolicyChip(container, QString(), true, [this] {
    filter_.reset();
    rebuild();
  });
  chipFlow->addWidget(all);
  chips_ << all;
  for (const ThemeCategory category : kFilterCategories) {
    auto* chip = new _PolicyChip(container, themeCategoryLabel(category), false, [this, category] {
      filter_ = category;
      rebuild();
    });
    chipFlow->addWidget(chip);
    chips_ << chip;
  }
  column->addWidget(chipRow);

  column->addSpacing(kThemeBlockGap);
  grid_ = new QWidget;
  gridLayout_ = new ThemeCardGridLayout(grid_);
  column->addWidget(grid_);

  column->addSpacing(kThemeBlockGap);
  auto* buttonRow = new QWidget;
  auto* buttonFlow = new FlowLayout(kThemeButtonGap, buttonRow);
  customize_ = new _Btn(container, QStringLiteral("tune"),
                        QStringLiteral("Customize wallpaper, particles & sound…"),
                        [this] { showAmbientBackgroundDialog(container_, this); });
  install_ = new _Btn(container, QStringLiteral("folder_open"), QStringLiteral("Install theme…"),
                      [this] {
                        installThemePack(container_, this, [this](const QString& message) {
                          showSnackBar(container_, this, message);
                        });
                      });
  buttonFlow->addWidget(customize_);
  buttonFlow->addWidget(install_);
  column->addWidget(buttonRow);

  removeRow_ = new QWidget;
  auto* removeFlow = new FlowLayout(kThemeButtonGap, removeRow_);
  // The gap above the remove buttons is a margin inside their row and not spacing in the column,
  // so it disappears when the row is hidden.
  removeFlow->setContentsMargins(0, kThemeButtonGap, 0, 0);
  column->addWidget(removeRow_);

  const auto again = [this](const auto&) { rebuild(); };
  container.listen(installedThemePacksProvider, this, again);
  container.listen(remoteThemesProvider, this, again);
  // The settings row does not alter which packs exist, so the cards stay and keep their previews.
  container.listen(appStatsProvider, this, [this](const auto&) { followCurrent(); });
  // Comes last because it fills the chips, the grid and the remove row made above.
  rebuild();
}

int _ThemePackPicker::columns() const { return themeGridColumns(grid_->width()); }

// True for a grid without cards as well.
bool _ThemePackPicker::previewsReady() const {
  return std::all_of(cards_.begin(), cards_.end(),
                     [](const _ThemeCard* card) { return card->previewReady(); });
}

// Falls back to the default pack in three cases: the settings have not loaded, there is no row, or
// the row names no pack.
QString _ThemePackPicker::currentPackId() const {
  const auto* row = container_.read(appStatsProvider).valueOrNull();
  const std::optional<QString> stored = row && *row ? (*row)->themePackId : std::nullopt;
  return stored.value_or(QStringLiteral("default"));
}

// Empty until the provider has a value, so the picker can be built before the installed packs are
// known.
std::vector<ThemePack> _ThemePackPicker::installedPacks() const {
  const auto* installed = container_.read(installedThemePacksProvider).valueOrNull();
  return installed ? *installed : std::vector<ThemePack>{};
}

// Also serves as the handler of the filter chips, which are therefore updated in place and never
// replaced here.
void _ThemePackPicker::rebuild() {
  const std::vector<ThemePack> installed = installedPacks();
  const auto* remoteValue = container_.read(remoteThemesProvider).valueOrNull();
  const std::vector<RemoteTheme> remote = remoteValue ? *remoteValue : std::vector<RemoteTheme>{};
  // Gathered without the filter, so the number on the first chip stays the total whichever
  // category is chosen.
  const std::vector<ThemePack> everything =
      themePickerPacks(builtInThemePacks(), installed, remote, std::nullopt);
  chips_[0]->setText(QStringLiteral("All (%1)").arg(everything.size()));
  chips_[0]->setSelected(!filter_);
  for (std::size_t i = 0; i < kFilterCategories.size(); ++i) {
    chips_[static_cast<int>(i) + 1]->setSelected(filter_ == kFilterCategories[i]);
  }

  // Hidden at once but deleted only when control is back in the event loop, since the rebuild may
  // have been set off from inside a card's own click.
  for (_ThemeCard* card : cards_) {
    card->hide();
    card->deleteLater();
  }
  cards_.clear();
  while (QLayoutItem* item = gridLayout_->takeAt(0)) delete item;
  const QString current = currentPackId();
  // Just a starting size, which may come from before the first layout; the grid layout gives each
  // card its real cell size afterwards.
  const int cardWidth = themeCardWidth(grid_->width() > 0 ? grid_->width() : width());
  for (const ThemePack& pack :
       themePickerPacks(builtInThemePacks(), installed, remote, filter_)) {
    auto* card = new _ThemeCard(container_, pack, cardWidth, pack.id == current);
    connect(card, &QAbstractButton::clicked, this, [this, card] { choose(card->pack()); });
    // A card whose preview was already kept is ready without sending the signal. previewsArrived
    // therefore goes out when a late preview completes the set, and not at all if every preview
    // was there from the start.
    connect(card, &_ThemeCard::previewArrived, this, [this] {
      if (previewsReady()) emit previewsArrived();
    });
    gridLayout_->addWidget(card);
    cards_ << card;
  }
  // The number of rows may have changed, so the column has to ask the grid for its height again.
  grid_->updateGeometry();

  // The same delayed deletion matters here: removing a pack can change the installed list and so
  // bring on this rebuild while the clicked button's handler is still running.
  for (_Btn* button : removeButtons_) {
    button->hide();
    button->deleteLater();
  }
  removeButtons_.clear();
  for (const ThemePack& pack : installed) {
    // The pack is copied into the handler because the local list is gone by the time of the click.
    // Whether it is the current one is looked up at the click, as that may have changed since.
    auto* remove = new _Btn(container_, QStringLiteral("delete"),
                            QStringLiteral("Remove ") + pack.name, [this, pack] {
                              removeThemePack(container_, this, pack, pack.id == currentPackId(),
                                              [this](const QString& message) {
                                                showSnackBar(container_, this, message);
                                              });
                            });
    removeRow_->layout()->addWidget(remove);
    removeButtons_ << remove;
  }
  removeRow_->setHidden(installed.empty());
}

// Goes over every card, so the old one loses the mark in the same pass that gives it to the new
// one.
void _ThemePackPicker::followCurrent() {
  const QString current = currentPackId();
  for (_ThemeCard* card : cards_) card->setCurrent(card->pack().id == current);
}

void _ThemePackPicker::choose(const ThemePack& pack) {
  SettingsStore& settings = container_.read(taskRepositoryProvider)->settings();
  const Status stored = settings.setThemePack(
      pack.id == QStringLiteral("default") ? std::nullopt : std::optional<QString>(pack.id));
  // A failed write is only reported, and the overrides below are still dealt with.
  if (!stored) printDiagnostic(QStringLiteral("could not store the theme pack"), stored.error());
  // The newly worn pack's own particles and sound apply: overrides chosen for the last one go.
  const AmbientTuning tuning = container_.read(ambientTuningProvider);
  // Saves a second write when there is nothing to clear. Clicking the pack already in use gets
  // here too, so it also drops the overrides.
  if (!tuning.particleOverride && !tuning.soundOverride) return;
  const Status cleared = settings.changeAmbientTuning(tuning, [](const AmbientTuning& current) {
    return current.copyWith({.clearParticleOverride = true, .clearSoundOverride = true});
  });
  if (!cleared) {
    printDiagnostic(QStringLiteral("could not clear the scene's overrides"), cleared.error());
  }
}

}  // namespace nolvex
