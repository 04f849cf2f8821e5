#pragma once
// Test helper: a stand-in share host on a loopback server. A PUT to "/s/<id>" with a known bearer
// token stores the body; a GET of "/s/<id>.json" answers it, or 404.

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include "support/LoopbackHttpServer.h"

namespace nolvex::testing {

class StandInShareHost {
 public:
  // Serves every path of the server not answered otherwise; uploads need one of the tokens.
  void mount(LoopbackHttpServer& server, QSet<QByteArray> tokens);
  // A document stored under the id as if published earlier.
  void put(const QString& id, QByteArray body) { stored_[id] = std::move(body); }

  const QHash<QString, QByteArray>& stored() const { return stored_; }
  int uploads() const { return uploads_; }
  int downloads() const { return downloads_; }

 private:
  QHash<QString, QByteArray> stored_;
  int uploads_ = 0;
  int downloads_ = 0;
};

}  // namespace nolvex::testing
