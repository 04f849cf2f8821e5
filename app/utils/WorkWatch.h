#pragma once
// What long work on a worker thread (reading an import, building an export) learns and tells as
// it goes: whether the user has cancelled (it then stops where it is) and how far through its
// input it has come.

#include <QtGlobal>
#include <atomic>
#include <functional>
#include <utility>

namespace nolvex {

class WorkWatch {
 public:
  using Cancelled = std::function<bool()>;
  // The share of the work done, 0 to 1.
  using Progress = std::function<void(double)>;

  // Never cancelled, tells nobody.
  WorkWatch() = default;
  WorkWatch(Cancelled cancelled, Progress progress)
      : cancelled_(std::move(cancelled)), progress_(std::move(progress)) {}

  // Both may be called from several threads at once when the callbacks may.
  bool cancelled() const { return cancelled_ && cancelled_(); }
  // Tells done of total; cheap enough to call for every line of a file.
  void progress(qint64 done, qint64 total) const;

 private:
  Cancelled cancelled_;
  Progress progress_;
  // The last share told, in thousandths: only a change is told again.
  mutable std::atomic_int toldPermille_ = -1;
};

}  // namespace nolvex
