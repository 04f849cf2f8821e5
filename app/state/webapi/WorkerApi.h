#pragma once
// The live client of the product web API: one bearer-token HTTPS request per call, every failure
// folded into none or false, nothing printed.

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "state/webapi/NolvexApi.h"

namespace nolvex {

class Container;
class HttpClient;

// Where the client's bearer token comes from.
struct ApiTokenSource {
  using Ask = std::function<void(std::function<void(std::optional<QString>)>)>;
  // False for a source that never gives a token: the client then counts as not live.
  bool canGive = false;
  Ask ask;
};

class WorkerApi final : public NolvexApi {
 public:
  struct Limits {
    // For the status and headers of an answer, then for its whole body.
    int headMs = 12000;
    int bodyMs = 12000;
  };
  struct Setup {
    // An https origin without a trailing "/" (or a loopback one in tests).
    QUrl base;
    // What the service puts before every token it makes.
    QString tokenPrefix;
    ApiTokenSource token;
    std::shared_ptr<HttpClient> http;
    Limits limits;

    // The build's address and prefix, the hosted-AI token and the application's HTTP client.
    static Setup fromBuild(Container& container);
  };

  explicit WorkerApi(Setup setup);

  bool isLive() const override;
  QString baseAddress() const override;
  QString tokenPrefix() const override { return setup_.tokenPrefix; }

  void tokens(Reply<QList<ApiToken>> reply) override;
  void createToken(const QString& label, Reply<MintedToken> reply) override;
  void revokeToken(const QString& id, Done done) override;
  void inbox(Reply<QList<InboxItem>> reply) override;
  void acknowledge(const QStringList& ids, Done done) override;
  void forms(Reply<QList<ApiForm>> reply) override;
  void createForm(const QList<FormFieldSpec>& fields, const QString& intro, const QString& target,
                  const QString& title, Reply<ApiForm> reply) override;
  void setFormOpen(const QString& formId, bool open, Reply<ApiForm> reply) override;
  void deleteForm(const QString& formId, Done done) override;
  void unfurl(const QString& url, Reply<LinkPreview> reply) override;
  void forgetAccount(Done done) override;

  // "/v1/tokens/" and the id as one percent-encoded path segment; none for an empty id, "." or
  // "..", which must never reach the service.
  static std::optional<QString> pathWithId(const QString& prefix, const QString& id);

 private:
  using Answer = std::function<void(std::optional<Json>)>;
  // One request: the answer's JSON on a 2xx status ({} for an empty body), none otherwise.
  void request(const QByteArray& method, const QString& pathAndQuery, std::optional<Json> body,
               Answer answer);

  Setup setup_;
};

// Binds the live client in nolvexApiProvider; start-up calls it before anything reads the cell.
void bindWebApi(Container& container);

}  // namespace nolvex
