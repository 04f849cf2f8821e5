#include "platform/QtHttpClient.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace nolvex {
namespace {

constexpr qint64 kCappedReadAheadBytes = 256 * 1024;

// Why a reply was cut short by this client, set once before the reply is aborted.
struct ReplyRefusal {
  QString reason;
};

void refuseReply(QNetworkReply* reply, ReplyRefusal& refusal, const QString& reason) {
  if (!refusal.reason.isEmpty() || reply->isFinished()) return;
  refusal.reason = reason;
  reply->abort();
}

// A one-shot limit on a phase of the request, owned by the reply; 0 ms sets none.
QTimer* startPhaseLimit(QNetworkReply* reply, const std::shared_ptr<ReplyRefusal>& refusal, int ms,
                        const QString& reason) {
  if (ms <= 0) return nullptr;
  auto* timer = new QTimer(reply);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, reply,
                   [reply, refusal, reason] { refuseReply(reply, *refusal, reason); });
  timer->start(ms);
  return timer;
}

void stopPhaseLimit(QTimer* timer) {
  if (timer) timer->stop();
}

// Qt's error texts may quote the address, whose query can hold a code or a token: only the
// address without its query, fragment or user information is ever handed on.
QString withoutSecretsOf(QString error, const QUrl& url) {
  const QString shown =
      url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
  for (const QString& form :
       {url.toString(), QString::fromUtf8(url.toEncoded()), url.toDisplayString()}) {
    if (!form.isEmpty()) error.replace(form, shown);
  }
  return error;
}

// Errors of the connection, the proxy or the protocol's framing, as opposed to the errors Qt
// derives from an answer's status.
bool brokeInTransfer(QNetworkReply::NetworkError error) {
  const int code = static_cast<int>(error);
  return (code > 0 && code < 200) || error == QNetworkReply::ProtocolFailure;
}

}  // namespace

QtHttpClient::QtHttpClient() : manager_(new QNetworkAccessManager) {}

QtHttpClient::~QtHttpClient() {
  manager_->deleteLater();
}

