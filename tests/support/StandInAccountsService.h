#pragma once
// Test helper: a stand-in accounts service on the stand-in HTTP server. Its routes (e-mail start
// and verify, exchange, refresh, logout, DELETE "/me") answer as a test scripts them: token
// grants, error bodies {"error":{"code":…}}, other status codes, raw bodies and stalls.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "core/Json.h"
#include "support/LoopbackHttpServer.h"

namespace nolvex::testing {

class StandInAccountsService {
 public:
  static constexpr const char* kProject = "nolvex_test_01";
  static constexpr const char* kEmailStart = "/auth/email/start";
  static constexpr const char* kEmailVerify = "/auth/email/verify";
  static constexpr const char* kExchange = "/auth/exchange";
  static constexpr const char* kRefresh = "/auth/refresh";
  static constexpr const char* kLogout = "/auth/logout";
  static constexpr const char* kMe = "/me";

  QUrl base() const { return server_.base(); }
  LoopbackHttpServer& server() { return server_; }
  // The path of a route on the service: "/v1/p/<project><route>".
  static QString pathOf(const char* route);

  // The answer a verify, exchange or refresh route grants.
  static Json grant(const QString& id, const QString& email, const Json& name,
                    const QString& refresh, const QString& access, qint64 expiresIn = 3600);

  // Every request to the route from now on gets this answer; answerNext only the next one.
  void answer(const char* route, int status, const Json& body);
  void answerNext(const char* route, int status, const Json& body);
  // A refusal with this status and an error body carrying the code.
  void refuse(const char* route, int status, const QString& code);
  void refuseNext(const char* route, int status, const QString& code);
  // A body sent as it stands, JSON or not.
  void answerRaw(const char* route, int status, const QByteArray& body);
  // The request is read and never answered.
  void stall(const char* route);

  // The requests read for the route, in order.
  QList<LoopbackHttpServer::Request> requestsTo(const char* route) const;
  int count(const char* route) const { return server_.requestCount(pathOf(route)); }
  int total() const { return server_.totalRequests(); }
  // The JSON body of a request, or a discarded value.
  static Json bodyOf(const LoopbackHttpServer::Request& request);

 private:
  static LoopbackHttpServer::Answer jsonAnswer(int status, const QByteArray& body);

  LoopbackHttpServer server_;
};

}  // namespace nolvex::testing
