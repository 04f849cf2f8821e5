/*
 * Gives the API cell its default, a client that is never live.
 */
#include "state/webapi/NolvexApi.h"

namespace nolvex {

const Cell<std::shared_ptr<NolvexApi>> nolvexApiProvider{
    "nolvexApiProvider",
    [](Ref&) -> std::shared_ptr<NolvexApi> { return std::make_shared<AbsentApi>(); }};

}  // namespace nolvex
