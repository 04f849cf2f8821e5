/*
 * Publishes a template by building the link and its JSON, checking the size, asking the token
 * source for a token, and only then sending the PUT. Reading back is a single GET whose answer is
 * parsed into a link. Both paths report through the caller's callback, which may run before the
 * call returns when a check fails early. The callbacks capture what they need by value or shared
 * pointer and not the host object, so an answer can arrive after the host is gone.
 */
#include "state/share/CloudflareShareHost.h"

#include <exception>

#include "models/share/ShareIds.h"
#include "platform/HttpClient.h"

namespace nolvex {

CloudflareShareHost::CloudflareShareHost(QUrl origin, TokenSource token,
                                         std::shared_ptr<HttpClient> http, Now now,
                                         int uploadLimitMs, int downloadLimitMs)
    : origin_(std::move(origin)),
      token_(std::move(token)),
      http_(std::move(http)),
      now_(std::move(now)),
      uploadLimitMs_(uploadLimitMs),
      downloadLimitMs_(downloadLimitMs) {}

QString CloudflareShareHost::host() const {
  return shareHostNameOf(origin_.toString());
}

QUrl CloudflareShareHost::pathOn(const QString& path) const {
  QUrl url = origin_;
  // Trailing slashes go because the added path brings its own: a base of "/base/" with "/s/x"
  // gives "/base/s/x", and a bare "/" gives "/s/x".
  QString base = origin_.path();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  url.setPath(base + path);
  return url;
}

void CloudflareShareHost::publish(const TaskTemplate& templ, Expiry expiry, Published done) {
  const QDateTime at = now_().toLocalTime();
  const auto lifetime = expiryDuration(expiry);
  // The link has no end time unless the expiry has a duration, and the lifetime header below is
  // left out in the same case.
  ShareLink link{ShareIds::mint(), templ, at, std::nullopt};
  if (lifetime) link.until = at.addSecs(lifetime->count());

  // The limit counts encoded bytes and not characters; a body of exactly 262144 bytes still goes
  // out, one of 262145 is tooBig.
  Json body = link.toJson();
  // The client sends exactly this compact text.
  if (static_cast<qsizetype>(dumpJsonUtf8(body).size()) > kMaxUploadBytes) {
    done(ShareResult::failed(ShareFailure::tooBig));
    return;
  }

  HttpRequest request;
  request.method = "PUT";
  request.url = pathOn(QStringLiteral("/s/") + link.id);
  request.headers.append(
      {QByteArray("content-type"), QByteArray("application/json; charset=utf-8")});
  request.jsonBody = std::move(body);
  if (lifetime) request.headers.append({"x-nolvex-ttl", QByteArray::number(lifetime->count())});
  request.timeoutMs = uploadLimitMs_;
  request.totalTimeoutMs = uploadLimitMs_;
  request.secureOnly = true;
  request.closeConnection = true;

  // Good for one call only: the link is moved out when the request is sent. The callback is copied
  // in, since the failure branch below needs its own.
  auto answered = [http = http_, request = std::move(request), link = std::move(link),
                   done](std::optional<QString> token) mutable {
    // A missing token and one of blanks alone end the same way, before the request is sent.
    const QString trimmed = token ? token->trimmed() : QString();
    if (trimmed.isEmpty()) {
      done(ShareResult::failed(ShareFailure::signedOut));
      return;
    }
    request.headers.append({"authorization", "Bearer " + trimmed.toUtf8()});
    http->send(request, [link = std::move(link), done](const HttpResponse& response) {
      done(response.ok() ? ShareResult::published(link)
                         : ShareResult::failed(ShareFailure::offline));
    });
  };
  // An empty std::function would throw when called, so a host without a token source takes the
  // path of a missing token.
  if (!token_) {
    answered(std::nullopt);
    return;
  }
  // A token source that fails counts as no token: nothing is sent.
  try {
    token_(std::move(answered));
  } catch (const std::exception&) {
    done(ShareResult::failed(ShareFailure::signedOut));
  }
}

void CloudflareShareHost::fetchLink(const QString& id, Fetched done) {
  if (!ShareIds::looksReal(id)) {
    done(std::nullopt);
    return;
  }
  HttpRequest request;
  request.url = pathOn(QStringLiteral("/s/%1.json").arg(id));
  request.timeoutMs = downloadLimitMs_;
  request.totalTimeoutMs = downloadLimitMs_;
  request.maxBodyBytes = kMaxDownloadBytes;
  request.closeConnection = true;
  http_->send(request, [done = std::move(done)](const HttpResponse& response) {
    if (!response.ok() || response.body.isEmpty()) {
      done(std::nullopt);
      return;
    }
    // The view borrows the response's bytes without copying, so it is valid only inside this
    // callback.
    const std::string_view text(response.body.constData(), size_t(response.body.size()));
    const Json value = parseJson(text);
    // Text that is not JSON comes back as a discarded value and counts as no link.
    if (value.is_discarded()) {
      done(std::nullopt);
      return;
    }
    done(ShareLink::fromJson(value));
  });
}

}  // namespace nolvex
