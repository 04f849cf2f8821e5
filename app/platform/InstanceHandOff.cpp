/*
 * Decides whether this start becomes the planner on a data folder or passes its arguments to one
 * already there. claim tries the folder's lock first, then asks the socket whether somebody
 * listens, and sets up its own server only when nobody does and the folder is not held elsewhere.
 * From then on the event loop drives acceptPending, which reads later starts' messages and emits
 * argumentsReceived. handTo and acceptPending are two ends of one exchange, so framing, size limit
 * and answer must change together.
 */
#include "platform/InstanceHandOff.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <optional>

#include "core/Diagnostics.h"
#include "core/Json.h"
#include "platform/PlatformCells.h"

namespace nolvex {
namespace {

constexpr qsizetype kLengthBytes = 4;
// How often a start that found the folder held looks again for its holder's socket.
constexpr unsigned long kFolderHolderPollMs = 100;
const QByteArray kAnswer = "ok";
// A socket path longer than this does not fit the system's address structure.
constexpr qsizetype kLongestSocketPath = 100;

QByteArray encodeArguments(const QStringList& arguments) {
  Json list = Json::array();
  for (const QString& argument : arguments) list.push_back(toUtf8(argument));
  const QByteArray body = QByteArray::fromStdString(dumpJsonUtf8(list));
  QByteArray length(kLengthBytes, '\0');
  qToBigEndian(static_cast<quint32>(body.size()), length.data());
  return length + body;
}

// The arguments of a whole message, or nothing when it is not a JSON array of strings.
std::optional<QStringList> decodeArguments(const QByteArray& body) {
  const Json list = parseJson(std::string_view(body.constData(), static_cast<size_t>(body.size())));
  if (!list.is_array()) return std::nullopt;
  QStringList arguments;
  for (const Json& item : list) {
    if (!item.is_string()) return std::nullopt;
    arguments << fromUtf8(item.get_ref<const std::string&>());
  }
  return arguments;
}

}  // namespace

LocalSocketHandOff::LocalSocketHandOff(Result<QString> socketPath, Result<QString> folderLockPath,
                                       int waitMs)
    : path_(std::move(socketPath)), lockPath_(std::move(folderLockPath)), waitMs_(waitMs) {}

LocalSocketHandOff::~LocalSocketHandOff() {
  releaseFolderLock();
}

LocalSocketHandOff::FolderLock LocalSocketHandOff::takeFolderLock() {
  if (!lockPath_) {
    printDiagnostic(QStringLiteral("could not lock the data folder"), lockPath_.error());
    return FolderLock::unavailable;
  }
  // A flock belongs to the open file, so without O_CLOEXEC a child process that inherited the
  // descriptor could keep the folder locked after this planner ended. O_NOFOLLOW makes the open
  // fail when the name is a symbolic link.
  const int descriptor = ::open(QFile::encodeName(*lockPath_).constData(),
                                O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor < 0) {
    printDiagnostic(
        QStringLiteral("could not lock the data folder"),
        *lockPath_ + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
    return FolderLock::unavailable;
  }
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(descriptor);
    if (error == EWOULDBLOCK) return FolderLock::heldElsewhere;
    printDiagnostic(
        QStringLiteral("could not lock the data folder"),
        *lockPath_ + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
    return FolderLock::unavailable;
  }
  lockDescriptor_ = descriptor;
  return FolderLock::taken;
}

// Closing the descriptor drops the lock. The file stays, since deleting it could let two starts
// lock different files under one name.
void LocalSocketHandOff::releaseFolderLock() {
  if (lockDescriptor_ < 0) return;
  ::close(lockDescriptor_);
  lockDescriptor_ = -1;
}

// Blocks the calling thread, as each wait may last waitMs_. An empty result means nobody listens,
// so the caller may set up its own socket; NoAnswer means somebody may be there.
std::optional<InstanceHandOff::Claim> LocalSocketHandOff::handTo(const QString& socketPath,
                                                                 const QStringList& arguments) {
  QLocalSocket peer;
  peer.connectToServer(socketPath);
  if (peer.waitForConnected(waitMs_)) {
    peer.write(encodeArguments(arguments));
    peer.waitForBytesWritten(waitMs_);
    QByteArray answer;
    while (answer.size() < kAnswer.size() && peer.waitForReadyRead(waitMs_)) {
      answer += peer.readAll();
    }
    return answer.startsWith(kAnswer) ? Claim::HandedOff : Claim::NoAnswer;
  }
  // A missing socket, or one that refuses, shows that nobody listens. Another error, such as a
  // time-out, does not, and NoAnswer then keeps claim from removing a live planner's socket.
  const bool nobodyListens = peer.error() == QLocalSocket::ServerNotFoundError ||
                             peer.error() == QLocalSocket::ConnectionRefusedError;
  if (!nobodyListens) return Claim::NoAnswer;
  return std::nullopt;
}

Result<InstanceHandOff::Claim> LocalSocketHandOff::claim(const QStringList& arguments) {
  using Outcome = Result<Claim>;
  // A repeated claim must stop here: flock treats a second open of the file as a rival even within
  // one process, so the planner would find its own lock held elsewhere.
  if (server_ || lockDescriptor_ >= 0) return Outcome::success(Claim::First);
  const FolderLock folder = takeFolderLock();
  if (folder == FolderLock::heldElsewhere) {
    // A planner runs on this folder. It takes the arguments if it listens on this start's runtime
    // folder (starting at the same moment, it may just be about to); one started with another
    // runtime folder cannot be reached, and this start ends all the same.
    if (!path_) return Outcome::success(Claim::NoAnswer);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
      if (const std::optional<Claim> handed = handTo(*path_, arguments)) {
        return Outcome::success(*handed);
      }
      // Tested after the attempt, so even a wait of 0 tries once. With 5000 ms and immediate
      // refusals, polling makes about 50 tries.
      if (waited.elapsed() >= waitMs_) return Outcome::success(Claim::NoAnswer);
      QThread::msleep(kFolderHolderPollMs);
    }
  }
  // Without a runtime folder the lock alone keeps the folder to this planner.
  if (!path_) {
    if (folder == FolderLock::taken) return Outcome::success(Claim::First);
    return Outcome::failure(path_.error());
  }
  const QString& path = *path_;
  // Two starts at the same moment take turns, so exactly one of them ends up listening.
  QLockFile turn(path + QStringLiteral(".lock"));
  // Held until claim returns, so probing, removing the old socket and listening form one step.
  // Otherwise a second start could probe before the first listens and then remove the socket the
  // first has just made.
  if (!turn.tryLock(waitMs_)) {
    return Outcome::failure(QStringLiteral("%1.lock stays locked").arg(path));
  }
  if (const std::optional<Claim> handed = handTo(path, arguments)) {
    // A planner that holds no folder lock listens for this folder.
    releaseFolderLock();
    return Outcome::success(*handed);
  }

  // A socket left by a run that ended abruptly goes.
  QLocalServer::removeServer(path);
  auto* server = new QLocalServer(this);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(path)) {
    const QString error = server->errorString();
    delete server;
    return Outcome::failure(error);
  }
  server_ = server;
  connect(server_, &QLocalServer::newConnection, this, &LocalSocketHandOff::acceptPending);
  return Outcome::success(Claim::First);
}

