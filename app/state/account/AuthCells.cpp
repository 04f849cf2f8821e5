/*
 * Derives the sign-in cells from two sources: the gateway and the app-wide settings row. The
 * stored account and the live state are separate chains, `accountProvider` to `signedInProvider`
 * and `authChangesProvider` to `authedUidProvider`, so the two can disagree for a while.
 */
#include "state/account/AuthCells.h"

#include "state/account/AbsentAuth.h"
#include "state/settings/AppStatsCells.h"

namespace nolvex {

const Cell<std::shared_ptr<AuthGateway>> authGatewayProvider{
    "authGatewayProvider",
    [](Ref&) -> std::shared_ptr<AuthGateway> { return std::make_shared<AbsentAuth>(); }};

const Cell<std::optional<Account>> accountProvider{
    "accountProvider", [](Ref& ref) -> std::optional<Account> {
      const auto& row = ref.watch(appStatsProvider);
      // A row still loading, one that failed and one that is absent all read as no account.
      if (!row.hasValue() || !row.value()) return std::nullopt;
      return Account::decode(row.value()->accountJson);
    }};

const Cell<bool> signedInProvider{"signedInProvider",
                                  [](Ref& ref) { return ref.watch(accountProvider).has_value(); }};

const StreamCell<AuthState> authChangesProvider{
    "authChangesProvider", [](Ref& ref, Emitter<AuthState> out) {
      const std::shared_ptr<AuthGateway> gateway = ref.watch(authGatewayProvider);
      GatewayStream running = gateway->changes(
          GatewaySink<AuthState>{[out](AuthState state) { out.value(state); }, {}});
      // The empty function exists for its capture: it holds a copy of the stream handle until the
      // cell is disposed, where the local one ends with this function.
      ref.onDispose([running] {});
    }};

const Cell<std::optional<QString>> authedUidProvider{
    "authedUidProvider", [](Ref& ref) -> std::optional<QString> {
      const auto& latest = ref.watch(authChangesProvider);
      if (!latest.hasValue()) return std::nullopt;
      // The account pointer refers into the latest state, so the id is copied out before
      // returning.
      const Account* account = signedInAccount(latest.value());
      return account ? std::optional<QString>(account->id) : std::nullopt;
    }};

}  // namespace nolvex
