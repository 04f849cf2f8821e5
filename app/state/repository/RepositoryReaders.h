#pragma once
// Read-only twins of the repository, each on its own connection to the planner's file, lent to
// one worker thread at a time so that reads can be answered beside the main thread's work.

#include <functional>
#include <memory>
#include <optional>

#include "core/Result.h"

namespace nolvex {

class AppDatabase;
class Clock;
class TaskRepository;

class RepositoryReaders {
 public:
  // Most twins at once: enough for a few callers reading together, few enough that their
  // connections and page caches stay small.
  static constexpr int kMostTwins = 4;

  RepositoryReaders(std::shared_ptr<AppDatabase> database, std::shared_ptr<const Clock> clock);
  ~RepositoryReaders();
  RepositoryReaders(const RepositoryReaders&) = delete;
  RepositoryReaders& operator=(const RepositoryReaders&) = delete;

  struct Twin;
  struct Shelf;

  // One twin, lent until the lease ends; the lease may end on any thread.
  class Lease {
   public:
    Lease(std::shared_ptr<Shelf> shelf, Twin* twin);
    Lease(Lease&& other) noexcept;
    Lease& operator=(Lease&&) = delete;
    ~Lease();

    // Runs fn over the twin inside one read transaction, so that every read in it sees the same
    // committed state, and every local time in it in one zone. What fn throws is thrown on once the transaction has ended; a failure
    // when the transaction cannot begin or end. Call from one thread at a time.
    Status read(const std::function<void(TaskRepository& twin)>& fn);

   private:
    std::shared_ptr<Shelf> shelf_;
    Twin* twin_;
  };

  // A twin that reads "now" as the planner's clock reads it at this call, or nothing when all
  // are lent or the file cannot be opened a second time. Call on the database's own thread.
  std::optional<Lease> borrow();

 private:
  std::shared_ptr<AppDatabase> database_;
  std::shared_ptr<const Clock> clock_;
  std::shared_ptr<Shelf> shelf_;
};

}  // namespace nolvex
