#include "state/media/PickAndOpenMedia.h"

#include <QObject>
#include <QPointer>

#include "core/Diagnostics.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "state/attachments/AttachmentStore.h"
#include "state/dashboard/HeroCells.h"
#include "state/media/MediaCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/MediaFileKinds.h"

namespace nolvex {
namespace {

void showPickedMedia(Container& container, const QStringList& kept) {
  container.read(mediaPlayerControllerProvider).openFiles(kept);
  // The stored layout, not the cell's: before the row's first delivery the cell holds the
  // defaults, and writing those back would lose the user's arrangement.
  SettingsStore& settings = container.read(taskRepositoryProvider)->settings();
  const Result<std::optional<AppStat>> row = settings.appStats();
  if (!row) {
    printDiagnostic(QStringLiteral("could not show the video tile"), row.error());
  } else {
    const HeroLayout layout = HeroLayout::resolve(*row ? (*row)->heroLayoutJson : std::nullopt);
    if (layout.stateOf(HeroTile::ambientVideo) == HeroTileState::hidden) {
      const HeroLayout shown =
          layout.setState(HeroTile::ambientVideo, HeroTileState::full)
              .autoPlace(container.read(heroTileSizesProvider),
                         container.read(heroCanvasWidthProvider));
      const Status stored = settings.setHeroLayout(shown);
      if (!stored) printDiagnostic(QStringLiteral("could not show the video tile"), stored.error());
    }
  }
  container.set(heroSelectedTileProvider, std::optional<HeroTile>(HeroTile::ambientVideo));
}

}  // namespace

void pickAndOpenMedia(Container& container, QObject* caller) {
  QPointer<QObject> guard(caller);
  OpenDialogRequest request{QStringLiteral("Add media"),
                            mediaVideoExtensions() + mediaAudioExtensions(), true};
  platformPlugin<FilePicker>(container)->openFiles(
      request, [&container, guard](const QStringList& picked) {
        if (!guard) return;
        QStringList usable;
        for (const QString& path : picked) {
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
