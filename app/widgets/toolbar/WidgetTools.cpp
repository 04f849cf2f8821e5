/*
 * Shows the tools for the selected dashboard tile and stores the layout changes made with them. A
 * change of the selection or of the layout runs rebuild(), which has two paths: a new tile clears
 * the row and makes its widgets again, while the same tile only gives the size and dock buttons
 * fresh options. The taps write through store() or clear the selection instead of editing the row
 * directly; the row follows from the providers it listens to.
 */
#include "widgets/toolbar/WidgetTools.h"

#include <QHBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/dashboard/HeroCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/common/toolbar/ToolbarDivider.h"
#include "widgets/toolbar/MediaPlaybackControls.h"
#include "widgets/toolbar/ToolbarNote.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

_WidgetTools::_WidgetTools(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), line_(new QHBoxLayout(this)) {
  setObjectName(QStringLiteral("WidgetTools"));
  line_->setContentsMargins(0, 0, 0, 0);
  line_->setSpacing(ToolbarStyle::kClusterGap);
  container_.listen(heroSelectedTileProvider, this, [this](const auto&) { rebuild(); });
  container_.listen(heroLayoutProvider, this, [this](const auto&) { rebuild(); });
  rebuild();
}

// Returns whether the write succeeded. Docking depends on the result; the size switch ignores it.
bool _WidgetTools::store(const HeroLayout& layout) {
  const Status stored = container_.read(taskRepositoryProvider)->settings().setHeroLayout(layout);
  if (!stored)
    printDiagnostic(QStringLiteral("could not store the dashboard layout"), stored.error());
  return static_cast<bool>(stored);
}

void _WidgetTools::rebuild() {
  const std::optional<HeroTile> tile = container_.read(heroSelectedTileProvider);
  const HeroLayout layout = container_.read(heroLayoutProvider);
  // The media controls follow the player themselves: they stay while the same tile is selected.
  if (tile && builtFor_ == tile && middle_) {
    // The icon names what the tap will do, not the present state: a tile shown as an icon offers
    // "open_in_full".
    const bool icon = layout.stateOf(*tile) == HeroTileState::icon;
    Container& c = container_;
    const HeroTile selected = *tile;
    size_->setOptions(
        {.icon = icon ? QStringLiteral("open_in_full") : QStringLiteral("close_fullscreen"),
         .tooltip =
             icon ? QStringLiteral("Show it full size") : QStringLiteral("Shrink to an icon"),
         .onTap = [this, &c, selected, layout, icon] {
           // Starts from the layout captured when these options were set, which a layout change
           // renews through rebuild(). Tile sizes and canvas width are read only at the tap, so
           // the placement uses their current values.
           const HeroLayout changed =
               layout.setState(selected, icon ? HeroTileState::full : HeroTileState::icon)
                   .autoPlace(c.read(heroTileSizesProvider), c.read(heroCanvasWidthProvider));
           store(changed);
         }});
    dock_->setOptions({.icon = QStringLiteral("delete"),
                       .tooltip = QStringLiteral("Dock"),
                       .onTap = [this, &c, selected, layout] {
                         // The selection is cleared only after the layout is stored, so a failed
                         // write leaves the tile selected and its tools in place.
                         if (store(layout.dock(selected))) {
                           c.set(heroSelectedTileProvider, std::optional<HeroTile>());
                         }
                       }});
    return;
  }
  // takeAt hands over the layout item but not its widget, so both need releasing. deleteLater
  // keeps a widget alive until control is back in the event loop, so a button whose own tap led
  // here is not destroyed while its handler runs.
  while (QLayoutItem* item = line_->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  done_ = size_ = dock_ = nullptr;
  middle_ = nullptr;
  builtFor_ = tile;
  if (!tile) return;
  Container& c = container_;
  done_ = new ToolIcon(
      c, {.icon = QStringLiteral("arrow_back"), .tooltip = QStringLiteral("Done"), .onTap = [&c] {
            c.set(heroSelectedTileProvider, std::optional<HeroTile>());
          }});
  line_->addWidget(done_);
  line_->addWidget(new ToolbarDivider(c));
  if (*tile == HeroTile::ambientVideo) {
    middle_ = new _MediaPlaybackControls(c);
  } else {
    middle_ = new ToolbarNote(c, HeroTileX::iconName(*tile), HeroTileX::label(*tile));
  }
  line_->addWidget(middle_);
  size_ = new ToolIcon(c, {});
  line_->addWidget(size_);
  dock_ = new ToolIcon(c, {});
  line_->addWidget(dock_);
  // size_ and dock_ still have empty options. This second call finds builtFor_ equal to the tile
  // and middle_ set, so it takes the short path, fills them in and returns without going deeper.
  rebuild();
}

}  // namespace nolvex
