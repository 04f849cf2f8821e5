/*
 * Holds a null server until a container overrides the cell.
 */
#include "state/settings/LocalToolServer.h"

namespace nolvex {

const Cell<LocalToolServer*> localToolServerProvider{
    "localToolServerProvider", [](Ref&) -> LocalToolServer* { return nullptr; }};

}  // namespace nolvex
