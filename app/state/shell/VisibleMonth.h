#pragma once
// The month the month view shows, kept while other views are shown.

#include <QDate>

#include "core/cells/Cells.h"

namespace nolvex {

// The first day of the shown month; starts at the current month and lives as long as the
// application. Only the month view's header buttons write it.
extern const StateCell<QDate> visibleMonthProvider;

}  // namespace nolvex
