#pragma once
// Start-up's binding of the one accounts-service gateway at the root of the container.

namespace nolvex {

class Container;

// Looks up the application-support folder that keeps the sign-in (printing "no folder to keep the
// sign-in in" when that fails, so that no session file is read or written in this run), then
// builds the gateway and binds it in `authGatewayProvider`. Before anything reads that cell.
void bindAccountGateway(Container& container);

}  // namespace nolvex
