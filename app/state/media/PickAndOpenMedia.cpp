/*
 * Chains picking and copying, each answered by callback, before it touches the dashboard. The
 * picker's callback drops blank paths and hands the rest to AttachmentStore, whose callback passes
 * the kept paths to showPickedMedia. That fills the queue, then updates the layout, then selects
 * the tile.
 */
#include "state/media/PickAndOpenMedia.h"

#include <QObject>
#include <QPointer>

#include "core/Diagnostics.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "state/attachments/AttachmentStore.h"
#include "state/dashboard/DashboardLayout.h"
#include "state/dashboard/HeroCells.h"
#include "state/media/MediaCells.h"
#include "theme/MediaFileKinds.h"

namespace nolvex {
namespace {

void showPickedMedia(Container& container, const QStringList& kept) {
  container.read(mediaPlayerControllerProvider).openFiles(kept);
  const HeroTileSizes sizes = container.read(heroTileSizesProvider);
  const double width = container.read(heroCanvasWidthProvider);
  const Status stored = DashboardLayout::of(container).change(
      [&](const HeroLayout& layout) -> std::optional<HeroLayout> {
        // Only a hidden tile is changed; one already on the dashboard keeps its state and place.
        if (layout.stateOf(HeroTile::ambientVideo) != HeroTileState::hidden) return std::nullopt;
        return layout.setState(HeroTile::ambientVideo, HeroTileState::full).autoPlace(sizes, width);
      });
  // A failed layout change is only reported; the queue is already set and the tile is still
  // selected.
  if (!stored) printDiagnostic(QStringLiteral("could not show the video tile"), stored.error());
  container.set(heroSelectedTileProvider, std::optional<HeroTile>(HeroTile::ambientVideo));
}

}  // namespace

void pickAndOpenMedia(Container& container, QObject* caller) {
  // Turns null when the caller is destroyed, which the picker's callback checks. The container is
  // captured by reference and must outlive both callbacks.
  QPointer<QObject> guard(caller);
  OpenDialogRequest request{QStringLiteral("Add media"),
                            mediaVideoExtensions() + mediaAudioExtensions(), true};
  platformPlugin<FilePicker>(container)->openFiles(
      request, [&container, guard](const QStringList& picked) {
        if (!guard) return;
        QStringList usable;
        for (const QString& path : picked) {
          // Trimming serves the test only; the path is passed on unchanged.
          if (!path.trimmed().isEmpty()) usable.append(path);
        }
        if (usable.isEmpty()) return;
        AttachmentStore::keepAll(container.read(appFoldersProvider), usable, std::nullopt, guard,
                                 [&container](const QStringList& kept) {
                                   showPickedMedia(container, kept);
                                 });
      });
}

}  // namespace nolvex
