/*
 * Scripts the accounts routes on a LoopbackHttpServer. Each helper turns a route into its full
 * path and a JSON value into an answer, then registers it as the standing answer or queues it for
 * one request. Answers are keyed by path alone, so the HTTP method does not affect which one goes
 * out.
 */
#include "support/StandInAccountsService.h"

namespace nolvex::testing {

// "/auth/refresh" becomes "/v1/p/nolvex_test_01/auth/refresh".
QString StandInAccountsService::pathOf(const char* route) {
  return QStringLiteral("/v1/p/") + QLatin1String(kProject) + QLatin1String(route);
}

// name is taken as Json rather than a string, so a test can also grant a null name.
Json StandInAccountsService::grant(const QString& id, const QString& email, const Json& name,
                                   const QString& refresh, const QString& access,
                                   qint64 expiresIn) {
  Json user = Json::object();
  user["id"] = toUtf8(id);
  user["email"] = toUtf8(email);
  user["name"] = name;
  Json body = Json::object();
  body["user"] = user;
  body["refresh_token"] = toUtf8(refresh);
  body["access_token"] = toUtf8(access);
  body["expires_in"] = expiresIn;
  return body;
}

LoopbackHttpServer::Answer StandInAccountsService::jsonAnswer(int status, const QByteArray& body) {
  LoopbackHttpServer::Answer answer;
  answer.status = status;
  answer.body = body;
  answer.contentType = "application/json";
  return answer;
}

void StandInAccountsService::answer(const char* route, int status, const Json& body) {
  server_.answer(pathOf(route), jsonAnswer(status, QByteArray::fromStdString(body.dump())));
}

void StandInAccountsService::answerNext(const char* route, int status, const Json& body) {
  server_.answerNext(pathOf(route), jsonAnswer(status, QByteArray::fromStdString(body.dump())));
}

namespace {

Json errorBody(const QString& code) {
  Json error = Json::object();
  error["code"] = toUtf8(code);
  Json body = Json::object();
  body["error"] = error;
  return body;
}

}  // namespace

void StandInAccountsService::refuse(const char* route, int status, const QString& code) {
  answer(route, status, errorBody(code));
}

// Applies to one request; after it the route falls back to the next queued answer, or else its
// standing one.
void StandInAccountsService::refuseNext(const char* route, int status, const QString& code) {
  answerNext(route, status, errorBody(code));
}

// Replaces the route's standing answer and is labelled text/plain, even when the body happens to
// be JSON.
void StandInAccountsService::answerRaw(const char* route, int status, const QByteArray& body) {
  LoopbackHttpServer::Answer raw = jsonAnswer(status, body);
  raw.contentType = "text/plain";
  server_.answer(pathOf(route), raw);
}

void StandInAccountsService::stall(const char* route) {
  // The status and empty body are placeholders, since a Silent answer writes nothing.
  LoopbackHttpServer::Answer silent = jsonAnswer(200, {});
  silent.shape = LoopbackHttpServer::Shape::Silent;
  server_.answer(pathOf(route), silent);
}

// Returns copies, matched on the whole target, so a request with a query string added is not
// included.
QList<LoopbackHttpServer::Request> StandInAccountsService::requestsTo(const char* route) const {
  QList<LoopbackHttpServer::Request> matching;
  const QString path = pathOf(route);
  for (const auto& request : server_.requests()) {
    if (request.target == path) matching.append(request);
  }
  return matching;
}

Json StandInAccountsService::bodyOf(const LoopbackHttpServer::Request& request) {
  // The length is passed along so that the view does not depend on a terminating zero.
  return parseJson(std::string_view(request.body.constData(), size_t(request.body.size())));
}

}  // namespace nolvex::testing
