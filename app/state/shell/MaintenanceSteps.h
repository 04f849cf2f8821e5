#pragma once
// The steps of the periodic maintenance pass, in the order the root view runs them; each area
// that keeps task states, attachments, reminders or the followed time current adds its step here.

#include <QList>
#include <QString>
#include <functional>

#include "core/cells/Cells.h"

namespace nolvex {

struct MaintenanceStep {
  QString name;  // printed with a step's failure, so the next pass still runs
  std::function<void()> run;
};

// The pass's steps for the current container, in running order.
extern const Cell<QList<MaintenanceStep>> maintenanceStepsProvider;

}  // namespace nolvex
