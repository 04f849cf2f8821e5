/*
 * Turns a transcript into a stored task in two writes: the block is created first, since the voice
 * note needs its id, then the clip is attached. A failure before the block exists returns an error
 * and no task.
 */
#include "state/voice/VoiceTask.h"

#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "utils/dates/CaptureParser.h"
#include "utils/voice/VoiceTranscriber.h"

namespace nolvex {

VoiceTaskOutcome createVoiceTask(TaskRepository& repository, const QString& transcript,
                                 const QString& clipPath, const QDateTime& now) {
  VoiceTaskOutcome outcome;
  const ParsedCapture parsed = parseCapture(transcript, now);
  // Only titles holding "voice task" can be earlier numbered voice tasks.
  const Result<QStringList> titles =
      repository.tasks().liveTitlesHolding(QStringLiteral("voice task"));
  if (!titles) {
    outcome.error = titles.error();
    return outcome;
  }
  NewBlockOptions options;
  options.title = VoiceTranscriber::titleFor(*titles, parsed.title);
  const Result<TaskBlock> created =
      repository.tasks().createBlock(parsed.start, parsed.end(), options);
  if (!created) {
    outcome.error = created.error();
    return outcome;
  }
  // Set before the clip is attached, so a failure there returns both the task and an error.
  outcome.task = *created;
  const auto attached = repository.fields().setVoiceNote(created->id, clipPath);
  if (!attached) {
    outcome.error = attached.error();
  } else if (attached->has_value()) {
    // The row answered by the second write replaces the one createBlock gave before the note was
    // set.
    outcome.task = **attached;
  }
  return outcome;
}

}  // namespace nolvex
