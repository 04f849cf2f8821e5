#pragma once
// Seals a harness's sample task: the code is worked out off the window's thread, so this runs the
// event loop until the seal is written.

#include <QEventLoop>
#include <QString>

#include "state/repository/TaskFieldStore.h"

namespace nolvex {

inline void sealAndWait(TaskFieldStore& fields, const QString& id, const QString& code,
                        int delayMinutes) {
  QEventLoop loop;
  bool done = false;
  fields.setSeal(id, code, delayMinutes, &loop, [&](Status) {
    done = true;
    loop.quit();
  });
  if (!done) loop.exec();
}

}  // namespace nolvex
