/*
 * Chains two steps that answer through callbacks, picking files and then keeping them, and carries
 * the caller's context along as a guarded pointer.
 */
#include "widgets/inspector/pageblocks/MediaPicks.h"

#include <QObject>
#include <QPointer>
#include <optional>

#include "core/cells/Container.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/attachments/AttachmentStore.h"

namespace nolvex {

void pickAndKeepFiles(Container& container, FileKind kind, bool multiple, const QString& blockId,
                      QObject* context,
                      std::function<void(const QStringList& kept)> done) {
  // Turns null by itself when the context is destroyed, which a plain pointer would not.
  QPointer<QObject> guard(context);
  // An empty block id is passed on as no owner at all, not as an owner with an empty name.
  const std::optional<QString> owner =
      blockId.isEmpty() ? std::nullopt : std::optional<QString>(blockId);
  platformPlugin<FilePicker>(container)->pickFiles(
      kind, multiple,
      [&container, guard, owner, done = std::move(done)](const QStringList& picked) mutable {
        // The answer may come after the editor is gone; leaving here also avoids using the
        // container reference then.
        if (!guard) return;
        QStringList usable;
        for (const QString& path : picked) {
          if (!path.trimmed().isEmpty()) usable.append(path);
        }
        if (usable.isEmpty()) return;
        AttachmentStore::keepAll(container.read(appFoldersProvider), usable, owner, guard,
                                 std::move(done));
      });
}

}  // namespace nolvex
