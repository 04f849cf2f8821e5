// The account card: what it shows for each account and gateway, its dialogs and their checks,
// and what each action stores and says.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <optional>

#include "core/cells/Container.h"
#include "state/account/AuthCells.h"
#include "state/repository/BlockExistenceCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/HomeSurfaceCells.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeAuthGateway.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/settings/AccountDialogs.h"
#include "widgets/settings/AccountSection.h"
#include "widgets/settings/CloudBackupToggle.h"
#include "widgets/settings/SettingsPanel.h"

namespace nolvex {
namespace {

using testing::AppFixture;
using testing::drainEvents;
using testing::FakeAuthGateway;
using testing::pumpUntil;

// sendEvent delivers the key before it returns and does not take ownership, so the event can live
// on the stack.
void pressReturn(QWidget* field) {
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(field, &down);
}

const Account kAnn{QStringLiteral("u1"), QStringLiteral("ann@example.org"),
                   QStringLiteral("Ann Lee"), std::nullopt};

// Holds two separate states that the card reads: the account stored in the settings, and whether
// the gateway is signed in. gateway_ has its value before the constructor body runs, which is why
// it can be put into the container there.
class AccountSectionTest : public AppFixture {
 protected:
  AccountSectionTest() {
    container().overrideWith(authGatewayProvider, std::shared_ptr<AuthGateway>(gateway_));
    window_.resize(700, 700);
  }

  // Waits until the account cell shows the stored value, because the cell follows the settings
  // with a delay and a section built too early could still show the old account.
  void store(const std::optional<Account>& account) {
    ASSERT_TRUE(container().read(taskRepositoryProvider)->settings().setAccount(account));
    ASSERT_TRUE(pumpUntil([&] { return container().read(accountProvider) == account; }));
  }
  // Stores the account and signs the gateway in with it.
  void signIn(const Account& account) {
    store(account);
    gateway_->publish(SignedIn{account});
  }

  // The window owns the section. Nothing here removes an earlier one, so a test that shows several
  // has to delete each before the next. section_ turns null by itself when its section is deleted.
  AccountSection& show() {
    section_ = new AccountSection(container(), &window_);
    section_->setGeometry(0, 0, 500, 400);
    window_.show();
    drainEvents();
    return *section_;
  }

  // Drains events first so that a dialog still on its way is there to be found. The search starts
  // at the window because a dialog does not belong to the section and can outlive it.
  template <class Dialog>
  Dialog& dialog() {
    drainEvents();
    auto* found = window_.findChild<Dialog*>();
    EXPECT_NE(found, nullptr);
    return *found;
  }

  // The message on the window's snack bar, empty while nothing has been said.
  QString snack() { return windowSnackBar(container(), &window_).message(); }
  std::optional<Account> stored() { return container().read(accountProvider); }

