#include "state/shell/MaintenanceSteps.h"

namespace nolvex {

const Cell<QList<MaintenanceStep>> maintenanceStepsProvider{
    "maintenanceStepsProvider", [](Ref&) { return QList<MaintenanceStep>{}; }};

}  // namespace nolvex