void LocalSocketHandOff::acceptPending() {
  while (server_->hasPendingConnections()) {
    QLocalSocket* peer = server_->nextPendingConnection();
    // This peer is not counted yet and has no disconnected handler, so waiting_ stays unchanged
    // and the peer is deleted here.
    if (waiting_ >= kMaxWaiting) {
      peer->abort();
      peer->deleteLater();
      continue;
    }
    ++waiting_;
    // Arriving bytes do not restart this timer: the whole message must be in within waitMs_,
    // however slowly it is sent.
    auto* expiry = new QTimer(peer);
    expiry->setSingleShot(true);
    expiry->start(waitMs_);
    connect(expiry, &QTimer::timeout, peer, &QLocalSocket::abort);
    // Counted peers leave through here after an answer, a refusal or a time-out, which balances
    // the increment above.
    connect(peer, &QLocalSocket::disconnected, this, [this, peer] {
      --waiting_;
      peer->deleteLater();
    });
    auto received = std::make_shared<QByteArray>();
    // Runs again as further pieces arrive. Reading stops one byte past the largest message, so the
    // buffer holds at most 4 + 65536 + 1 = 65541 bytes, and that extra byte is enough to reveal an
    // overlong message.
    connect(peer, &QLocalSocket::readyRead, this, [this, peer, received, expiry] {
      *received += peer->read(kLengthBytes + kMessageLimit + 1 - received->size());
      if (received->size() < kLengthBytes) return;
      const quint32 length = qFromBigEndian<quint32>(received->constData());
      if (length > kMessageLimit || received->size() > kLengthBytes + length) {
        peer->abort();
        return;
      }
      if (received->size() < kLengthBytes + length) return;
      expiry->stop();
      const std::optional<QStringList> arguments = decodeArguments(received->mid(kLengthBytes));
      if (!arguments) {
        peer->abort();
        return;
      }
      // The answer is queued before the signal goes out, so "ok" means the message was whole and
      // valid, not that a receiver has acted on it. Unlike abort, disconnectFromServer lets
      // pending bytes go out first.
      peer->write(kAnswer);
      peer->disconnectFromServer();
      emit argumentsReceived(*arguments);
    });
  }
}

Result<QString> handOffSocketPath(const QString& supportFolder) {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) return Result<QString>::failure(QStringLiteral("no runtime folder"));
  const QByteArray key = QFileInfo(supportFolder).absoluteFilePath().toUtf8();
  const QString name = QStringLiteral("nolvex-%1.socket")
                           .arg(QString::fromLatin1(
                               QCryptographicHash::hash(key, QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(16)));
  const QString path = QDir(runtime).filePath(name);
  // The name has 7 + 16 + 7 = 30 characters whatever the folder, so under /run/user/1000 the path
  // has 14 + 1 + 30 = 45.
  if (path.size() > kLongestSocketPath) {
    return Result<QString>::failure(QStringLiteral("the runtime folder's path is too long"));
  }
  return Result<QString>::success(path);
}

const Cell<std::shared_ptr<InstanceHandOff>> instanceHandOffProvider{
    "instanceHandOffProvider", [](Ref& ref) -> std::shared_ptr<InstanceHandOff> {
      const Result<QString> folder = ref.read(appFoldersProvider)->applicationSupport();
      if (!folder) return std::make_shared<LocalSocketHandOff>(folder, folder);
      return std::make_shared<LocalSocketHandOff>(
          handOffSocketPath(*folder),
          Result<QString>::success(
              QDir(*folder).filePath(QString::fromLatin1(LocalSocketHandOff::kFolderLockName))));
    }};

}  // namespace nolvex
