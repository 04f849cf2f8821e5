#include "state/repository/RepositoryReaders.h"

#include <exception>
#include <mutex>
#include <vector>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/LocalTimeZone.h"
#include "data/AppDatabase.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/UndoManager.h"

namespace nolvex {

struct RepositoryReaders::Twin {
  Twin(std::shared_ptr<AppDatabase> connection, const QDateTime& now)
      : clock(std::make_shared<FixedClock>(now)),
        db(std::move(connection)),
        undo(db),
        repository(db, undo, clock) {}

  // Stands still through one lease, so that every read of a call sees the same "now".
  std::shared_ptr<FixedClock> clock;
  std::shared_ptr<AppDatabase> db;
  // Never recorded into: nothing the twin runs can write.
  UndoManager undo;
  TaskRepository repository;
};

// The twins and which of them are free, shared with the leases so that a lease outliving the
// readers still has its twin.
struct RepositoryReaders::Shelf {
  std::mutex guard;
  std::vector<std::unique_ptr<Twin>> twins;
  std::vector<Twin*> free;
  // The second connection could not be opened once: no twin is tried again.
  bool unavailable = false;
};

RepositoryReaders::RepositoryReaders(std::shared_ptr<AppDatabase> database,
                                     std::shared_ptr<const Clock> clock)
    : database_(std::move(database)), clock_(std::move(clock)), shelf_(std::make_shared<Shelf>()) {}

RepositoryReaders::~RepositoryReaders() = default;

std::optional<RepositoryReaders::Lease> RepositoryReaders::borrow() {
  const QDateTime now = clock_->now();
  const std::lock_guard<std::mutex> lock(shelf_->guard);
  if (!shelf_->free.empty()) {
    Twin* twin = shelf_->free.back();
    shelf_->free.pop_back();
    twin->clock->set(now);
    return Lease(shelf_, twin);
  }
  if (shelf_->unavailable || shelf_->twins.size() >= static_cast<size_t>(kMostTwins)) {
    return std::nullopt;
  }
  auto connection = database_->openReadConnection();
  if (!connection) {
    shelf_->unavailable = true;
    printDiagnostic(QStringLiteral("could not open a read connection"), connection.error());
    return std::nullopt;
  }
  Twin* twin =
      shelf_->twins.emplace_back(std::make_unique<Twin>(std::move(connection).value(), now)).get();
  return Lease(shelf_, twin);
}

RepositoryReaders::Lease::Lease(std::shared_ptr<Shelf> shelf, Twin* twin)
    : shelf_(std::move(shelf)), twin_(twin) {}

RepositoryReaders::Lease::Lease(Lease&& other) noexcept
    : shelf_(std::move(other.shelf_)), twin_(std::exchange(other.twin_, nullptr)) {}

RepositoryReaders::Lease::~Lease() {
  if (!twin_) return;
  const std::lock_guard<std::mutex> lock(shelf_->guard);
  shelf_->free.push_back(twin_);
}

Status RepositoryReaders::Lease::read(const std::function<void(TaskRepository& twin)>& fn) {
  // Every local time of the call, from its rows to its answer's text, in one zone.
  const LocalTimeZone::Steady zoneHeld;
  std::exception_ptr thrown;
  const Status done = twin_->db->transaction([&]() -> Status {
    try {
      fn(twin_->repository);
    } catch (...) {
      thrown = std::current_exception();
      return Status::failure(QStringLiteral("the read was cut short"));
    }
    return Status::success();
  });
  if (thrown) std::rethrow_exception(thrown);
  return done;
}

}  // namespace nolvex
