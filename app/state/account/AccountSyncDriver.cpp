/*
 * Writes the gateway's signed-in account into the settings whenever it should replace the stored
 * one. Changes of the live sign-in state and of the stored account both lead to adopt, which
 * compares the two. Separately, one event-loop turn after construction, the shared gateway may
 * finish a sign-in the user is returning from; if nobody is signed in after that, a timer leads to
 * a sign-in offer. Callbacks may arrive late, so they check that the driver and the container
 * still exist.
 */
#include "state/account/AccountSyncDriver.h"

#include <QTimer>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/account/AuthCells.h"
#include "state/account/LoginGate.h"
#include "state/account/ReconciledAccount.h"
#include "state/account/SharedAccountGateway.h"
#include "state/notifications/AlertTimers.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

namespace {

// A failed write is only printed; the callers carry on as if it had succeeded.
void storeSignedInAccount(Container& container, const Account& account) {
  if (const Status stored = container.read(taskRepositoryProvider)->settings().setAccount(account);
      !stored) {
    printDiagnostic(QStringLiteral("could not store the signed-in account"), stored.error());
  }
}

}  // namespace

AccountSyncDriver::AccountSyncDriver(Container& container, QObject* parent)
    : QObject(parent), container_(&container) {
  container.listen(authChangesProvider, this, [this](const auto&) { adopt(); });
  container.listen(accountProvider, this, [this](const auto&) { adopt(); });
  // The gateway's first state may have arrived while the listener was being set up.
  adopt();
  QTimer::singleShot(0, this, &AccountSyncDriver::afterFirstFrame);
}

AccountSyncDriver::~AccountSyncDriver() = default;

void AccountSyncDriver::afterFirstFrame() {
  if (!container_) return;
  // The returning and popup hooks belong to SharedAccountGateway alone, so with any other gateway,
  // such as AbsentAuth, the cast gives null and no offer is made.
  const auto gateway =
      std::dynamic_pointer_cast<SharedAccountGateway>(container_->read(authGatewayProvider));
  if (!gateway) return;
  QPointer<AccountSyncDriver> self = this;
  // The callback holds the gateway strongly because it asks for its current state, but the driver
  // only through a QPointer, so that it can be destroyed meanwhile.
  gateway->finishIfReturning([self, gateway](std::optional<Account> returned) {
    if (!self || !self->container_) return;
    if (returned) {
      storeSignedInAccount(*self->container_, *returned);
      return;
    }
    if (signedInAccount(gateway->current())) return;
    self->offerTimer_ = self->container_->read(alertTimersProvider)->start(kOfferDelay, [self] {
      if (self) self->offerSignIn();
    });
  });
}

void AccountSyncDriver::offerSignIn() {
  // Things may have changed during the delay: an account may be stored by now, or a sign-in
  // already requested.
  if (!container_ || container_->read(accountProvider) || container_->read(signInRequestedProvider))
    return;
  const auto gateway =
      std::dynamic_pointer_cast<SharedAccountGateway>(container_->read(authGatewayProvider));
  if (!gateway) return;
  QPointer<AccountSyncDriver> self = this;
  gateway->offerPopup([self](Account account) {
    if (!self || !self->container_) return;
    storeSignedInAccount(*self->container_, account);
    // Checked again because storing the account can run listeners, which might destroy the driver
    // or the container.
    if (self && self->container_) self->container_->set(signInRequestedProvider, false);
  });
}

void AccountSyncDriver::adopt() {
  if (adopting_ || !container_) return;
  const std::optional<Account> stored = container_->read(accountProvider);
  const auto& latest = container_->read(authChangesProvider);
  // Until the stream has delivered a value the state counts as unknown rather than signed out.
  const AuthState state = latest.hasValue() ? latest.value() : AuthState(AuthUnknown{});
  const std::optional<Account> adopted = reconciledAccount(state, stored);
  if (!adopted) return;
  // The write can change `accountProvider`, whose listener calls adopt again; the flag stops that
  // nested call.
  adopting_ = true;
  // The message reads `stored` directly, so reconciledAccount may return an account only when one
  // is stored.
  printDiagnosticLine(QStringLiteral("Nolvex: adopting the signed-in account %1 (%2) over the "
                                     "stored %3 (%4)")
                          .arg(adopted->id, adopted->email, stored->id, stored->email));
  storeSignedInAccount(*container_, *adopted);
  adopting_ = false;
}

}  // namespace nolvex
