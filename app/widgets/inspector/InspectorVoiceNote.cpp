#include "widgets/inspector/InspectorVoiceNote.h"

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/TaskQueries.h"
#include "data/tables/TaskBlocks.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "widgets/inspector/VoiceNoteSection.h"

namespace nolvex {

VoiceNoteSection* makeInspectorVoiceNote(Container& container, const TaskBlock& row,
                                         QWidget* parent) {
  // The repository is held, not the container's cell, so the write also lands while the panel
  // is being torn down.
  std::shared_ptr<TaskRepository> repository = container.read(taskRepositoryProvider);
  const QString taskId = row.id;
  auto store = [repository, taskId](const std::optional<QString>& path) {
    const auto written = repository->fields().setVoiceNote(taskId, path);
    if (!written)
      printDiagnostic(QStringLiteral("could not store the voice note"), written.error());
  };
  return new VoiceNoteSection(container, taskId, row.voiceNotePath, std::move(store), parent);
}

}  // namespace nolvex
