#include "state/account/SharedSpaceCells.h"

namespace nolvex {

const StateCell<bool> inClanModeProvider{"inClanModeProvider", [](Ref&) { return false; }};
const StateCell<std::optional<QString>> activeCospaceIdProvider{
    "activeCospaceIdProvider", [](Ref&) { return std::optional<QString>(); }};

}  // namespace nolvex
