#pragma once
// Deletes the user's account in its fixed order: confirm who it is, let the web API forget the
// account, clean up locally, delete it at the accounts service, then the caller's last steps.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "models/account/AuthFailure.h"

namespace nolvex {

class AuthGateway;
class NolvexApi;

// Where a deletion stopped.
enum class DeletionStop {
  identity,  // the identity check failed; nothing was deleted
  server,    // the web API did not forget the account; nothing was deleted
  account,   // the web API forgot the account, the accounts service did not delete it
};

struct AccountDeletionResult {
  // None when the account is deleted.
  std::optional<DeletionStop> stop;
  std::optional<AuthFailure> failure;

  bool succeeded() const { return !stop.has_value(); }
  // The sentence shown to the user.
  QString message() const;

  bool operator==(const AccountDeletionResult&) const = default;
};

class AccountDeletion {
 public:
  // A step the caller runs in between; it calls done once it has finished.
  using Step = std::function<void(std::function<void()> done)>;
  using Done = std::function<void(AccountDeletionResult)>;

  // Answers exactly once through done, on the main loop. A clean-up that throws or never
  // finishes its work still lets the deletion go on once it calls done; a throw counts as done.
  static void run(const QString& password, std::shared_ptr<NolvexApi> api,
                  std::shared_ptr<AuthGateway> gateway, Step cleanUp, Step afterDeleted,
                  Done done);
};

}  // namespace nolvex
