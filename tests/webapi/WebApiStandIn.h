#pragma once
// Test helper: the live web API client pointed at a stand-in server on 127.0.0.1, with a token
// source that always gives "t-1", and JSON answers for the server's paths.

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "core/Json.h"
#include "platform/QtHttpClient.h"
#include "state/webapi/WorkerApi.h"
#include "support/LoopbackHttpServer.h"

namespace nolvex::testing {

inline constexpr const char* kStandInTokenPrefix = "nv_";

class WebApiStandIn {
 public:
  WebApiStandIn() : http_(std::make_shared<QtHttpClient>()) {}

  WorkerApi::Setup setup(WorkerApi::Limits limits = {}) {
    WorkerApi::Setup setup;
    setup.base = server.base();
    setup.tokenPrefix = QString::fromLatin1(kStandInTokenPrefix);
    setup.token = {true, [this](std::function<void(std::optional<QString>)> done) {
                     ++tokenAsks;
                     done(QStringLiteral("t-1"));
                   }};
    setup.http = http_;
    setup.limits = limits;
    return setup;
  }
  std::shared_ptr<WorkerApi> api(WorkerApi::Limits limits = {}) {
    return std::make_shared<WorkerApi>(setup(limits));
  }

  void answerJson(const QString& path, int status, const Json& body) {
    server.answer(path, LoopbackHttpServer::Answer{.status = status,
                                                   .body = QByteArray::fromStdString(
                                                       dumpJsonUtf8(body)),
                                                   .contentType = "application/json"});
  }
  void answerEmpty(const QString& path, int status) {
    server.answer(path, LoopbackHttpServer::Answer{.status = status, .contentType = "text/plain"});
  }

  LoopbackHttpServer server;
  int tokenAsks = 0;

 private:
  std::shared_ptr<QtHttpClient> http_;
};

// Waits for a callback's answer on the event loop.
template <class T>
T awaitAnswer(const std::function<void(std::function<void(T)>)>& call) {
  std::optional<T> got;
  call([&](T value) { got = std::move(value); });
  spinUntil([&] { return got.has_value(); });
  EXPECT_TRUE(got.has_value());
  return got.value_or(T{});
}

}  // namespace nolvex::testing
