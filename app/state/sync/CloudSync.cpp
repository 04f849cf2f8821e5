#include "state/sync/CloudSync.h"

#include <QHash>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/JsonRead.h"
#include "data/AppDatabase.h"
#include "data/SyncRowQueries.h"
#include "state/sync/CloudSyncTransport.h"
#include "state/sync/SyncScope.h"
#include "utils/IsoDateTime.h"

namespace nolvex {

namespace {

constexpr char kSyncPullPath[] = "/sync/v1/pull";
constexpr char kSyncPushPath[] = "/sync/v1/push";

std::optional<qint64> syncSecondsOfText(const QString& text) {
  bool whole = false;
  const qint64 number = text.toLongLong(&whole);
  if (whole) return number;
  const auto time = readIsoDateTime(text);
  if (!time) return std::nullopt;
  return time->toSecsSinceEpoch();
}

// A JSON value as epoch seconds: integers as they are, other numbers truncated, texts holding
// an integer or an ISO-8601 date-time.
std::optional<qint64> syncSecondsOf(const Json& value) {
  if (value.is_number_integer()) return value.get<qint64>();
  if (value.is_number_unsigned()) {
    const auto unsignedValue = value.get<quint64>();
    if (unsignedValue > quint64(std::numeric_limits<qint64>::max())) return std::nullopt;
    return qint64(unsignedValue);
  }
  if (value.is_number_float()) {
    return truncatedInRange(value.get<double>(), std::numeric_limits<qint64>::min() / 2,
                            std::numeric_limits<qint64>::max() / 2);
  }
  if (value.is_string()) return syncSecondsOfText(fromUtf8(value.get_ref<const std::string&>()));
  return std::nullopt;
}

qint64 syncSecondsOfStored(const SqlValue& value) {
  switch (value.kind()) {
    case SqlValue::Kind::Integer:
      return value.toInteger();
    case SqlValue::Kind::Real:
      return truncatedInRange(value.toReal(), std::numeric_limits<qint64>::min() / 2,
                              std::numeric_limits<qint64>::max() / 2)
          .value_or(0);
    case SqlValue::Kind::Text:
      return syncSecondsOfText(value.toText()).value_or(0);
    default:
      return 0;
  }
}

bool syncReadsTrue(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer() || value.is_number_unsigned()) return value.get<qint64>() == 1;
  return value.is_string() && value.get_ref<const std::string&>() == "true";
}

bool syncStoredTrue(const SqlValue& value) {
  return (value.kind() == SqlValue::Kind::Integer && value.toInteger() == 1) ||
         (value.kind() == SqlValue::Kind::Text && value.toText() == QLatin1String("true"));
}

SqlValue syncParameterOf(const Json& value) {
  if (value.is_null()) return SqlValue();
  if (value.is_boolean()) return SqlValue(value.get<bool>());
  if (value.is_number_integer()) return SqlValue(value.get<qint64>());
  if (value.is_number()) return SqlValue(value.get<double>());
  if (value.is_string()) return SqlValue(fromUtf8(value.get_ref<const std::string&>()));
  return SqlValue(dumpJson(value));
}

Json syncJsonOf(const SqlValue& value) {
  switch (value.kind()) {
    case SqlValue::Kind::Integer:
      return value.toInteger();
    case SqlValue::Kind::Real:
      return value.toReal();
    case SqlValue::Kind::Text:
      return toUtf8(value.toText());
    case SqlValue::Kind::Blob:
      return toUtf8(QString::fromUtf8(*value.blob()));
    default:
      return nullptr;
  }
}

const SqlValue* syncColumn(const SyncRow& row, const char* name) {
  for (const auto& entry : row) {
    if (entry.first == QLatin1String(name)) return &entry.second;
  }
  return nullptr;
}

// Adopts one pulled row inside the page's transaction: the adopted updated_at, or none when
// the row is refused or the local row is as new. A failing statement is an error.
Result<std::optional<qint64>> adoptSyncRow(AppDatabase& db, const QString& id,
                                           const QString& data) {
  using Outcome = Result<std::optional<qint64>>;
  const Json object = parseJson(data);
  if (object.is_discarded() || !object.is_object()) return Outcome::success(std::nullopt);
  const Json* named = jsonMember(object, "id");
  if (!named || !named->is_string() || fromUtf8(named->get_ref<const std::string&>()) != id) {
    return Outcome::success(std::nullopt);
  }
  const Json* updated = jsonMember(object, "updated_at");
  const std::optional<qint64> remoteSeconds = updated ? syncSecondsOf(*updated) : std::nullopt;
  if (!remoteSeconds) return Outcome::success(std::nullopt);
  SyncRow kept;
  bool deleted = false;
  for (const auto& [key, value] : object.items()) {
    const QString column = fromUtf8(key);
    if (!SyncScope::travels(column)) continue;
    if (column == QLatin1String("deleted")) deleted = syncReadsTrue(value);
    kept.emplace_back(column, syncParameterOf(value));
  }
  const SqlValue* start = syncColumn(kept, "start");
  const SqlValue* end = syncColumn(kept, "end");
  if (!start || start->isNull() || !end || end->isNull()) return Outcome::success(std::nullopt);
  auto local = readSyncUpdatedAt(db, id);
  if (!local) return Outcome::failure(local.error());
  if (!local->has_value()) {
    if (deleted) return Outcome::success(std::nullopt);
    if (Status inserted = insertSyncRow(db, kept); !inserted) {
      return Outcome::failure(inserted.error());
    }
    return Outcome::success(remoteSeconds);
  }
  if (syncSecondsOfStored(**local) >= *remoteSeconds) return Outcome::success(std::nullopt);
  if (Status updatedRow = updateSyncRow(db, id, kept); !updatedRow) {
    return Outcome::failure(updatedRow.error());
  }
  return Outcome::success(remoteSeconds);
}

// The counter under key: absent or null keeps `current`, a number is truncated, anything else
// is an error of the answer.
qint64 syncCounterIn(const Json& answer, const char* key, qint64 current) {
  const Json* member = jsonMember(answer, key);
  if (!member) return current;
  if (!member->is_number()) throw std::runtime_error(std::string(key) + " is not a number");
  const auto seconds = syncSecondsOf(*member);
  if (!seconds) throw std::runtime_error(std::string(key) + " is out of range");
  return *seconds;
}

}  // namespace

