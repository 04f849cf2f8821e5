#pragma once
// Seal codes are worked out off the window's thread: these set or try one and run the event loop
// until the answer has come.

#include <QString>

#include "core/Result.h"
#include "data/tables/TaskBlocks.h"
#include "state/repository/SealCodes.h"

namespace nolvex {
class TaskStore;
class EmojiCodePad;
}  // namespace nolvex

namespace nolvex::testing {

Status sealAndWait(TaskStore& tasks, const QString& id, const QString& code, int delayMinutes);
SealCheck checkAndWait(TaskStore& tasks, const TaskBlock& task, const QString& code);
// Presses the pad's confirm button and waits until the pad is no longer working.
void confirmAndWait(EmojiCodePad& pad);

}  // namespace nolvex::testing
