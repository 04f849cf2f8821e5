/*
 * Supplies the gateway behind each social feature as a cell, so that consumers depend on an
 * interface and not on a concrete class. Left alone, a cell builds its absent implementation;
 * bindAbsentSocialGateways() places the same kinds of object in a container as overrides.
 * Replacing an implementation therefore means changing a cell's default or its override, while
 * code such as the shared-space cells stays as it is.
 */
#include "state/account/SocialGatewayCells.h"

#include "state/account/SocialGateways.h"

namespace nolvex {

// The factories ignore their Ref and so depend on no other cell. The written return type turns the
// concrete pointer into the interface pointer that the cell holds.
const Cell<std::shared_ptr<CospaceGateway>> cospaceGatewayProvider{
    "cospaceGatewayProvider",
    [](Ref&) -> std::shared_ptr<CospaceGateway> { return std::make_shared<AbsentCospace>(); }};
const Cell<std::shared_ptr<DirectGateway>> directGatewayProvider{
    "directGatewayProvider",
    [](Ref&) -> std::shared_ptr<DirectGateway> { return std::make_shared<AbsentDirect>(); }};
const Cell<std::shared_ptr<FriendsGateway>> friendsGatewayProvider{
    "friendsGatewayProvider",
    [](Ref&) -> std::shared_ptr<FriendsGateway> { return std::make_shared<AbsentFriends>(); }};
const Cell<std::shared_ptr<SafetyGateway>> safetyGatewayProvider{
    "safetyGatewayProvider",
    [](Ref&) -> std::shared_ptr<SafetyGateway> { return std::make_shared<AbsentSafety>(); }};
const Cell<std::shared_ptr<SignalGateway>> signalGatewayProvider{
    "signalGatewayProvider",
    [](Ref&) -> std::shared_ptr<SignalGateway> { return std::make_shared<AbsentSignals>(); }};
const Cell<std::shared_ptr<SyncGateway>> syncGatewayProvider{
    "syncGatewayProvider",
    [](Ref&) -> std::shared_ptr<SyncGateway> { return std::make_shared<AbsentSync>(); }};
const Cell<std::shared_ptr<CallGateway>> callGatewayProvider{
    "callGatewayProvider",
    [](Ref&) -> std::shared_ptr<CallGateway> { return std::make_shared<AbsentCalls>(); }};

// Each pointer is converted to its interface type to match the cell it overrides. A gateway added
// above needs its own line here as well, or it is left to its default.
void bindAbsentSocialGateways(Container& container) {
  container.overrideWith(cospaceGatewayProvider,
                         std::shared_ptr<CospaceGateway>(std::make_shared<AbsentCospace>()));
  container.overrideWith(directGatewayProvider,
                         std::shared_ptr<DirectGateway>(std::make_shared<AbsentDirect>()));
  container.overrideWith(friendsGatewayProvider,
                         std::shared_ptr<FriendsGateway>(std::make_shared<AbsentFriends>()));
  container.overrideWith(safetyGatewayProvider,
                         std::shared_ptr<SafetyGateway>(std::make_shared<AbsentSafety>()));
  container.overrideWith(signalGatewayProvider,
                         std::shared_ptr<SignalGateway>(std::make_shared<AbsentSignals>()));
  container.overrideWith(syncGatewayProvider,
                         std::shared_ptr<SyncGateway>(std::make_shared<AbsentSync>()));
  container.overrideWith(callGatewayProvider,
                         std::shared_ptr<CallGateway>(std::make_shared<AbsentCalls>()));
}

}  // namespace nolvex
