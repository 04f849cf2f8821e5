#pragma once
// Seals a harness's sample task: the code is worked out off the window's thread, so this runs the
// event loop until the seal is written.

#include <QEventLoop>
#include <QString>

#include "state/repository/TaskStore.h"

namespace nolvex {

inline void sealAndWait(TaskStore& tasks, const QString& id, const QString& code, int delayMinutes) {
  QEventLoop loop;
  bool done = false;
  tasks.setSeal(id, code, delayMinutes, &loop, [&](Status) {
    done = true;
    loop.quit();
  });
  if (!done) loop.exec();
}

}  // namespace nolvex
