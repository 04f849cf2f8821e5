/*
 * Sends the web API's calls as HTTP requests with a bearer token and hands the decoded answers to
 * callbacks. A public method builds a path and, where needed, a JSON body, and passes them to
 * request(), which asks the token source, sends through the HTTP client and parses the reply. The
 * method's own callback then reads that JSON into records or reduces it to true or false. The
 * callbacks copy what they need out of setup_ instead of holding the object, so an answer that
 * comes late does not depend on the client still existing.
 */
#include "state/webapi/WorkerApi.h"

#include <utility>

#include "BuildSettings.h"

#include "core/cells/Container.h"
#include "platform/HttpClient.h"
#include "platform/PlatformCells.h"
#include "state/companion/HostedAi.h"

namespace nolvex {

namespace {

// The list under the member of an answer object, each element read by the reader; none when the
// answer is no object or the member no list.
template <class Record, class Read>
std::optional<QList<Record>> webApiListOf(const std::optional<Json>& answer, const char* member,
                                          Read read) {
  if (!answer || !answer->is_object()) return std::nullopt;
  const auto found = answer->find(member);
  if (found == answer->end() || !found->is_array()) return std::nullopt;
  QList<Record> records;
  for (const Json& element : *found) {
    // An element the reader refuses is dropped and the others are kept, so a list with one good
    // and one bad element gives one record. An empty list is still an answer, distinct from none.
    if (auto record = read(element)) records.append(std::move(*record));
  }
  return records;
}

}  // namespace

WorkerApi::Setup WorkerApi::Setup::fromBuild(Container& container) {
  Setup setup;
  setup.base = QUrl(QString::fromUtf8(build::kWebApiUrl));
  setup.tokenPrefix = QString::fromUtf8(build::kWebApiTokenPrefix);
  setup.token = {HostedAi::kGivesIdToken, [](std::function<void(std::optional<QString>)> done) {
                   HostedAi::idToken(done);
                 }};
  setup.http = container.read(httpClientProvider);
  return setup;
}

WorkerApi::WorkerApi(Setup setup) : setup_(std::move(setup)) {}

// The switch canGive is separate from ask because a build can supply the function and yet never
// get a token from it.
bool WorkerApi::isLive() const {
  return setup_.token.canGive && setup_.token.ask && setup_.http;
}

QString WorkerApi::baseAddress() const {
  return setup_.base.toString(QUrl::StripTrailingSlash);
}

std::optional<QString> WorkerApi::pathWithId(const QString& prefix, const QString& id) {
  // Percent-encoding leaves dots as they are, so "." and ".." need this test of their own, while
  // an id such as "a/b" becomes the single segment "a%2Fb". An empty id would leave just the
  // prefix, which names no single item.
  if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String("..")) return std::nullopt;
  return prefix + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

void WorkerApi::request(const QByteArray& method, const QString& pathAndQuery,
                        std::optional<Json> body, Answer answer) {
  if (!setup_.token.ask || !setup_.http) {
    answer(std::nullopt);
    return;
  }
  // Strict parsing makes a malformed address invalid, where the tolerant mode would quietly repair
  // it into a different one.
  const QUrl url(baseAddress() + pathAndQuery, QUrl::StrictMode);
  if (!url.isValid()) {
    answer(std::nullopt);
    return;
  }
  // The token may arrive after this method has returned, so everything the request needs is
  // captured by value. The body and the answer are moved out inside, hence mutable, and the source
  // has to call back only once.
  setup_.token.ask([url, method, body = std::move(body), http = setup_.http,
                    limits = setup_.limits,
                    answer = std::move(answer)](std::optional<QString> token) mutable {
    if (!token || token->isEmpty()) {
      answer(std::nullopt);
      return;
    }
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.headers.append({"authorization", "Bearer " + token->toUtf8()});
    request.jsonBody = std::move(body);
    request.openTimeoutMs = limits.headMs;
    request.headTimeoutMs = limits.headMs;
    request.bodyTimeoutMs = limits.bodyMs;
    // With the default limits this is 12000 + 12000 = 24000 ms for the whole exchange.
    request.totalTimeoutMs = limits.headMs + limits.bodyMs;
    request.timeoutMs = limits.headMs + limits.bodyMs;
    // The token travels only over https (or to a loopback stand-in) and never follows a redirect.
    request.secureOnly = true;
    request.closeConnection = true;
    http->send(request, [answer = std::move(answer)](const HttpResponse& response) {
      if (!response.ok()) {
        answer(std::nullopt);
        return;
      }
      // An empty body on success, as a deletion may give, becomes {} so that callers testing
      // has_value() see success. The list readers find no member in it and still answer none.
      if (response.body.isEmpty()) {
        answer(Json::object());
        return;
      }
      QString error;
      // The view borrows the response's buffer without copying, so parsing has to finish inside
      // this callback.
      Json decoded = parseJson(
          std::string_view(response.body.constData(), size_t(response.body.size())), &error);
      if (!error.isEmpty() || decoded.is_discarded()) {
        answer(std::nullopt);
        return;
      }
      answer(std::move(decoded));
    });
  });
}

void WorkerApi::tokens(Reply<QList<ApiToken>> reply) {
  request("GET", QStringLiteral("/v1/tokens"), std::nullopt,
          [reply = std::move(reply)](std::optional<Json> answer) {
            reply(webApiListOf<ApiToken>(answer, "tokens", &ApiToken::fromJson));
          });
}

// The prefix is captured now because the reader needs it when the answer arrives, and the callback
// has no access to setup_.
void WorkerApi::createToken(const QString& label, Reply<MintedToken> reply) {
  Json body = Json::object();
  body["label"] = toUtf8(label);
  request("POST", QStringLiteral("/v1/tokens"), std::move(body),
          [reply = std::move(reply), prefix = setup_.tokenPrefix](std::optional<Json> answer) {
            reply(answer ? MintedToken::fromJson(*answer, prefix) : std::nullopt);
          });
}

void WorkerApi::revokeToken(const QString& id, Done done) {
  const auto path = pathWithId(QStringLiteral("/v1/tokens/"), id);
  // An unusable id fails at once: done runs before this method returns and nothing is sent.
  if (!path) {
    done(false);
    return;
  }
  // Only the presence of an answer counts, not its content; a success status with a body that is
  // not JSON therefore reports false.
  request("DELETE", *path, std::nullopt,
          [done = std::move(done)](std::optional<Json> answer) { done(answer.has_value()); });
}

void WorkerApi::inbox(Reply<QList<InboxItem>> reply) {
  request("GET", QStringLiteral("/v1/inbox"), std::nullopt,
          [reply = std::move(reply)](std::optional<Json> answer) {
            reply(webApiListOf<InboxItem>(answer, "items", &InboxItem::fromJson));
          });
}

void WorkerApi::acknowledge(const QStringList& ids, Done done) {
  // Nothing to acknowledge counts as success, without a request and before this method returns.
  if (ids.isEmpty()) {
    done(true);
    return;
  }
  Json list = Json::array();
  for (const QString& id : ids) list.push_back(toUtf8(id));
  Json body = Json::object();
  body["ids"] = std::move(list);
  request("POST", QStringLiteral("/v1/inbox/ack"), std::move(body),
          [done = std::move(done)](std::optional<Json> answer) { done(answer.has_value()); });
}

void WorkerApi::forms(Reply<QList<ApiForm>> reply) {
  request("GET", QStringLiteral("/v1/forms"), std::nullopt,
          [reply = std::move(reply)](std::optional<Json> answer) {
            reply(webApiListOf<ApiForm>(answer, "forms", &ApiForm::fromJson));
          });
}

void WorkerApi::createForm(const QList<FormFieldSpec>& fields, const QString& intro,
                           const QString& target, const QString& title, Reply<ApiForm> reply) {
  Json body = Json::object();
  body["target"] = toUtf8(target);
  body["title"] = toUtf8(title);
  body["intro"] = toUtf8(intro);
  Json list = Json::array();
  // The array keeps the order of the fields as given.
  for (const FormFieldSpec& field : fields) list.push_back(field.toJson());
  body["fields"] = std::move(list);
  request("POST", QStringLiteral("/v1/forms"), std::move(body),
          [reply = std::move(reply)](std::optional<Json> answer) {
            reply(answer ? ApiForm::fromJson(*answer) : std::nullopt);
          });
}

void WorkerApi::setFormOpen(const QString& formId, bool open, Reply<ApiForm> reply) {
  const auto path = pathWithId(QStringLiteral("/v1/forms/"), formId);
  if (!path) {
    reply(std::nullopt);
    return;
  }
  // The body holds only the flag; the reply carries the form as the service answers it, not a
  // local copy with the flag changed.
  Json body = Json::object();
  body["open"] = open;
  request("PUT", *path, std::move(body), [reply = std::move(reply)](std::optional<Json> answer) {
    reply(answer ? ApiForm::fromJson(*answer) : std::nullopt);
  });
}

void WorkerApi::deleteForm(const QString& formId, Done done) {
  const auto path = pathWithId(QStringLiteral("/v1/forms/"), formId);
  if (!path) {
    done(false);
    return;
  }
  request("DELETE", *path, std::nullopt,
          [done = std::move(done)](std::optional<Json> answer) { done(answer.has_value()); });
}

void WorkerApi::unfurl(const QString& url, Reply<LinkPreview> reply) {
  // The whole address is encoded as one query value. Otherwise an "&" inside it, sent as %26 here,
  // would end the value early.
  request("GET",
          QStringLiteral("/v1/unfurl?url=") + QString::fromLatin1(QUrl::toPercentEncoding(url)),
          std::nullopt,
          [reply = std::move(reply), base = baseAddress()](std::optional<Json> answer) {
            reply(answer ? LinkPreview::fromJson(*answer, base) : std::nullopt);
          });
}

void WorkerApi::forgetAccount(Done done) {
  // The request names no account; the bearer token alone tells the service whose it is.
  request("DELETE", QStringLiteral("/v1/account"), std::nullopt,
          [done = std::move(done)](std::optional<Json> answer) { done(answer.has_value()); });
}

void bindWebApi(Container& container) {
  // The client is built during this call, so the HTTP client is read from the container now; an
  // override of that cell has to be in place before.
  container.overrideWith(nolvexApiProvider, std::shared_ptr<NolvexApi>(std::make_shared<WorkerApi>(
                                                WorkerApi::Setup::fromBuild(container))));
}

}  // namespace nolvex
