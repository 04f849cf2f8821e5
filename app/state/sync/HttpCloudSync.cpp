/*
 * Posts a JSON body under the base address and hands the caller a parsed object, or nothing on
 * failure. The token is asked for first, then the request is sent, then the reply is checked, each
 * in the callback of the step before. Those callbacks hold their own copies of address, path, body
 * and client, not this object, so a reply may arrive after it is gone.
 */
#include "state/sync/HttpCloudSync.h"

#include "core/Diagnostics.h"
#include "platform/HttpClient.h"

namespace nolvex {

HttpCloudSync::HttpCloudSync(QUrl base, TokenSource token, std::shared_ptr<HttpClient> http)
    : base_(std::move(base)), token_(std::move(token)), http_(std::move(http)) {}

void HttpCloudSync::post(const QString& path, const Json& body, Answer done) {
  if (!token_) {
    done(std::nullopt);
    return;
  }
  QUrl url = base_;
  // The path is appended as it is: a base path of /v1 and "/push" give /v1/push, and no slash is
  // added between them.
  url.setPath(base_.path() + path);
  token_([url, path, body, http = http_, done = std::move(done)](std::optional<QString> token) {
    if (!token) {
      done(std::nullopt);
      return;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers.append({"authorization", "Bearer " + token->toUtf8()});
    request.jsonBody = body;
    request.timeoutMs = kAnswerLimitMs;
    request.totalTimeoutMs = kAnswerLimitMs;
    // The token never travels in the clear and never follows a redirect.
    request.secureOnly = true;
    http->send(request, [path, done](const HttpResponse& response) {
      // The status is judged only when the transport reported no error; otherwise the error itself
      // is printed further down.
      if (response.error.isEmpty() && response.status != 200) {
        printDiagnosticLine(QStringLiteral("Nolvex: backup %1 answered %2")
                                .arg(path)
                                .arg(response.status));
        done(std::nullopt);
        return;
      }
      QString error = response.error;
      Json answer;
      if (error.isEmpty()) {
        answer = parseJson(std::string_view(response.body.constData(), size_t(response.body.size())),
                           &error);
        if (error.isEmpty() && (answer.is_discarded() || !answer.is_object())) {
          error = QStringLiteral("the answer is not a JSON object");
        }
      }
      if (!error.isEmpty()) {
        printDiagnostic(QStringLiteral("backup %1 failed").arg(path), error);
        done(std::nullopt);
        return;
      }
      done(std::move(answer));
    });
  });
}

}  // namespace nolvex