struct CloudSync::Pass {
  CloudSyncState working;
  QString uid;
  qint64 startedMicros = 0;
  qint64 startSecond = 0;
  int pages = 0;
  int batches = 0;
  bool full = false;
  QHash<QString, qint64> echoes;
  Done done;
};

CloudSync::CloudSync(std::shared_ptr<AppDatabase> db, std::shared_ptr<CloudSyncTransport> transport,
                     std::shared_ptr<const Clock> clock)
    : db_(std::move(db)), transport_(std::move(transport)), clock_(std::move(clock)) {}

CloudSync::~CloudSync() = default;

void CloudSync::run(const CloudSyncState& state, const QString& uid, Done done) {
  if (running_) {
    if (done) done(CloudPass{false}, state);
    return;
  }
  running_ = true;
  auto pass = std::make_shared<Pass>();
  const QDateTime now = clock_->now();
  pass->startedMicros = now.toMSecsSinceEpoch() * 1000;
  pass->startSecond = now.toSecsSinceEpoch();
  pass->uid = uid;
  pass->done = std::move(done);
  pass->working = state;
  if (state.uid != uid) {
    CloudSyncState fresh;
    fresh.off = state.off;
    fresh.uid = uid;
    pass->working = fresh;
  }
  pull(pass);
}

void CloudSync::pull(const std::shared_ptr<Pass>& pass) {
  Json body = Json::object();
  body["since"] = pass->working.cursor;
  transport_->post(
      QString::fromLatin1(kSyncPullPath), body,
      [this, pass, life = std::weak_ptr<int>(life_)](std::optional<Json> answer) {
        if (!life.lock()) return;
        if (!answer) {
          finish(pass, true);
          return;
        }
        try {
          const Json* rows = jsonMember(*answer, "rows");
          if (rows && !rows->is_array()) throw std::runtime_error("rows is not a list");
          const qint64 next = syncCounterIn(*answer, "next", pass->working.cursor);
          QHash<QString, qint64> adopted;
          if (rows && !rows->empty()) {
            const Status page = db_->transaction([&]() -> Status {
              for (const Json& row : *rows) {
                if (!row.is_object()) continue;
                const Json* id = jsonMember(row, "id");
                const Json* data = jsonMember(row, "data");
                if (!id || !id->is_string() || !data || !data->is_string()) continue;
                const QString rowId = fromUtf8(id->get_ref<const std::string&>());
                auto seconds =
                    adoptSyncRow(*db_, rowId, fromUtf8(data->get_ref<const std::string&>()));
                if (!seconds) return Status::failure(seconds.error());
                if (*seconds) adopted.insert(rowId, **seconds);
              }
              return Status::success();
            });
            if (!page) throw std::runtime_error(page.error().toStdString());
          }
          for (auto it = adopted.cbegin(); it != adopted.cend(); ++it) {
            pass->echoes.insert(it.key(), it.value());
          }
          pass->working.cursor = next;
          const Json* more = jsonMember(*answer, "more");
          ++pass->pages;
          if (more && more->is_boolean() && more->get<bool>() && pass->pages < kMaxPages) {
            pull(pass);
          } else {
            push(pass);
          }
        } catch (const std::exception& error) {
          fail(pass, QString::fromUtf8(error.what()));
        }
      });
}

