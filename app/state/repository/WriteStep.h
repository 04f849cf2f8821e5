#pragma once
// One write step of the repository: one transaction, the change set it records as one undo step
// under its label, one reading of the clock and the ids of the rows it makes. A caller may open a
// step and run several operations in it: they commit together and undo as one step; a step opened
// inside another joins it.

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/Result.h"

namespace nolvex {

struct StepState;

class WriteStep {
 public:
  WriteStep(const WriteStep&) = delete;
  WriteStep& operator=(const WriteStep&) = delete;

  // The undo label of the whole step: the outermost caller's.
  const QString& label() const;
  // The moment of the whole step, read once when it opened.
  const QDateTime& now() const;
  // A fresh id for a row made in this step.
  QString newId();
  // Runs fn once the outermost step has committed; a failed step never runs it.
  void afterCommit(std::function<void()> fn);

 private:
  friend class RepositoryCore;
  explicit WriteStep(StepState& state) : state_(state) {}

  StepState& state_;
};

// The body of a step with its outcome reduced to success or an error.
using StepBody = std::function<Status(WriteStep&)>;

// Runs fn(step) through run (which opens the step, or joins the one open, and hands the body a
// step) and answers fn's own outcome, or the failure to begin or commit.
template <class Run, class Fn>
auto runAsStep(Run&& run, const QString& label, Fn&& fn) -> std::invoke_result_t<Fn&, WriteStep&> {
  using Outcome = std::invoke_result_t<Fn&, WriteStep&>;
  std::optional<Outcome> outcome;
  const Status ran =
      run(label, StepBody([&](WriteStep& step) -> Status {
            outcome.emplace(fn(step));
            return outcome->ok() ? Status::success() : Status::failure(outcome->error());
          }));
  if (!outcome || (outcome->ok() && !ran)) return Outcome::failure(ran.error());
  return std::move(*outcome);
}

}  // namespace nolvex
