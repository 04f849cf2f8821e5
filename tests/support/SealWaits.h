#pragma once
// Seal codes are worked out off the window's thread: these set or try one and run the event loop
// until the answer has come.

#include <QString>

#include "core/Result.h"
#include "data/tables/TaskBlocks.h"
#include "state/repository/SealCodes.h"
#include "state/repository/TaskFieldStore.h"

namespace nolvex {
class TaskFieldStore;
class EmojiCodePad;
}  // namespace nolvex

namespace nolvex::testing {

Status sealAndWait(TaskFieldStore& fields, const QString& id, const QString& code,
                   int delayMinutes);
SealCheck checkAndWait(TaskFieldStore& fields, const TaskBlock& task, const QString& code);
// Presses the pad's confirm button and waits until the pad is no longer working.
void confirmAndWait(EmojiCodePad& pad);

}  // namespace nolvex::testing
