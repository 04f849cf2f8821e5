#pragma once
// The hand-off between a starting planner and one already running on the same folder: the first
// start claims a local socket in the runtime folder, and a later start passes its command-line
// arguments through it and ends, so two planners never write one database.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/Result.h"
#include "core/cells/Cells.h"

class QLocalServer;

namespace nolvex {

class InstanceHandOff : public QObject {
  Q_OBJECT

 public:
  enum class Claim {
    First,      // no other planner runs on this folder: this start goes on
    HandedOff,  // the running planner took the arguments: this start ends
    NoAnswer,   // a planner holds the folder but did not take them: this start ends too
  };

  // Claims the folder, or hands the arguments to the planner that holds it; a failure when
  // neither could be tried (the start then goes on as if it were the first).
  virtual Result<Claim> claim(const QStringList& arguments) = 0;

 signals:
  // In the planner that holds the folder: the arguments of a later start, in their order.
  void argumentsReceived(const QStringList& arguments);
};

// The hand-off over a local socket, readable by this user only. A later start writes one JSON
// array of strings after its length (4 bytes, big-endian) and waits for the answer "ok".
class LocalSocketHandOff final : public InstanceHandOff {
  Q_OBJECT

 public:
  static constexpr qsizetype kMessageLimit = 64 * 1024;
  // How long either side waits for the other.
  static constexpr int kWaitMs = 5000;
  // Later starts served at once; more are turned away.
  static constexpr int kMaxWaiting = 8;

  // The socket's path, or why there is none.
  explicit LocalSocketHandOff(Result<QString> socketPath, int waitMs = kWaitMs);
  ~LocalSocketHandOff() override;

  Result<Claim> claim(const QStringList& arguments) override;

 private:
  void acceptPending();

  Result<QString> path_;
  const int waitMs_;
  QLocalServer* server_ = nullptr;
  int waiting_ = 0;
};

// "<runtime folder>/nolvex-<16 hex digits>.socket", one per application-support folder, so that
// planners on different folders run side by side.
Result<QString> handOffSocketPath(const QString& supportFolder);

extern const Cell<std::shared_ptr<InstanceHandOff>> instanceHandOffProvider;

}  // namespace nolvex
