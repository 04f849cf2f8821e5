#pragma once
// Announces the change of a pomodoro phase.

#include <QString>
#include <memory>

#include "core/cells/Cells.h"

namespace nolvex {

class PomodoroNotifier {
 public:
  virtual ~PomodoroNotifier() = default;
  virtual void announce(const QString& title, const QString& body, bool enabled) = 0;
};

extern const Cell<std::shared_ptr<PomodoroNotifier>> pomodoroNotifierProvider;

}  // namespace nolvex
