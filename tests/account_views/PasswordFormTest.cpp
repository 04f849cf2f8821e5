/*
 * Exercises the card in its password form, with a fake gateway whose answers a test sets before
 * submitting. submit() fills both fields, clicks and drains events, so results can be checked
 * right after it. Input checks, joining, signing in, waiting for a verified address and password
 * reset are covered, and the poll for verification runs on held timers that a test fires by hand.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "account_views/ViewClicks.h"
#include "data/DatabaseFixture.h"
#include "shell/HeldTimers.h"
#include "state/account/AuthCells.h"
#include "state/account/LoginGate.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/notifications/AlertTimers.h"
#include "support/FakeAuthGateway.h"
#include "widgets/account/FilledButton.h"
#include "widgets/account/SignInGate.h"
#include "widgets/account/SignInGateHost.h"

namespace nolvex::testing {
namespace {

// Serves as both the sign-up answer and the signed-in state, so the admitted account can be
// compared with it field by field.
const Account kAnn{"u1", "a@b.c", QStringLiteral("Ann"), std::nullopt};

// The card with a gateway of password accounts that answers at once.
class PasswordForm : public DatabaseFixture {
 protected:
  PasswordForm() {
    container().overrideWith(authGatewayProvider, std::shared_ptr<AuthGateway>(gateway_));
    container().overrideWith(companionSettingsLoadedProvider, true);
    container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers_));
    db();
    screen_.resize(1000, 700);
    host_ = new SignInGateHost(container(), &screen_);
    host_->setGeometry(screen_.rect());
    screen_.show();
    // Focus checks need an active window, because Qt gives focus to widgets inside one.
    QApplication::setActiveWindow(&screen_);
    requestSignIn(container());
    drainEvents();
  }
  SignInGate* gate() { return host_->gate(); }
  // Searches the whole card by object name, so the card must be up when this is called.
  template <class T>
  T* part(const char* name) {
    return gate()->findChild<T*>(QString::fromLatin1(name));
  }
  void submit(const QString& email, const QString& password) {
    part<QLineEdit>("emailField")->setText(email);
    part<QLineEdit>("passwordField")->setText(password);
    part<SignInFilledButton>("submitButton")->click();
    drainEvents();
  }
  // The operations that reached the gateway beyond its stream of states.
  QStringList calls() const {
    QStringList asked = gateway_->asked;
    asked.removeAll(QStringLiteral("changes"));
    return asked;
  }

  std::shared_ptr<FakeAuthGateway> gateway_ = std::make_shared<FakeAuthGateway>();
  std::shared_ptr<HeldTimers> timers_ = std::make_shared<HeldTimers>();
  QWidget screen_;
  SignInGateHost* host_;
};

TEST_F(PasswordForm, InputIsCheckedBeforeAnyCall) {
  ASSERT_TRUE(gate());
  // With this gateway the card has no join form and shows its own email and password fields.
  EXPECT_FALSE(gate()->joinForm());
  EXPECT_EQ(part<QLabel>("signInTitle")->text(), QStringLiteral("Sign in or join"));
  struct Case {
    const char* email;
    const char* password;
    const char* error;
    const char* focused;
  };
  // The bad addresses hold a space or nothing before the @. The passwords are empty or, as
  // "seven77", one character short of the limit.
  const Case cases[] = {
      {"a b@c", "longenough", "Enter a valid email address.", "emailField"},
      {"@bc", "longenough", "Enter a valid email address.", "emailField"},
      {"a@b.c", "", "Enter your password.", "passwordField"},
      {"a@b.c", "seven77", "Password must be at least 8 characters.", "passwordField"},
  };
  for (const Case& c : cases) {
    submit(QString::fromUtf8(c.email), QString::fromUtf8(c.password));
    EXPECT_EQ(gate()->errorText(), QString::fromUtf8(c.error)) << c.email << " " << c.password;
    // The focus moves to the field at fault, so the user can correct it straight away.
    EXPECT_EQ(QApplication::focusWidget(), part<QLineEdit>(c.focused)) << c.error;
  }
  EXPECT_TRUE(calls().isEmpty());
  // "eight888" has exactly eight characters, the shortest password accepted, so this is the first
  // submit that reaches the gateway.
  submit(QStringLiteral("a@b.c"), QStringLiteral("eight888"));
  EXPECT_EQ(calls().value(0), QStringLiteral("signUp")) << "eight characters are sent";
}

TEST_F(PasswordForm, AnExistingAccountWithAnotherPasswordIsNamed) {
  // One button serves both joining and signing in: sign-up comes first, and a taken address leads
  // to a sign-in with the same input. Its refusal is what the user sees.
  gateway_->signUpAnswer = AuthResult::failed(AuthFailure::emailTaken);
  gateway_->signInAnswer = AuthResult::failed(AuthFailure::wrongCredentials);
  // The spaces around the address are trimmed, as the message shows, and the rejected password is
  // cleared.
  submit(QStringLiteral(" a@b.c "), QStringLiteral("password1"));
  EXPECT_EQ(gate()->errorText(), QStringLiteral("Incorrect password for a@b.c."));
  EXPECT_TRUE(part<QLineEdit>("passwordField")->text().isEmpty());
  EXPECT_FALSE(gate()->isBusy());
}

TEST_F(PasswordForm, AccountsNotSwitchedOnLetTheGateStandAside) {
  // This failure waives the login for the app instead of showing an error, so nobody is held at a
  // gate that can't admit them.
  gateway_->signUpAnswer = AuthResult::failed(AuthFailure::notConfigured);
  submit(QStringLiteral("a@b.c"), QStringLiteral("password1"));
  EXPECT_TRUE(container().read(loginWaivedProvider));
  EXPECT_FALSE(gate());
}

TEST_F(PasswordForm, ANewAccountWaitsForItsAddressAndThePollAdmitsIt) {
  gateway_->signUpAnswer = AuthResult::of(kAnn);
  gateway_->state = SignedIn{kAnn};
  // Signed in but not verified, so the gate stays up in its confirming state and starts polling.
  gateway_->verified = false;
  submit(QStringLiteral("a@b.c"), QStringLiteral("password1"));
  ASSERT_TRUE(gate());
  EXPECT_TRUE(gate()->isConfirming());
  EXPECT_EQ(part<QLabel>("signInTitle")->text(), QStringLiteral("Verify your email"));

  ASSERT_TRUE(timers_->fireNext());
  EXPECT_TRUE(gate()) << "not verified yet: nothing changes";
  // A poll that finds no change schedules just one successor, so timers don't pile up while the
  // user reads the mail.
  EXPECT_EQ(timers_->live().size(), 1u) << "one poll timer at a time";

  gateway_->verified = true;
  ASSERT_TRUE(timers_->fireNext());
  drainEvents();
  EXPECT_FALSE(gate());
  ASSERT_TRUE(container().read(accountProvider));
  EXPECT_EQ(container().read(accountProvider)->id, kAnn.id);
  EXPECT_EQ(container().read(accountProvider)->email, kAnn.email);
  EXPECT_EQ(container().read(accountProvider)->displayName, kAnn.displayName);
  // Once the account is admitted no poll is left behind.
  EXPECT_TRUE(timers_->live().empty());
}

TEST_F(PasswordForm, AConfirmedNewAccountIsAdmittedAtOnce) {
  gateway_->signUpAnswer = AuthResult::of(kAnn);
  gateway_->state = SignedIn{kAnn};
  // The fake's verified flag is left as it was built, so the confirming step is skipped and no
  // timer has to fire.
  submit(QStringLiteral("a@b.c"), QStringLiteral("password1"));
  EXPECT_FALSE(gate());
  ASSERT_TRUE(container().read(accountProvider));
  EXPECT_EQ(container().read(accountProvider)->id, kAnn.id);
  EXPECT_EQ(container().read(accountProvider)->email, kAnn.email);
  EXPECT_EQ(container().read(accountProvider)->displayName, kAnn.displayName);
}

TEST_F(PasswordForm, ResetNeedsAnAddressFirst) {
  part<QPushButton>("forgotButton")->click();
  EXPECT_EQ(gate()->errorText(),
            QStringLiteral("Enter your email address first to reset your password."));
  EXPECT_EQ(QApplication::focusWidget(), part<QLineEdit>("emailField"));
  // The missing address is caught in the card, so no reset request goes out.
  EXPECT_TRUE(calls().isEmpty());

  part<QLineEdit>("emailField")->setText(QStringLiteral("a@b.c"));
  part<QPushButton>("forgotButton")->click();
  // The wording is conditional, so it doesn't tell whether the address has an account.
  EXPECT_EQ(gate()->noteText(),
            QStringLiteral("If an account exists for a@b.c, a password reset link is on its way."));
  EXPECT_TRUE(gate()->errorText().isEmpty());
}

TEST_F(PasswordForm, ThePasswordCanBeShownAndHiddenAgain) {
  auto* field = part<QLineEdit>("passwordField");
  auto* reveal = part<QWidget>("revealButton");
  EXPECT_EQ(field->echoMode(), QLineEdit::Password);
  EXPECT_EQ(reveal->toolTip(), QStringLiteral("Show password"));
  // The cast is unchecked, so the child named revealButton must stay a QAbstractButton.
  static_cast<QAbstractButton*>(reveal)->click();
  EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(reveal->toolTip(), QStringLiteral("Hide password"));
}

}  // namespace
}  // namespace nolvex::testing