  std::shared_ptr<FakeAuthGateway> gateway_ = std::make_shared<FakeAuthGateway>();
  QWidget window_;
  QPointer<AccountSection> section_;
};

TEST_F(AccountSectionTest, WithoutAccountsOnlyTheExplanationShows) {
  gateway_->available = false;
  store(std::nullopt);
  AccountSection& section = show();
  EXPECT_EQ(section.texts(),
            QStringList{"Not signed in — accounts are not reachable in this build, so nothing "
                        "here is asking for one. Everything stays on this machine until they "
                        "are."});
  EXPECT_TRUE(section.buttonLabels().isEmpty());
}

TEST_F(AccountSectionTest, ShowsWhatFitsTheAccountAndTheGateway) {
  // The signedIn flag sets the gateway and account sets the storage, so they can disagree: the
  // last case has a stored account but a signed-out gateway, and then signing out is the only
  // action offered. An account without a name starts with its address.
  const struct {
    const char* name;
    std::optional<Account> account;
    bool signedIn;
    bool password;
    QStringList texts;
    QStringList buttons;
  } cases[] = {
      {"nobody stored", std::nullopt, false, false, {}, {"Sign in or create account"}},
      {"password account", kAnn, true, true,
       {"Ann Lee", "ann@example.org", "email and password"},
       {"Change name", "Change password", "Sign out", "Delete account"}},
      {"google account", kAnn, true, false,
       {"Ann Lee", "ann@example.org", "signed in with Google"},
       {"Change name", "Sign out", "Delete account"}},
      {"stored but signed out", Account{"u2", "bo@example.org", {}, {}}, false, true,
       {"bo@example.org", "signed in on this device"}, {"Sign out"}},
  };
  for (const auto& c : cases) {
    store(c.account);
    gateway_->passwordSignIn = c.password;
    // Both branches are turned into AuthState because the two types have no common one of their
    // own. The account is only dereferenced when signedIn is set, and each such case has one.
    gateway_->publish(c.signedIn ? AuthState(SignedIn{*c.account}) : AuthState(SignedOut{}));
    AccountSection& section = show();
    QStringList texts = section.texts();
    if (!c.account) texts.clear();  // the invitation's wording is free; its button is not
    EXPECT_EQ(texts, c.texts) << c.name;
    EXPECT_EQ(section.buttonLabels(), c.buttons) << c.name;
    // The backup switch depends on the stored account alone, so it is there even when the gateway
    // is signed out.
    EXPECT_EQ(section.findChild<CloudBackupToggle*>() != nullptr, c.account.has_value())
        << c.name;
    // Leaves the window empty for the next case; otherwise two sections would stand in it at once.
    delete section_;
  }
}

// The first round cancels and must change nothing; the second confirms. The same section then has
// to bring itself up to date and offer signing in again.
TEST_F(AccountSectionTest, SigningOutAsksThenForgetsTheStoredAccount) {
  signIn(kAnn);
  AccountSection& section = show();
  section.signOut();
  auto& ask = dialog<ConfirmDialog>();
  EXPECT_EQ(ask.titleLabel()->text(), "Sign out?");
  EXPECT_EQ(ask.cancelButton()->text(), "Stay");
  ask.cancelButton()->click();
  drainEvents();
  EXPECT_EQ(stored(), kAnn);

  section.signOut();
  dialog<ConfirmDialog>().confirmButton()->click();
  ASSERT_TRUE(pumpUntil([&] { return !stored(); }));
  EXPECT_TRUE(gateway_->asked.contains("signOut"));
  EXPECT_EQ(section.buttonLabels(), QStringList{"Sign in or create account"});
}

TEST_F(AccountSectionTest, ANameIsStoredTrimmedAndAnEmptyOneFallsBackToTheAddress) {
  signIn(kAnn);
  AccountSection& section = show();
  section.editName();
  auto& named = dialog<NameDialog>();
  // The field starts empty even though the account has a name, so saving it untouched, as the
  // second half does, clears the name.
  EXPECT_TRUE(named.field().text().isEmpty());
  named.field().setText(QStringLiteral("  Ann  "));
  named.saveButton().click();
  ASSERT_TRUE(pumpUntil([&] { return stored() && stored()->displayName == "Ann"; }));
  // The gateway gets the text exactly as typed, blanks included, while the stored name is the
  // trimmed one.
  EXPECT_EQ(gateway_->lastName, "  Ann  ");
  EXPECT_EQ(snack(), "Name changed.");

  section.editName();
  auto& cleared = dialog<NameDialog>();
  // Enter in the field saves as well.
  pressReturn(&cleared.field());
  // An empty name is stored as no name at all rather than as an empty text, and the card then
  // starts with the address.
  ASSERT_TRUE(pumpUntil([&] { return stored() && !stored()->displayName; }));
  drainEvents();
  EXPECT_EQ(section.texts(), (QStringList{"ann@example.org", "email and password"}));
}

TEST_F(AccountSectionTest, AFailedRenameSaysWhyAndKeepsTheName) {
  signIn(kAnn);
  // Makes the gateway refuse the rename. The stored account must then stay equal to the old one in
  // every field.
  gateway_->nameAnswer = AuthFailure::nameTaken;
  show().editName();
  auto& named = dialog<NameDialog>();
  named.field().setText(QStringLiteral("Bo"));
  named.saveButton().click();
  drainEvents();
  EXPECT_EQ(snack(), "That name is taken. Try another.");
  EXPECT_EQ(stored(), kAnn);
}

// The section is deleted while its dialog is still open. Saving must still reach the gateway, but
// the answer comes back to a section that no longer exists, so it has to be dropped without
// touching it or showing a message.
TEST_F(AccountSectionTest, OutcomesAreNotShownOnceTheSectionIsGone) {
  signIn(kAnn);
  show().editName();
  auto& named = dialog<NameDialog>();
  delete section_;
  named.field().setText(QStringLiteral("Bo"));
  named.saveButton().click();
  drainEvents();
  EXPECT_TRUE(gateway_->asked.contains("setDisplayName"));
  EXPECT_TRUE(snack().isEmpty());
}

TEST_F(AccountSectionTest, EscInTheNameFieldLeavesThePanelOpen) {
  signIn(kAnn);
  container().set(settingsOpenProvider, true);
  // The whole panel is built here, not just the section, because the test is about a key press
  // that could travel from the field up to the panel.
  auto* panel = new SettingsPanel(container(), &window_);
  panel->setGeometry(0, 0, 700, 700);
  window_.show();
  drainEvents();
  panel->findChild<AccountSection*>()->editName();
  auto& named = dialog<NameDialog>();
  named.field().setFocus();
  drainEvents();
  // The field must really have the focus, or the test would not show what happens to a key typed
  // there. A key press that a widget ignores goes on to its parents, so the dialog has to use up
  // Esc before the panel can react to it.
  ASSERT_EQ(QApplication::focusWidget(), &named.field());
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&named.field(), &escape);
  drainEvents();
  EXPECT_TRUE(container().read(settingsOpenProvider));
}

// The order is: current password present, new one at least 8 characters, both new ones equal. The
// third row breaks the last two rules and reports only the length. " 1234567" passes because its
// blank makes it 8 characters long. The check needs no window or container, so no fixture is used.
TEST(AccountPasswordChecks, StopAtTheFirstThatFails) {
  const struct {
    const char* current;
    const char* next;
    const char* again;
    std::optional<QString> error;
  } cases[] = {
      {"", "longenough", "longenough", QStringLiteral("Type your current password first.")},
      {"", "short", "other", QStringLiteral("Type your current password first.")},
      {"old", "1234567", "7654321",
       QStringLiteral("Pick a longer password — at least 8 characters.")},
      {"old", "12345678", "12345679", QStringLiteral("The two new passwords don't match.")},
      {"old", "12345678", "12345678", std::nullopt},
      // Nothing is trimmed: blanks count as characters and must match.
      {"old", " 1234567", " 1234567", std::nullopt},
      {"old", "12345678", "12345678 ", QStringLiteral("The two new passwords don't match.")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PasswordDialog::check(c.current, c.next, c.again), c.error)
        << c.current << "/" << c.next << "/" << c.again;
  }
}

TEST_F(AccountSectionTest, ChangingThePasswordShowsTheCheckThenHandsOverThePair) {
  signIn(kAnn);
  show().changePassword();
  auto& change = dialog<PasswordDialog>();
  EXPECT_EQ(change.current().echoMode(), QLineEdit::Password);
  change.next().setText(QStringLiteral("newpass12"));
  change.again().setText(QStringLiteral("newpass12"));
  change.submitButton().click();
  // The failed check shows in the dialog itself, which stays open with its fields kept, so only
  // the missing password has to be typed before the second try. Nothing has gone to the gateway
  // yet.
  EXPECT_EQ(change.errorLine().text(), "Type your current password first.");
  EXPECT_FALSE(gateway_->asked.contains("changePassword"));

  change.current().setText(QStringLiteral("oldpass"));
  pressReturn(&change.again());
  drainEvents();
  // The old password comes first, then the new one.
  EXPECT_EQ(gateway_->lastPasswords, (QStringList{"oldpass", "newpass12"}));
  EXPECT_EQ(snack(),
            "Password changed. It takes effect the next time you sign in anywhere else.");
  EXPECT_EQ(window_.findChild<PasswordDialog*>(), nullptr);
}

// Without a password the user has to type the word delete; case and blanks around it don't matter,
// so "DELETE " counts and "DELET" does not. With a password any text enables the button, even "x",
// since whether it is right is for the gateway to say.
TEST_F(AccountSectionTest, TheDeleteButtonWaitsForTheWordOrThePassword) {
  const struct {
    bool password;
    const char* typed;
    bool ready;
  } cases[] = {
      {false, "delete", true}, {false, "DELETE ", true}, {false, "DELET", false},
      {false, "", false},      {true, "", false},        {true, "x", true},
  };
  for (const auto& c : cases) {
    DeleteAccountDialog asked(container(), c.password);
    EXPECT_TRUE(asked.eraseBox().isChecked());
    EXPECT_EQ(asked.field().echoMode(),
              c.password ? QLineEdit::Password : QLineEdit::Normal);
    asked.field().setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(asked.deleteButton().isEnabled(), c.ready) << c.password << " " << c.typed;
  }
}

TEST_F(AccountSectionTest, ADeletionErasesOnlyAfterTheServiceDeletedThenClosesThePanel) {
  signIn(kAnn);
  // Gives the deletion something local to erase, so that its staying or going can be seen.
  ASSERT_TRUE(container().read(taskRepositoryProvider)->tasks().createUnscheduled("Keep me"));
  // Held so the cell lives on and reports each change.
  auto watching = container().subscribe(hasAnyBlocksProvider, [](const auto&) {});
  // The cell has no value until its first read is done, so false can mean either not loaded yet or
  // no tasks.
  const auto anyTask = [&] {
    const bool* has = container().read(hasAnyBlocksProvider).valueOrNull();
    return has && *has;
  };
  // Waiting for true here proves that the cell has loaded, so a later false really means the tasks
  // are gone.
  ASSERT_TRUE(pumpUntil(anyTask));
  container().set(settingsOpenProvider, true);

  // Refused by the accounts service: nothing local goes and the panel stays.
  gateway_->deleteAnswer = AuthFailure::offline;
  // The eraser box is left checked, so the tasks survive this round only because the accounts
  // service refused and the steps after it never ran.
  show().deleteAccount();
  auto& first = dialog<DeleteAccountDialog>();
  first.field().setText(QStringLiteral("secret12"));
  first.deleteButton().click();
  drainEvents();
  EXPECT_EQ(snack(),
            "Can't reach the server right now. Part of your account is already gone — try again "
            "to finish deleting it.");
  EXPECT_TRUE(container().read(settingsOpenProvider));
  EXPECT_EQ(stored(), kAnn);
  EXPECT_TRUE(anyTask());

  // An empty answer lets the next deletion succeed, and clearing the log keeps the first round's
  // calls out of the list checked below.
  gateway_->deleteAnswer.reset();
  gateway_->asked.clear();
  section_->deleteAccount();
  auto& second = dialog<DeleteAccountDialog>();
  second.field().setText(QStringLiteral("secret12"));
  second.deleteButton().click();
  // The account and the tasks reach their cells separately, so both are waited for together.
  ASSERT_TRUE(pumpUntil([&] { return !stored() && !anyTask(); }));
  // Signing out comes only after the account is deleted, and the password is used once, for
  // confirming the identity.
  EXPECT_EQ(gateway_->asked, (QStringList{"confirmIdentity", "deleteAccount", "signOut"}));
  EXPECT_EQ(gateway_->lastPasswords, QStringList{"secret12"});
  EXPECT_EQ(snack(), "Your account is deleted.");
  EXPECT_FALSE(container().read(settingsOpenProvider));
}

}  // namespace
}  // namespace nolvex
