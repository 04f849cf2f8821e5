#include "platform/EndOfRun.h"

#include <QCoreApplication>
#include <QThread>
#include <exception>
#include <memory>

#include "core/Diagnostics.h"

namespace nolvex {

namespace {

void runTeardown(const std::function<void()>& teardown) {
  try {
    teardown();
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not end the run in order"),
                    QString::fromUtf8(error.what()));
  } catch (...) {
    printDiagnostic(QStringLiteral("could not end the run in order"),
                    QStringLiteral("unknown error"));
  }
}

}  // namespace

void endRunOutsideNestedLoops(std::function<void()> teardown) {
  // The application's own loop is the first; a second one is a dialog's, a menu's or a drag's.
  if (QThread::currentThread()->loopLevel() <= 1) {
    runTeardown(teardown);
    QCoreApplication::quit();
    return;
  }
  auto* application = QCoreApplication::instance();
  auto connection = std::make_shared<QMetaObject::Connection>();
  // Emitted once the application's loop has returned, when no nested frame is left.
  *connection = QObject::connect(application, &QCoreApplication::aboutToQuit, application,
                                 [connection, teardown = std::move(teardown)] {
                                   QObject::disconnect(*connection);
                                   runTeardown(teardown);
                                 });
  QCoreApplication::exit(0);
}

}  // namespace nolvex
