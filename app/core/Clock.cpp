/*
 * Supplies a SystemClock, shared through a pointer to const, by default.
 */
#include "core/Clock.h"

namespace nolvex {

const Cell<std::shared_ptr<const Clock>> clockProvider{
    "clockProvider",
    [](Ref&) -> std::shared_ptr<const Clock> { return std::make_shared<SystemClock>(); }};

}  // namespace nolvex
