#include "support/StandInSyncService.h"

#include <QTimer>
#include <algorithm>

namespace nolvex::testing {

std::optional<Json> StandInSyncService::answer(const QString& account, const QString& path,
                                               const Json& body) {
  ++calls_;
  bodies_[path].append(body);
  if (auto scripted = scripted_.find(path); scripted != scripted_.end() && !scripted->isEmpty()) {
    return scripted->takeFirst();
  }
  QList<StoredRow>& rows = rows_[account];
  if (path == QLatin1String("/sync/v1/pull")) {
    const qint64 since = body.value("since", qint64{0});
    Json page = Json::array();
    qint64 next = since;
    bool more = false;
    for (const StoredRow& row : rows) {
      if (row.sequence <= since) continue;
      if (int(page.size()) == pageSize) {
        more = true;
        break;
      }
      page.push_back(Json{{"id", toUtf8(row.id)}, {"data", toUtf8(row.data)}});
      next = row.sequence;
    }
    Json answer = Json::object();
    answer["rows"] = page;
    answer["next"] = next;
    answer["more"] = more;
    return answer;
  }
  if (path == QLatin1String("/sync/v1/push")) {
    int stored = 0;
    for (const Json& pushed : body.at("rows")) {
      const QString id = fromUtf8(pushed.at("id").get<std::string>());
      rows.erase(std::remove_if(rows.begin(), rows.end(),
                                [&](const StoredRow& row) { return row.id == id; }),
                 rows.end());
      rows.append(StoredRow{id, pushed.at("updatedAt").get<qint64>(),
                            pushed.at("start").get<qint64>(), pushed.at("deleted").get<bool>(),
                            fromUtf8(pushed.at("data").get<std::string>()),
                            ++sequences_[account]});
      ++stored;
    }
    return Json{{"stored", stored}};
  }
  return std::nullopt;
}

void StandInSyncService::mount(LoopbackHttpServer& server,
                               QHash<QByteArray, QString> accountsByToken) {
  for (const char* path : {"/sync/v1/pull", "/sync/v1/push"}) {
    server.handle(QString::fromLatin1(path), [this, path, accountsByToken](
                                                 const LoopbackHttpServer::Request& request) {
      LoopbackHttpServer::Answer reply;
      reply.contentType = "application/json";
      const QByteArray bearer = request.header("authorization");
      const QString account = accountsByToken.value(bearer.mid(7));
      if (!bearer.startsWith("Bearer ") || account.isEmpty()) {
        reply.status = 401;
        reply.body = "{}";
        return reply;
      }
      const std::optional<Json> answered =
          answer(account, QString::fromLatin1(path), parseJson(request.body.toStdString()));
      reply.status = answered ? 200 : 500;
      reply.body = answered ? QByteArray::fromStdString(dumpJsonUtf8(*answered)) : QByteArray("{}");
      return reply;
    });
  }
}

void StandInSyncService::put(const QString& account, const QString& id, const Json& data) {
  QList<StoredRow>& rows = rows_[account];
  rows.erase(std::remove_if(rows.begin(), rows.end(),
                            [&](const StoredRow& row) { return row.id == id; }),
             rows.end());
  const auto secondsAt = [&](const char* key) {
    const auto found = data.find(key);
    return found != data.end() && found->is_number_integer() ? found->get<qint64>() : qint64{0};
  };
  rows.append(StoredRow{id, secondsAt("updated_at"), secondsAt("start"), false, dumpJson(data),
                        ++sequences_[account]});
}

void StandInSyncService::answerNext(const QString& path, std::optional<Json> answer) {
  scripted_[path].append(std::move(answer));
}

void StandInSyncService::release() {
  auto held = std::move(held_);
  held_ = nullptr;
  if (held) held();
}

const QList<StandInSyncService::StoredRow>& StandInSyncService::rowsOf(
    const QString& account) const {
  static const QList<StoredRow> kNoRows;
  const auto found = rows_.constFind(account);
  return found == rows_.cend() ? kNoRows : *found;
}

void StandInSyncTransport::post(const QString& path, const Json& body, Answer done) {
  // Answers come on a later turn of the loop, as a network answer would.
  auto deliver = [this, path, body, done = std::move(done)] {
    done(service_.answer(account_, path, body));
  };
  if (service_.stalls_.removeOne(path)) {
    service_.held_ = [deliver] { QTimer::singleShot(0, deliver); };
    return;
  }
  QTimer::singleShot(0, deliver);
}

}  // namespace nolvex::testing
