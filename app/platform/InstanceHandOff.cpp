#include "platform/InstanceHandOff.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include "core/Json.h"
#include "platform/PlatformCells.h"

namespace nolvex {
namespace {

constexpr qsizetype kLengthBytes = 4;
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

LocalSocketHandOff::LocalSocketHandOff(Result<QString> socketPath, int waitMs)
    : path_(std::move(socketPath)), waitMs_(waitMs) {}

LocalSocketHandOff::~LocalSocketHandOff() = default;

Result<InstanceHandOff::Claim> LocalSocketHandOff::claim(const QStringList& arguments) {
  using Outcome = Result<Claim>;
  if (!path_) return Outcome::failure(path_.error());
  if (server_) return Outcome::success(Claim::First);
  const QString& path = *path_;
  // Two starts at the same moment take turns, so exactly one of them ends up listening.
  QLockFile turn(path + QStringLiteral(".lock"));
  if (!turn.tryLock(waitMs_)) {
    return Outcome::failure(QStringLiteral("%1.lock stays locked").arg(path));
  }

  QLocalSocket peer;
  peer.connectToServer(path);
  if (peer.waitForConnected(waitMs_)) {
    peer.write(encodeArguments(arguments));
    peer.waitForBytesWritten(waitMs_);
    QByteArray answer;
    while (answer.size() < kAnswer.size() && peer.waitForReadyRead(waitMs_)) {
      answer += peer.readAll();
    }
    return Outcome::success(answer.startsWith(kAnswer) ? Claim::HandedOff : Claim::NoAnswer);
  }
  const bool nobodyListens = peer.error() == QLocalSocket::ServerNotFoundError ||
                             peer.error() == QLocalSocket::ConnectionRefusedError;
  if (!nobodyListens) return Outcome::success(Claim::NoAnswer);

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
    if (waiting_ >= kMaxWaiting) {
      peer->abort();
      peer->deleteLater();
      continue;
    }
    ++waiting_;
    auto* expiry = new QTimer(peer);
    expiry->setSingleShot(true);
    expiry->start(waitMs_);
    connect(expiry, &QTimer::timeout, peer, &QLocalSocket::abort);
    connect(peer, &QLocalSocket::disconnected, this, [this, peer] {
      --waiting_;
      peer->deleteLater();
    });
    auto received = std::make_shared<QByteArray>();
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
  if (path.size() > kLongestSocketPath) {
    return Result<QString>::failure(QStringLiteral("the runtime folder's path is too long"));
  }
  return Result<QString>::success(path);
}

const Cell<std::shared_ptr<InstanceHandOff>> instanceHandOffProvider{
    "instanceHandOffProvider", [](Ref& ref) -> std::shared_ptr<InstanceHandOff> {
      const Result<QString> folder = ref.read(appFoldersProvider)->applicationSupport();
      return std::make_shared<LocalSocketHandOff>(
          folder ? handOffSocketPath(*folder) : Result<QString>::failure(folder.error()));
    }};

}  // namespace nolvex
