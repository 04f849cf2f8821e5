#pragma once
// The hand-off between a starting planner and one already running on the same folder: the first
// start holds a lock on a file in the data folder itself and claims a local socket in the runtime
// folder, and a later start passes its command-line arguments through that socket and ends, so
// two planners never write one database, whatever runtime folder each was given.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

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
// array of strings after its length (4 bytes, big-endian) and waits for the answer "ok". The
// folder is held by an advisory lock (flock) on a file in it, which the system drops with the
// process however it ends; a start that finds it held and no planner answering on its runtime
// folder's socket ends.
class LocalSocketHandOff final : public InstanceHandOff {
  Q_OBJECT

 public:
  static constexpr qsizetype kMessageLimit = 64 * 1024;
  // How long either side waits for the other.
  static constexpr int kWaitMs = 5000;
  // Later starts served at once; more are turned away.
  static constexpr int kMaxWaiting = 8;
  // The file in the data folder whose lock says a planner runs on the folder.
  static constexpr const char* kFolderLockName = "nolvex.lock";

  // The socket's path and the folder lock file's path, or why there is none.
  LocalSocketHandOff(Result<QString> socketPath, Result<QString> folderLockPath,
                     int waitMs = kWaitMs);
  ~LocalSocketHandOff() override;

  Result<Claim> claim(const QStringList& arguments) override;

 private:
  enum class FolderLock { taken, heldElsewhere, unavailable };
  FolderLock takeFolderLock();
  void releaseFolderLock();
  // Hands the arguments to the planner listening on the socket; nothing when none listens.
  std::optional<Claim> handTo(const QString& socketPath, const QStringList& arguments);
  void acceptPending();

  Result<QString> path_;
  Result<QString> lockPath_;
  const int waitMs_;
  QLocalServer* server_ = nullptr;
  int lockDescriptor_ = -1;
  int waiting_ = 0;
};

// "<runtime folder>/nolvex-<16 hex digits>.socket", one per application-support folder, so that
// planners on different folders run side by side.
Result<QString> handOffSocketPath(const QString& supportFolder);

extern const Cell<std::shared_ptr<InstanceHandOff>> instanceHandOffProvider;

}  // namespace nolvex
