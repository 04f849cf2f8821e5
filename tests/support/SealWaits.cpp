/*
 * Turns callback-style seal calls into blocking ones: each helper starts the work, then pumps the
 * event loop for up to 30 seconds until the callback has filled a local optional or the pad has
 * stopped working.
 */
#include "support/SealWaits.h"

#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <optional>

#include "state/repository/SealCodes.h"
#include "state/repository/TaskFieldStore.h"
#include "support/EventLoopWait.h"
#include "widgets/common/EmojiCodePad.h"

namespace nolvex::testing {

Status sealAndWait(TaskFieldStore& fields, const QString& id, const QString& code,
                   int delayMinutes) {
  QObject receiver;
  std::optional<Status> outcome;
  fields.setSeal(id, code, delayMinutes, &receiver, [&](const Status& s) { outcome = s; });
  pumpUntil([&] { return outcome.has_value(); }, 30000);
  return outcome.value_or(Status::failure(QStringLiteral("no answer")));
}

SealCheck checkAndWait(TaskFieldStore& fields, const TaskBlock& task, const QString& code) {
  QObject receiver;
  std::optional<SealCheck> answer;
  fields.checkSealCode(task, code, &receiver, [&](SealCheck check) { answer = check; });
  pumpUntil([&] { return answer.has_value(); }, 30000);
  // busy also stands for no answer in time, so a caller cannot tell the two apart.
  return answer.value_or(SealCheck::busy);
}

void confirmAndWait(EmojiCodePad& pad) {
  // The view may close and take the pad with it once the answer has come.
  const QPointer<EmojiCodePad> alive(&pad);
  pad.confirmButton()->click();
  // A destroyed pad ends the wait as well, and is tested first so that working() is not called on
  // it.
  pumpUntil([&] { return !alive || !alive->working(); }, 30000);
}

}  // namespace nolvex::testing
