/*
 * Starts the shown month at day 1 of the clock's current month.
 */
#include "state/shell/VisibleMonth.h"

#include "core/Clock.h"

namespace nolvex {

const StateCell<QDate> visibleMonthProvider{"visibleMonthProvider", [](Ref& ref) {
                                              // The clock is read, not watched, so it cannot reset
                                              // a month the user has moved to.
                                              const QDate today =
                                                  ref.read(clockProvider)->now().date();
                                              return QDate(today.year(), today.month(), 1);
                                            }};

}  // namespace nolvex