void CloudSync::push(const std::shared_ptr<Pass>& pass) {
  auto batch = readSyncPushBatch(*db_, pass->working.pushedTo, pass->working.pushedId.value_or(""),
                                 pass->startSecond, kBatchRows);
  if (!batch) {
    fail(pass, batch.error());
    return;
  }
  if (batch->empty()) {
    finish(pass, false);
    return;
  }
  Json objects = Json::array();
  qint64 markSecond = pass->working.pushedTo;
  QString markId;
  for (const SyncRow& row : *batch) {
    const SqlValue* idValue = syncColumn(row, "id");
    const QString id = idValue ? idValue->toText() : QString();
    const SqlValue* updatedValue = syncColumn(row, "updated_at");
    const qint64 updated = updatedValue ? syncSecondsOfStored(*updatedValue) : 0;
    markSecond = updated;
    markId = id;
    if (const auto echo = pass->echoes.constFind(id);
        echo != pass->echoes.cend() && *echo == updated) {
      continue;
    }
    const SqlValue* unscheduled = syncColumn(row, "unscheduled");
    const SqlValue* start = syncColumn(row, "start");
    const SqlValue* deleted = syncColumn(row, "deleted");
    Json data = Json::object();
    for (const auto& [column, value] : SyncScope::outbound(row)) {
      data[toUtf8(column)] = syncJsonOf(value);
    }
    Json object = Json::object();
    object["id"] = toUtf8(id);
    object["updatedAt"] = updated;
    object["start"] = unscheduled && syncStoredTrue(*unscheduled)
                          ? updated
                          : (start ? syncSecondsOfStored(*start) : 0);
    object["deleted"] = deleted && syncStoredTrue(*deleted);
    object["data"] = dumpJsonUtf8(data);
    objects.push_back(std::move(object));
  }
  const bool lastBatch = int(batch->size()) < kBatchRows;
  auto takeMark = [this, pass, markSecond, markId, lastBatch] {
    pass->working.pushedTo = markSecond;
    pass->working.pushedId = markId;
    ++pass->batches;
    if (lastBatch || pass->batches >= kMaxBatches) {
      finish(pass, false);
    } else {
      push(pass);
    }
  };
  if (objects.empty()) {
    takeMark();
    return;
  }
  Json body = Json::object();
  body["rows"] = std::move(objects);
  transport_->post(QString::fromLatin1(kSyncPushPath), body,
                   [this, pass, takeMark, life = std::weak_ptr<int>(life_)](
                       std::optional<Json> answer) {
                     if (!life.lock()) return;
                     if (!answer) {
                       finish(pass, true);
                       return;
                     }
                     const Json* stored = jsonMember(*answer, "stored");
                     if (stored && !stored->is_number()) {
                       fail(pass, QStringLiteral("stored is not a number"));
                       return;
                     }
                     const Json* full = jsonMember(*answer, "full");
                     if (full && full->is_boolean() && full->get<bool>()) {
                       pass->full = true;
                       finish(pass, false);
                       return;
                     }
                     takeMark();
                   });
}

void CloudSync::fail(const std::shared_ptr<Pass>& pass, const QString& error) {
  printDiagnostic(QStringLiteral("backup pass failed"), error);
  finish(pass, true);
}

void CloudSync::finish(const std::shared_ptr<Pass>& pass, bool failed) {
  CloudSyncState reached = pass->working;
  if (!failed) {
    reached.uid = pass->uid;
    reached.lastAt = pass->startedMicros;
    reached.full = pass->full;
  }
  running_ = false;
  Done done = std::move(pass->done);
  if (done) done(CloudPass{failed}, reached);
}

}  // namespace nolvex
