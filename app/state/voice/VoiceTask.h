#pragma once
// The task a voice capture makes: the words read like quick capture (a spoken date, time or
// length schedules it, the rest is its title), and the clip attached as its voice note.

#include <QDateTime>
#include <QString>

#include "core/Result.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

class TaskRepository;

struct VoiceTaskOutcome {
  // The task, once made; it stays even when attaching the clip failed.
  std::optional<TaskBlock> task;
  // Empty when everything was written.
  QString error;
};

// Creates the task ("Create block") and sets its voice note ("Update voice note"). Without usable
// words the title is the next "Voice task <n>".
VoiceTaskOutcome createVoiceTask(TaskRepository& repository, const QString& transcript,
                                 const QString& clipPath, const QDateTime& now);

}  // namespace nolvex