void QtHttpClient::send(const HttpRequest& request, std::function<void(const HttpResponse&)> done) {
  const bool tokenBearing = carriesToken(request);
  if ((request.secureOnly || tokenBearing) && !isSecureServiceAddress(request.url)) {
    // Refused before anything is sent; answered on the event loop like any other answer.
    QMetaObject::invokeMethod(
        manager_,
        [done = std::move(done)] {
          done(HttpResponse{
              0, {}, QStringLiteral("refused: the address is neither https nor a loopback one")});
        },
        Qt::QueuedConnection);
    return;
  }
  QNetworkRequest networkRequest(request.url);
  networkRequest.setTransferTimeout(request.timeoutMs);
  // A redirect would hand the token to whoever the answer names.
  if (tokenBearing) {
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::ManualRedirectPolicy);
  }
  for (const auto& [name, value] : request.headers) networkRequest.setRawHeader(name, value);
  if (request.closeConnection) {
    // One request per connection: HTTP/2 would keep the connection for others.
    networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    networkRequest.setRawHeader("Connection", "close");
  }
  QByteArray body;
  if (request.jsonBody) {
    // A content type the caller gave (with its parameters) stands.
    if (!networkRequest.hasRawHeader("content-type")) {
      networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    }
    body = QByteArray::fromStdString(dumpJsonUtf8(*request.jsonBody));
  } else if (request.formBody) {
    networkRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                             "application/x-www-form-urlencoded");
    body = formUrlEncoded(*request.formBody);
  }
  // A GET or HEAD goes out as a plain request, which reports when it has been sent; other
  // methods keep their (possibly empty) body and its length.
  const bool bodiless = body.isEmpty() && (request.method == "GET" || request.method == "HEAD");
  QNetworkReply* reply = bodiless
                             ? manager_->sendCustomRequest(networkRequest, request.method)
                             : manager_->sendCustomRequest(networkRequest, request.method, body);
  auto refusal = std::make_shared<ReplyRefusal>();

  startPhaseLimit(reply, refusal, request.totalTimeoutMs,
                  QStringLiteral("the answer did not finish in time"));
  QTimer* openLimit = startPhaseLimit(reply, refusal, request.openTimeoutMs,
                                      QStringLiteral("the request could not be sent in time"));
  auto connectLimit = std::make_shared<QTimer*>(nullptr);
  if (request.connectTimeoutMs > 0) {
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, reply,
                     [reply, refusal, connectLimit, ms = request.connectTimeoutMs] {
                       if (*connectLimit) return;
                       *connectLimit = startPhaseLimit(reply, refusal, ms,
                                                       QStringLiteral("could not connect in time"));
                     });
  }
  auto headLimit = std::make_shared<QTimer*>(nullptr);
  auto sent = std::make_shared<bool>(false);
  auto onSent = [reply, refusal, openLimit, connectLimit, headLimit, sent,
                 ms = request.headTimeoutMs] {
    if (*sent) return;
    *sent = true;
    stopPhaseLimit(openLimit);
    stopPhaseLimit(*connectLimit);
    *headLimit = startPhaseLimit(reply, refusal, ms,
                                 QStringLiteral("the server did not begin its answer in time"));
  };
  QObject::connect(reply, &QNetworkReply::requestSent, reply, onSent);
  // A request with a body is sent once its last byte is out.
  QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                   [onSent](qint64 done, qint64 total) {
                     if (total > 0 && done == total) onSent();
                   });

  const qint64 cap = request.maxBodyBytes;
  auto bodyLimit = std::make_shared<QTimer*>(nullptr);
  QObject::connect(
      reply, &QNetworkReply::metaDataChanged, reply,
      [reply, refusal, openLimit, connectLimit, headLimit, bodyLimit, cap,
       bodyMs = request.bodyTimeoutMs] {
        stopPhaseLimit(openLimit);
        stopPhaseLimit(*connectLimit);
        stopPhaseLimit(*headLimit);
        if (!*bodyLimit) {
          *bodyLimit =
              startPhaseLimit(reply, refusal, bodyMs,
                              QStringLiteral("the body of the answer did not arrive in time"));
        }
        if (cap <= 0) return;
        bool known = false;
        const qint64 declared =
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && declared > cap) {
          refuseReply(
              reply, *refusal,
              QStringLiteral("the answer declares %1 bytes, more than %2").arg(declared).arg(cap));
        }
      });
  // The body is taken as it arrives and counted; with a cap, Qt reads only a little ahead of
  // us, so a refused answer stops soon after the cap instead of at the end of the stream.
  auto received = std::make_shared<QByteArray>();
  if (cap > 0) reply->setReadBufferSize(std::min(cap + 1, kCappedReadAheadBytes));
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, refusal, received, cap] {
    if (!refusal->reason.isEmpty()) return;
    received->append(reply->readAll());
    if (cap > 0 && received->size() > cap) {
      refuseReply(reply, *refusal, QStringLiteral("the answer is larger than %1 bytes").arg(cap));
    }
  });
  QObject::connect(reply, &QNetworkReply::finished, reply,
                   [reply, refusal, received, url = request.url, done = std::move(done)] {
                     HttpResponse response;
                     if (!refusal->reason.isEmpty()) {
                       response.error = refusal->reason;
                     } else {
                       response.status =
                           reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                       if (reply->isOpen()) received->append(reply->readAll());
                       response.body = std::move(*received);
                       // A status that Qt maps to an error is still an answer; a broken
                       // transfer is not, even after a status arrived: its body is cut short.
                       if ((response.status == 0 && reply->error() != QNetworkReply::NoError) ||
                           brokeInTransfer(reply->error())) {
                         response.error = withoutSecretsOf(reply->errorString(), url);
                         response.body.clear();
                       }
                     }
                     reply->deleteLater();
                     done(response);
                   });
}

}  // namespace nolvex
