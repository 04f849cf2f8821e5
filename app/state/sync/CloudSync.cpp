/*
 * Runs a sync pass as a chain of transport callbacks: pages are pulled and adopted first, then
 * local changes are pushed in batches. One shared Pass travels through the chain and holds the
 * working state, whose cursor moves after a page is adopted and whose push mark moves after a
 * batch is dealt with. A failure partway therefore still hands back the progress made so far. A
 * started pass ends in finish, which frees the object for the next run and calls done; storing the
 * reached state is left to the caller.
 */
#include "state/sync/CloudSync.h"

#include <QHash>
#include <stdexcept>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/JsonRead.h"
#include "models/sync/SyncScope.h"
#include "models/sync/SyncValues.h"
#include "state/repository/SyncStore.h"
#include "state/repository/TaskRepository.h"
#include "state/sync/CloudSyncTransport.h"

namespace nolvex {

namespace {

constexpr char kSyncPullPath[] = "/sync/v1/pull";
constexpr char kSyncPushPath[] = "/sync/v1/push";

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

// What one pass carries from callback to callback; each pending callback holds a share, so it
// lives as long as the chain does.
struct CloudSync::Pass {
  CloudSyncState working;
  QString uid;
  qint64 startedMicros = 0;
  qint64 startSecond = 0;
  int pages = 0;
  int batches = 0;
  bool full = false;
  // The ids adopted by this pass with their update seconds, used by push to recognise rows that
  // just came from the service.
  QHash<QString, qint64> echoes;
  Done done;
};

CloudSync::CloudSync(std::shared_ptr<TaskRepository> repository,
                     std::shared_ptr<CloudSyncTransport> transport,
                     std::shared_ptr<const Clock> clock)
    : repository_(std::move(repository)),
      transport_(std::move(transport)),
      clock_(std::move(clock)) {}

// Releasing life_ makes late answers return before they touch the object, so the done of an
// unfinished pass is not called.
CloudSync::~CloudSync() = default;

void CloudSync::run(const CloudSyncState& state, const QString& uid, Done done) {
  if (running_) {
    if (done) done(CloudPass{false}, state);
    return;
  }
  running_ = true;
  auto pass = std::make_shared<Pass>();
  const QDateTime now = clock_->now();
  // One clock reading gives both times: 1700000000123 ms becomes 1700000000123000 µs here and
  // 1700000000 s below.
  pass->startedMicros = now.toMSecsSinceEpoch() * 1000;
  pass->startSecond = now.toSecsSinceEpoch();
  pass->uid = uid;
  pass->done = std::move(done);
  pass->working = state;
  // Cursor and push mark belong to one account, so another account starts from fresh ones and
  // keeps just the off choice.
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
          // Read before the rows are adopted, so a malformed counter fails the page while nothing
          // of it has been stored.
          const qint64 next = syncCounterIn(*answer, "next", pass->working.cursor);
          QHash<QString, qint64> adopted;
          if (rows && !rows->empty()) {
            auto page = repository_->sync().adoptPulledPage(*rows);
            if (!page) throw std::runtime_error(page.error().toStdString());
            adopted = std::move(*page);
          }
          for (auto it = adopted.cbegin(); it != adopted.cend(); ++it) {
            // Gathered over all pages; if an id comes again, the later second replaces the earlier
            // one.
            pass->echoes.insert(it.key(), it.value());
          }
          // Moved only after adoption: if anything above throws, the old cursor stays and the next
          // pass asks for this page again.
          pass->working.cursor = next;
          const Json* more = jsonMember(*answer, "more");
          ++pass->pages;
          // At the page cap the pass goes on to push although more is waiting; the saved cursor
          // lets the next pass continue from there.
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
  // startSecond is the same for every batch of the pass, however long the pushing takes.
  auto batch = repository_->sync().readPushBatch(
      pass->working.pushedTo, pass->working.pushedId.value_or(""), pass->startSecond, kBatchRows);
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
    // The mark follows every row, skipped ones included, and ends on the last, so it relies on the
    // batch coming in mark order.
    markSecond = updated;
    markId = id;
    // A row adopted at second 500 and still at 500 is the service's own copy and is not sent back;
    // edited at 507, it no longer matches and is pushed.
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
    // An unscheduled row sends its update second as start; a scheduled row without a start sends
    // 0.
    object["start"] = unscheduled && syncStoredTrue(*unscheduled)
                          ? updated
                          : (start ? syncSecondsOfStored(*start) : 0);
    object["deleted"] = deleted && syncStoredTrue(*deleted);
    // The columns travel as JSON text inside a string, not as a nested object.
    object["data"] = dumpJsonUtf8(data);
    objects.push_back(std::move(object));
  }
  // With 150 rows a batch, 149 means nothing is left, while exactly 150 calls for another read,
  // which may come back empty.
  const bool lastBatch = int(batch->size()) < kBatchRows;
  // Run only once the batch is accepted or holds nothing to send, so rows from a failed request
  // are read again next time.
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
  // Every row was an echo: the mark moves on without a request.
  if (objects.empty()) {
    takeMark();
    return;
  }
  Json body = Json::object();
  body["rows"] = std::move(objects);
  transport_->post(
      QString::fromLatin1(kSyncPushPath), body,
      [this, pass, takeMark, life = std::weak_ptr<int>(life_)](std::optional<Json> answer) {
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
        // A full service ends the pass as not failed but leaves the mark alone, so this batch is
        // offered again by the next pass.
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
  // A failed pass keeps the advanced cursor and mark but leaves the account, last time and full
  // flag as they were in the working state.
  if (!failed) {
    reached.uid = pass->uid;
    reached.lastAt = pass->startedMicros;
    reached.full = pass->full;
  }
  // Told on failure too, since earlier pages may already have been adopted.
  repository_->sync().tellAdoptedChanges();
  // Cleared before done is called, so done may start the next pass itself.
  running_ = false;
  Done done = std::move(pass->done);
  if (done) done(CloudPass{failed}, reached);
}

}  // namespace nolvex
