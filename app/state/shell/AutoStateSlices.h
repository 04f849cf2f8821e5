#pragma once
// Runs the automatic state pass on the window's loop one write step at a time, so that a pass over
// thousands of tasks never holds the window up; while a pass is under way, a new start lets it go
// on instead of beginning another.

#include <QObject>
#include <memory>
#include <optional>

#include "state/repository/MaintenanceStore.h"

namespace nolvex {

class TaskRepository;

class AutoStateSlices : public QObject {
 public:
  explicit AutoStateSlices(std::shared_ptr<TaskRepository> repository);

  // Begins a pass and works its first slice now, the rest on later turns of the loop.
  void start();
  bool running() const { return pass_.has_value(); }

 private:
  void next();

  std::shared_ptr<TaskRepository> repository_;
  std::optional<MaintenanceStore::AutoStatePass> pass_;
};

}  // namespace nolvex
