/*
 * Carries a signal from its handler to the event loop through a pipe: the handler writes the
 * signal number, the notifier wakes drain, and drain emits the request. The pipe's ends are
 * process-wide because a signal handler receives no object.
 */
#include "platform/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace nolvex {
namespace {

// The two ends of the pipe from the handler to the event loop; -1 while no watcher exists.
int pipeRead = -1;
int pipeWrite = -1;

// Runs inside the signal: only async-signal-safe calls, and errno as it was.
extern "C" void onTerminationSignal(int signalNumber) {
  const int saved = errno;
  const char byte = static_cast<char>(signalNumber);
  // The pipe is non-blocking, so a full one drops the byte instead of stalling the handler; the
  // bytes already waiting still wake drain.
  [[maybe_unused]] const ssize_t written = ::write(pipeWrite, &byte, 1);
  errno = saved;
}

void catchSignal(int signalNumber, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = &onTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signalNumber, &action, previous);
}

void restoreDefault(int signalNumber) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  int ends[2];
  if (pipeRead != -1 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  pipeRead = ends[0];
  pipeWrite = ends[1];
  notifier_ = new QSocketNotifier(pipeRead, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::drain);
  // Installed last, since the handler needs the pipe's write end.
  catchSignal(SIGTERM, &previousTerm_);
  catchSignal(SIGINT, &previousInt_);
}

TerminationSignals::~TerminationSignals() {
  if (!notifier_) return;
  // Handlers go back before the pipe closes, so no late signal writes to a closed descriptor.
  sigaction(SIGTERM, &previousTerm_, nullptr);
  sigaction(SIGINT, &previousInt_, nullptr);
  delete notifier_;
  ::close(pipeRead);
  ::close(pipeWrite);
  pipeRead = -1;
  pipeWrite = -1;
}

void TerminationSignals::drain() {
  char bytes[16];
  ssize_t read = 0;
  int first = 0;
  while ((read = ::read(pipeRead, bytes, sizeof bytes)) > 0) {
    // Signals that arrive together make one request: 15 followed by 2 emits 15.
    if (first == 0) first = bytes[0];
  }
  if (first == 0) return;
  // Done before the emit, because a directly connected slot runs inside it.
  restoreDefault(SIGTERM);
  restoreDefault(SIGINT);
  emit requested(first);
}

}  // namespace nolvex
