#include "widgets/inspector/pageblocks/MediaPicks.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

#include "core/cells/Container.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/attachments/AttachmentStore.h"

namespace nolvex {

namespace {

using KeptFiles = std::function<void(const QStringList& kept)>;

void keepNextPickedFile(Container& container, QStringList pending, QStringList kept,
                        const std::optional<QString>& blockId, QPointer<QObject> context,
                        KeptFiles done) {
  if (!context) return;
  if (pending.isEmpty()) {
    done(kept);
    return;
  }
  const QString next = pending.takeFirst();
  const std::shared_ptr<const AppFolders> folders = container.read(appFoldersProvider);
  AttachmentStore::keep(*folders, next, blockId, context,
                        [&container, pending = std::move(pending), kept = std::move(kept), blockId,
                         context, done = std::move(done)](const QString& keptPath) mutable {
                          kept.append(keptPath);
                          keepNextPickedFile(container, std::move(pending), std::move(kept),
                                             blockId, context, std::move(done));
                        });
}

}  // namespace

void pickAndKeepFiles(Container& container, FileKind kind, bool multiple, const QString& blockId,
                      QObject* context, KeptFiles done) {
  QPointer<QObject> guard(context);
  const std::optional<QString> owner =
      blockId.isEmpty() ? std::nullopt : std::optional<QString>(blockId);
  platformPlugin<FilePicker>(container)->pickFiles(
      kind, multiple,
      [&container, guard, owner, done = std::move(done)](const QStringList& picked) mutable {
        if (!guard) return;
        QStringList usable;
        for (const QString& path : picked) {
          if (!path.trimmed().isEmpty()) usable.append(path);
        }
        if (usable.isEmpty()) return;
        keepNextPickedFile(container, std::move(usable), {}, owner, guard, std::move(done));
      });
}

}  // namespace nolvex
