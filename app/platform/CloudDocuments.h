#pragma once
// The cloud SDK's document store, which serves the remote app configuration document.

#include <QString>
#include <functional>

#include "core/Json.h"
#include "core/Result.h"
#include "platform/PlatformPlugin.h"

namespace nolvex {

class CloudDocuments : public PlatformPlugin {
 public:
  static constexpr const char* kChannel = "nolvex/cloud_documents";
  class Unavailable;

  // Starts the SDK; done is called once, with a failure after timeoutMs at the latest.
  virtual void start(int timeoutMs, std::function<void(const Status&)> done) = 0;
  // Calls back with every version of the document at path ("app/config").
  virtual void watchDocument(const QString& path,
                             std::function<void(const Result<Json>&)> onSnapshot) = 0;
};

class CloudDocuments::Unavailable final : public CloudDocuments {
 public:
  bool isAvailable() const override { return false; }
  void start(int, std::function<void(const Status&)> done) override {
    done(Status::failure(QStringLiteral("not configured")));
  }
  void watchDocument(const QString&, std::function<void(const Result<Json>&)>) override {}
};

}  // namespace nolvex
