#pragma once
// The product web API as the planner uses it: personal tokens, the inbox, hosted forms, link
// previews and forgetting the account. Every call answers through its callback on the main
// loop, a failure as none or false, never as a thrown error.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "core/cells/Cells.h"
#include "models/webapi/ApiForm.h"
#include "models/webapi/ApiToken.h"
#include "models/webapi/FormFieldSpec.h"
#include "models/webapi/InboxItem.h"
#include "models/webapi/LinkPreview.h"

namespace nolvex {

class NolvexApi {
 public:
  template <class T>
  using Reply = std::function<void(std::optional<T>)>;
  using Done = std::function<void(bool)>;

  virtual ~NolvexApi() = default;

  // True for the live client; views offer the API's features only then.
  virtual bool isLive() const = 0;
  // The API's own base address, without a trailing "/"; empty without one. Pictures the API
  // names are fetched only from under it.
  virtual QString baseAddress() const { return {}; }
  // What the service puts before every token it makes; empty without the live client.
  virtual QString tokenPrefix() const { return {}; }

  virtual void tokens(Reply<QList<ApiToken>> reply) = 0;
  virtual void createToken(const QString& label, Reply<MintedToken> reply) = 0;
  virtual void revokeToken(const QString& id, Done done) = 0;
  virtual void inbox(Reply<QList<InboxItem>> reply) = 0;
  virtual void acknowledge(const QStringList& ids, Done done) = 0;
  virtual void forms(Reply<QList<ApiForm>> reply) = 0;
  virtual void createForm(const QList<FormFieldSpec>& fields, const QString& intro,
                          const QString& target, const QString& title, Reply<ApiForm> reply) = 0;
  virtual void setFormOpen(const QString& formId, bool open, Reply<ApiForm> reply) = 0;
  virtual void deleteForm(const QString& formId, Done done) = 0;
  virtual void unfurl(const QString& url, Reply<LinkPreview> reply) = 0;
  virtual void forgetAccount(Done done) = 0;
};

// The client of a build or a test without the web API: answers at once, none or false. Stand-ins
// derive from it and answer only the calls they care about.
class AbsentApi : public NolvexApi {
 public:
  bool isLive() const override { return false; }
  void tokens(Reply<QList<ApiToken>> reply) override { reply(std::nullopt); }
  void createToken(const QString&, Reply<MintedToken> reply) override { reply(std::nullopt); }
  void revokeToken(const QString&, Done done) override { done(false); }
  void inbox(Reply<QList<InboxItem>> reply) override { reply(std::nullopt); }
  void acknowledge(const QStringList&, Done done) override { done(false); }
  void forms(Reply<QList<ApiForm>> reply) override { reply(std::nullopt); }
  void createForm(const QList<FormFieldSpec>&, const QString&, const QString&, const QString&,
                  Reply<ApiForm> reply) override {
    reply(std::nullopt);
  }
  void setFormOpen(const QString&, bool, Reply<ApiForm> reply) override { reply(std::nullopt); }
  void deleteForm(const QString&, Done done) override { done(false); }
  void unfurl(const QString&, Reply<LinkPreview> reply) override { reply(std::nullopt); }
  void forgetAccount(Done done) override { done(false); }
};

// Holds an AbsentApi unless start-up binds the live client.
extern const Cell<std::shared_ptr<NolvexApi>> nolvexApiProvider;

}  // namespace nolvex
