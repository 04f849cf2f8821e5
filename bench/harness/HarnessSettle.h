#pragma once
// Lets a harness's window settle: runs the event loop for that long, so layouts, deferred parts
// and first animation frames land before a picture is taken.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace nolvex {

inline void settleHarness(int milliseconds) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace nolvex
