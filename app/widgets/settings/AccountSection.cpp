/*
 * Shows the account part of the settings and carries out its actions. Changes to the account, the
 * login requirement or the sign-in make rebuild() throw the content away and build it anew, so no
 * widget is updated in place. The actions open a dialog, pass the answer to the AuthGateway and,
 * where the account record changes, write it through storeAccount(). Answers can arrive after the
 * section is gone, so callbacks that report back hold a QPointer to it. They hold the container by
 * plain reference, so it has to outlive them.
 */
#include "widgets/settings/AccountSection.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "platform/PlatformCells.h"
#include "state/account/AuthCells.h"
#include "state/account/AuthGateway.h"
#include "state/account/LoginGate.h"
#include "state/account/SharedAccountGateway.h"
#include "state/repository/BlockExistenceCells.h"
#include "state/repository/ImportStore.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/webapi/AccountDeletion.h"
#include "state/webapi/NolvexApi.h"
#include "theme/ColorMath.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/settings/AccountDialogs.h"
#include "widgets/settings/CloudBackupToggle.h"
#include "widgets/settings/SettingsControls.h"
#include "widgets/settings/SettingsStyle.h"

namespace nolvex {

namespace S = SettingsStyle;

namespace {

// The object name is what texts() searches by, so a label made any other way does not appear in
// its result.
QLabel* accountText(const QString& text, int px, QRgb color, bool semibold = false) {
  QLabel* label = settingsText(text, color, px, semibold);
  label->setObjectName(QStringLiteral("accountText"));
  return label;
}

// Passing none clears the stored account. A failed write is only printed as a diagnostic; callers
// get no result and carry on.
void storeAccount(Container& container, const std::optional<Account>& account) {
  const Status stored = container.read(taskRepositoryProvider)->settings().setAccount(account);
  if (!stored) printDiagnostic(QStringLiteral("could not store the account"), stored.error());
}

}  // namespace

_AccountSection::_AccountSection(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("AccountSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The listeners ignore the value they are given, because rebuild() reads the cells itself and
  // needs several of them together.
  container.listen(accountProvider, this, [this](const auto&) { rebuild(); });
  container.listen(loginRequirementProvider, this, [this](const auto&) { rebuild(); });
  container.listen(authChangesProvider, this, [this](const auto&) { rebuild(); });
  rebuild();
}

void _AccountSection::rebuild() {
  // A rebuild can be set off by a button inside the old body, so that body is deleted later, not
  // while its own handler may still be running. Hiding it first keeps the old and new content from
  // showing together.
  if (body_) {
    body_->hide();
    body_->deleteLater();
  }
  body_ = new QWidget(this);
  layout()->addWidget(body_);
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(S::kAccountButtonGap);
  const TarpinColors& colors = settingsColors(container_);
  const std::optional<Account> account = container_.read(accountProvider);
  const std::shared_ptr<AuthGateway> gateway = container_.read(authGatewayProvider);

  if (!account) {
    // No sign-in button is offered in this state, since there is nothing it could reach.
    if (container_.read(loginRequirementProvider) == LoginRequirement::unavailable) {
      column->addWidget(accountText(
          QStringLiteral("Not signed in — accounts are not reachable in this build, so nothing "
                         "here is asking for one. Everything stays on this machine until they "
                         "are."),
          S::kBodyTextSize, colors.textSecondary));
      return;
    }
    column->addWidget(accountText(
        QStringLiteral("Sign in to keep your tasks, pages and boards on every device you use. "
                       "Pictures, files and voice notes always stay on the device they were "
                       "made on."),
        S::kBodyTextSize, colors.textSecondary));
    auto* signIn = new _Btn(container_, QStringLiteral("login"),
                            QStringLiteral("Sign in or create account"),
                            [this] { requestSignIn(container_); });
    signIn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(signIn);
    return;
  }

  // The stored account and the gateway's live sign-in are separate and can disagree. With an
  // account stored but no live sign-in, the section shows the name, "signed in on this device",
  // Sign out and the backup toggle, but none of the actions that need the service.
  const bool signedIn = gateway && signedInAccount(gateway->current()) != nullptr;
  // Testing signedIn first also ensures that the gateway is not null here.
  const bool passwordAccount = signedIn && gateway->hasPasswordSignIn();
  auto* about = new QVBoxLayout;
  about->setSpacing(2);
  about->addWidget(accountText(account->label(), S::kAccountLabelSize, colors.text, true));
  // The address gets its own line only when the label is something else; otherwise it would appear
  // twice.
  if (account->label() != account->email) {
    about->addWidget(accountText(account->email, S::kNoteTextSize, colors.textSecondary));
  }
  QString how = QStringLiteral("signed in on this device");
  // A shared account keeps the general wording, since this gateway type is not asked how the
  // sign-in was made. For any other gateway, no password is taken to mean Google.
  if (signedIn && !dynamic_cast<SharedAccountGateway*>(gateway.get())) {
    how = passwordAccount ? QStringLiteral("email and password")
                          : QStringLiteral("signed in with Google");
  }
  about->addWidget(accountText(how, S::kNoteTextSize, colors.textMuted));
  column->addLayout(about);

  // The outer lambda captures by reference because it is only called within rebuild(). The click
  // handler outlives that call, so it copies the member pointer.
  const auto button = [&](const QString& icon, const QString& label, void (_AccountSection::*act)(),
                          bool danger) {
    auto* made = new _Btn(container_, icon, label, [this, act] { (this->*act)(); }, danger);
    made->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(made);
  };
  if (signedIn) {
    button(QStringLiteral("badge"), QStringLiteral("Change name"), &_AccountSection::editName,
           false);
  }
  if (passwordAccount) {
    button(QStringLiteral("key"), QStringLiteral("Change password"),
           &_AccountSection::changePassword, false);
  }
  // Offered even without a live sign-in, because signing out also clears the account stored on
  // this device.
  button(QStringLiteral("logout"), QStringLiteral("Sign out"), &_AccountSection::signOut, false);
  if (signedIn) {
    button(QStringLiteral("delete_forever"), QStringLiteral("Delete account"),
           &_AccountSection::deleteAccount, true);
  }
  column->addSpacing(S::kAccountBackupGap);
  column->addWidget(new _CloudBackupToggle(container_));
}

QStringList _AccountSection::texts() const {
  QStringList out;
  if (!body_) return out;
  // Searches the current body only, so an old body still waiting to be deleted adds nothing.
  for (const QLabel* label : body_->findChildren<QLabel*>(QStringLiteral("accountText"))) {
    out << label->text();
  }
  return out;
}

QStringList _AccountSection::buttonLabels() const {
  QStringList out;
  if (!body_) return out;
  for (const _Btn* made : body_->findChildren<_Btn*>()) out << made->text();
  return out;
}

void _AccountSection::say(const QString& message) { showSnackBar(container_, this, message); }

void _AccountSection::signOut() {
  ConfirmRequest request;
  request.title = QStringLiteral("Sign out?");
  request.body = QStringLiteral(
      "Nothing on this machine is deleted — every task, page and board stays exactly where it "
      "is, and you can keep using Nolvex without an account.");
  request.cancelLabel = QStringLiteral("Stay");
  request.confirmLabel = QStringLiteral("Sign out");
  // The lambda captures the container instead of this, so signing out can finish even if the
  // section has been destroyed by then.
  Container& container = container_;
  askToConfirm(container, this, request, [&container](bool yes) {
    if (!yes) return;
    std::shared_ptr<AuthGateway> gateway = container.read(authGatewayProvider);
    // The account is cleared only when the gateway reports back. Capturing the gateway in its own
    // callback keeps it alive until then.
    gateway->signOut([&container, gateway] { storeAccount(container, std::nullopt); });
  });
}

void _AccountSection::editName() {
  QPointer<_AccountSection> self(this);
  Container& container = container_;
  askForName(container, this, [self, &container](std::optional<QString> typed) {
    // None means the dialog was closed. An empty string passes on purpose: it removes the display
    // name.
    if (!typed) return;
    std::shared_ptr<AuthGateway> gateway = container.read(authGatewayProvider);
    const QString name = *typed;
    gateway->setDisplayName(name, [self, &container, gateway,
                                   name](std::optional<AuthFailure> failure) {
      if (!self) return;
      if (failure) {
        self->say(message(*failure));
        return;
      }
      // Reads the account again now that the service has replied and changes only the display
      // name, so the other fields keep their latest values.
      if (const std::optional<Account> stored = container.read(accountProvider)) {
        Account renamed = *stored;
        const QString trimmed = name.trimmed();
        // "  Ada " is stored as "Ada", and a name made only of spaces is stored as none.
        renamed.displayName =
            trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
        storeAccount(container, renamed);
      }
      self->say(QStringLiteral("Name changed."));
    });
  });
}

void _AccountSection::changePassword() {
  QPointer<_AccountSection> self(this);
  Container& container = container_;
  askForNewPassword(container, this,
                    [self, &container](std::optional<std::pair<QString, QString>> pair) {
                      if (!pair) return;
                      std::shared_ptr<AuthGateway> gateway = container.read(authGatewayProvider);
                      // Nothing is written on this device afterwards, because the stored account
                      // does not contain the password; the result is only reported.
                      gateway->changePassword(
                          pair->first, pair->second,
                          [self, gateway](std::optional<AuthFailure> failure) {
                            if (!self) return;
                            self->say(failure ? message(*failure)
                                              : QStringLiteral(
                                                    "Password changed. It takes effect the next "
                                                    "time you sign in anywhere else."));
                          });
                    });
}

void _AccountSection::deleteAccount() {
  std::shared_ptr<AuthGateway> gateway = container_.read(authGatewayProvider);
  // Decides whether the dialog asks for the password or for the word. Without a gateway or a live
  // sign-in it asks for the word.
  const bool passwordAccount =
      gateway && signedInAccount(gateway->current()) && gateway->hasPasswordSignIn();
  QPointer<_AccountSection> self(this);
  Container& container = container_;
  askToDeleteAccount(container, this, passwordAccount, [self, &container](
                                                           std::optional<_DeleteAnswer> answer) {
    // Stops before anything has been deleted, both when the dialog was closed and when the section
    // no longer exists.
    if (!answer || !self) return;
    std::shared_ptr<AuthGateway> gateway = container.read(authGatewayProvider);
    // Copied out because the answer is gone by the time the later steps run.
    const bool eraseLocal = answer->eraseLocal;
    // Runs only once the accounts service has deleted the account, so nothing here is lost to
    // a deletion that stopped part-way.
    const AccountDeletion::Step afterDeleted = [&container, gateway,
                                                eraseLocal](std::function<void()> done) {
      // The order is sign out, erase if chosen, clear the stored account, then done. A failed
      // erase is only printed, so the account is still cleared and done is still called.
      gateway->signOut([&container, eraseLocal, done] {
        if (eraseLocal) {
          const Status wiped = container.read(taskRepositoryProvider)
                                   ->imports()
                                   .wipeAllData(*container.read(appFoldersProvider));
          if (!wiped) printDiagnostic(QStringLiteral("could not erase local data"), wiped.error());
        }
        storeAccount(container, std::nullopt);
        done();
      });
    };
    // The step before the deletion has nothing to do here, so it calls done straight away; the
    // local work waits for afterDeleted.
    AccountDeletion::run(
        answer->password.value_or(QString()), container.read(nolvexApiProvider), gateway,
        [](std::function<void()> done) { done(); }, afterDeleted,
        [self, &container, eraseLocal](AccountDeletionResult result) {
          if (!self) return;
          self->say(result.message());
          // After a failure the settings stay open with the message showing, so the user can try
          // again.
          if (!result.succeeded()) return;
          // Erasing may have removed the blocks this cell reports on, so its value is worked out
          // again, but only if the cell is in use.
          if (eraseLocal && container.isAlive(hasAnyBlocksProvider)) {
            container.refresh(hasAnyBlocksProvider);
          }
          container.set(settingsOpenProvider, false);
        });
  });
}

}  // namespace nolvex
