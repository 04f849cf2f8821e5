/*
 * Plays a share host in memory: a PUT with a known bearer token stores a body under its name, and
 * a GET of that name plus ".json" returns it.
 */
#include "support/StandInShareHost.h"

namespace nolvex::testing {

void StandInShareHost::mount(LoopbackHttpServer& server, QSet<QByteArray> tokens) {
  // The handler keeps its own copy of the tokens but points at this host, which must outlive its
  // use by the server.
  server.handleOthers([this, tokens](const LoopbackHttpServer::Request& request) {
    using Answer = LoopbackHttpServer::Answer;
    const QString prefix = QStringLiteral("/s/");
    if (!request.target.startsWith(prefix)) return Answer{404, "not here"};
    QString name = request.target.mid(prefix.size());
    if (request.method == "PUT") {
      // Counted before the token check, so refused uploads are included.
      ++uploads_;
      const QByteArray bearer = request.header("authorization");
      if (!bearer.startsWith("Bearer ") || !tokens.contains(bearer.mid(7))) {
        return Answer{401, "who?"};
      }
      stored_[name] = request.body;
      return Answer{200, "", LoopbackHttpServer::Shape::Whole, 0, 0, {}, 0, "text/plain"};
    }
    ++downloads_;
    if (request.method != "GET" || !name.endsWith(QStringLiteral(".json"))) {
      return Answer{405, "no"};
    }
    // A body put at /s/abc is fetched as /s/abc.json, so the five-character suffix comes off
    // before the lookup.
    name.chop(5);
    if (!stored_.contains(name)) return Answer{404, "gone"};
    return Answer{200, stored_.value(name), LoopbackHttpServer::Shape::Whole, 0, 0, {},
                  0,   "application/json"};
  });
}

}  // namespace nolvex::testing
