#pragma once
// Turns the termination signals a session sends (SIGTERM at logout, SIGINT from a terminal) into
// a Qt signal on the event loop, where the planner can end its run in order.

#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace nolvex {

class TerminationSignals final : public QObject {
  Q_OBJECT

 public:
  // Catches SIGTERM and SIGINT from now on. One watcher per process; the handlers it replaced
  // come back when it goes. After the first request a second signal ends the process at once,
  // so a run that cannot finish its quit can still be stopped.
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // Whether the handlers are in place (a pipe could be made and no other watcher exists).
  bool isWatching() const { return notifier_ != nullptr; }

 signals:
  void requested(int signalNumber);

 private:
  void drain();

  QSocketNotifier* notifier_ = nullptr;
  struct sigaction previousTerm_ {};
  struct sigaction previousInt_ {};
};

}  // namespace nolvex
