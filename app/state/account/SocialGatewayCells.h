#pragma once
// The cells that hold the social gateways; each defaults to its absent implementation.

#include <memory>

#include "core/cells/Cells.h"

namespace nolvex {

class CospaceGateway;
class DirectGateway;
class FriendsGateway;
class SafetyGateway;
class SignalGateway;
class SyncGateway;
class CallGateway;

extern const Cell<std::shared_ptr<CospaceGateway>> cospaceGatewayProvider;
extern const Cell<std::shared_ptr<DirectGateway>> directGatewayProvider;
extern const Cell<std::shared_ptr<FriendsGateway>> friendsGatewayProvider;
extern const Cell<std::shared_ptr<SafetyGateway>> safetyGatewayProvider;
extern const Cell<std::shared_ptr<SignalGateway>> signalGatewayProvider;
extern const Cell<std::shared_ptr<SyncGateway>> syncGatewayProvider;
extern const Cell<std::shared_ptr<CallGateway>> callGatewayProvider;

// Binds the seven gateways to their absent implementations at the root, before first use.
void bindAbsentSocialGateways(Container& container);

}  // namespace nolvex
