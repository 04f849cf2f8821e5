#include "state/voice/VoiceTask.h"

#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "utils/dates/CaptureParser.h"
#include "utils/voice/VoiceTranscriber.h"

namespace nolvex {

VoiceTaskOutcome createVoiceTask(TaskRepository& repository, const QString& transcript,
                                 const QString& clipPath, const QDateTime& now) {
  VoiceTaskOutcome outcome;
  const ParsedCapture parsed = parseCapture(transcript, now);
  const Result<TaskBlocks> existing = repository.tasks().getAllBlocks();
  if (!existing) {
    outcome.error = existing.error();
    return outcome;
  }
  QStringList titles;
  titles.reserve(static_cast<qsizetype>(existing->size()));
  for (const TaskBlock& task : *existing) titles.append(task.title);
  NewBlockOptions options;
  options.title = VoiceTranscriber::titleFor(titles, parsed.title);
  const Result<TaskBlock> created =
      repository.tasks().createBlock(parsed.start, parsed.end(), options);
  if (!created) {
    outcome.error = created.error();
    return outcome;
  }
  outcome.task = *created;
  const auto attached = repository.tasks().setVoiceNote(created->id, clipPath);
  if (!attached) {
    outcome.error = attached.error();
  } else if (attached->has_value()) {
    outcome.task = **attached;
  }
  return outcome;
}

}  // namespace nolvex
