/*
 * Chains the deletion as nested callbacks: confirmIdentity, forgetAccount, the clean-up step,
 * deleteAccount, the last step. A refused identity, server or account call ends the chain with its
 * DeletionStop, while the caller's own steps can delay it but not make it fail.
 */
#include "state/webapi/AccountDeletion.h"

#include <exception>
#include <utility>

#include "core/Diagnostics.h"
#include "state/account/AuthGateway.h"
#include "state/webapi/NolvexApi.h"

namespace nolvex {

namespace {

// Runs a caller's step; a throw is reported and counts as finished, so the deletion goes on.
void runDeletionStep(const AccountDeletion::Step& step, const QString& what,
                     std::function<void()> next) {
  // Every copy of finish shares this one function, so a step that calls done and then throws, or
  // calls it twice, still runs next once.
  auto once = std::make_shared<std::function<void()>>(std::move(next));
  const auto finish = [once] {
    if (!*once) return;
    // Emptied before the call, so a nested finish finds nothing left to run.
    auto call = std::exchange(*once, nullptr);
    call();
  };
  if (!step) {
    finish();
    return;
  }
  try {
    step(finish);
  } catch (const std::exception& error) {
    printDiagnostic(what, QString::fromUtf8(error.what()));
    finish();
  } catch (...) {
    printDiagnostic(what, QStringLiteral("unknown error"));
    finish();
  }
}

void deleteAtService(std::shared_ptr<AuthGateway> gateway, AccountDeletion::Step afterDeleted,
                     AccountDeletion::Done done) {
  // Taken first, because the capture below moves the pointer out of gateway; the callback then
  // holds the gateway.
  AuthGateway& at = *gateway;
  at.deleteAccount([gateway = std::move(gateway), afterDeleted = std::move(afterDeleted),
                    done = std::move(done)](std::optional<AuthFailure> failure) {
    if (failure) {
      done({DeletionStop::account, failure});
      return;
    }
    // The account is gone by now, so even a throw in this step ends in success.
    runDeletionStep(afterDeleted, QStringLiteral("account deletion's last step failed"),
                    [done] { done({}); });
  });
}

}  // namespace

QString AccountDeletionResult::message() const {
  if (!stop) return QStringLiteral("Your account is deleted.");
  switch (*stop) {
    case DeletionStop::identity:
      // Qualified because the member message hides the free function of that name.
      return failure ? nolvex::message(*failure)
                     : QStringLiteral("That didn't match. Nothing was deleted.");
    case DeletionStop::server:
      return QStringLiteral(
          "Couldn't reach Nolvex's servers, so nothing was deleted. Check your connection and "
          "try again.");
    case DeletionStop::account:
      return (failure ? nolvex::message(*failure) : QStringLiteral("That didn't finish.")) +
             QStringLiteral(" Part of your account is already gone — try again to finish "
                            "deleting it.");
  }
  return {};
}

void AccountDeletion::run(const QString& password, std::shared_ptr<NolvexApi> api,
                          std::shared_ptr<AuthGateway> gateway, Step cleanUp, Step afterDeleted,
                          Done done) {
  AuthGateway& at = *gateway;
  at.confirmIdentity(password, [api = std::move(api), gateway, cleanUp = std::move(cleanUp),
                                afterDeleted = std::move(afterDeleted),
                                done = std::move(done)](std::optional<AuthFailure> failure) {
    if (failure) {
      done({DeletionStop::identity, failure});
      return;
    }
    auto afterForgotten = [gateway, cleanUp, afterDeleted, done] {
      runDeletionStep(cleanUp, QStringLiteral("account clean-up failed"),
                      [gateway, afterDeleted, done] { deleteAtService(gateway, afterDeleted, done); });
    };
    // An AbsentApi answers forgetAccount with false, which would stop the deletion at server;
    // without a live client the call is skipped.
    if (!api || !api->isLive()) {
      afterForgotten();
      return;
    }
    api->forgetAccount([afterForgotten, done](bool forgotten) {
      if (!forgotten) {
        // The callback brings only a bool, so each refusal is reported as offline.
        done({DeletionStop::server, AuthFailure::offline});
        return;
      }
      afterForgotten();
    });
  });
}

}  // namespace nolvex
