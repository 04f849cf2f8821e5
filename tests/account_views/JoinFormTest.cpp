#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>

#include "account_views/ViewClicks.h"
#include "accounts/FakeKeyring.h"
#include "data/DatabaseFixture.h"
#include "platform/LinkLauncher.h"
#include "platform/QtHttpClient.h"
#include "shell/HeldTimers.h"
#include "state/account/AuthCells.h"
#include "state/account/LoginGate.h"
#include "state/account/SharedAccountGateway.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/notifications/AlertTimers.h"
#include "support/EventLoopWait.h"
#include "support/RawHttpClient.h"
#include "support/RecordingOpenCommand.h"
#include "support/StandInAccountsService.h"
#include "widgets/account/FilledButton.h"
#include "widgets/account/JoinForm.h"
#include "widgets/account/SignInGate.h"
#include "widgets/account/SignInGateHost.h"

namespace nolvex::testing {
namespace {

using Service = StandInAccountsService;

class RecordingLauncher final : public LinkLauncher {
 public:
  bool isAvailable() const override { return true; }
  // Reports success without opening anything, so a test can read the address from urls.
  bool openUrl(const QUrl& url) override {
    urls.append(url);
    return true;
  }
  bool openFile(const QString&) override { return false; }
  QList<QUrl> urls;
};

// The sign-in card over a stand-in home screen, with the live accounts gateway talking to the
// stand-in accounts service, timers fired by hand and a browser played by the test.
class JoinFlow : public DatabaseFixture {
 protected:
  JoinFlow() {
    SharedAccountGateway::Setup setup;
    // The service is a member, so it is already constructed here and its base address can be used.
    setup.accountsBase = service_.base();
    setup.project = QString::fromLatin1(Service::kProject);
    setup.webBase = QUrl(QStringLiteral("https://web.nolvex.test/"));
    setup.sessionFolder = supportFolder();
    setup.http = std::make_shared<QtHttpClient>();
    setup.keyring = std::make_shared<FakeKeyring>();
    setup.clock = container().read(clockProvider);
    // The test keeps a share of the opener, to read the addresses it was given and to make it
    // fail.
    setup.opener = opener_;
    gateway_ = std::make_shared<SharedAccountGateway>(setup);
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(LinkLauncher::kChannel), launcher_);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
    container().overrideWith(authGatewayProvider, std::shared_ptr<AuthGateway>(gateway_));
    container().overrideWith(companionSettingsLoadedProvider, true);
    container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers_));
    db();
    screen_.resize(1360, 860);
    host_ = new SignInGateHost(container(), &screen_);
    host_->setGeometry(screen_.rect());
    screen_.show();
    // Qt gives keyboard focus to widgets of the active window, and the tests check hasFocus().
    QApplication::setActiveWindow(&screen_);
    // The card appears once a sign-in is asked for; draining events then lets the host build it
    // before a test begins.
    requestSignIn(container());
    drainEvents();
  }

  SignInGate* gate() { return host_->gate(); }
  // Null when the card is down, which happens after a sign-in or a close, so waits that may end
  // that way check it first.
  JoinForm* form() { return gate() ? gate()->joinForm() : nullptr; }
  // Looks a child up by object name and type. It goes through form() without a check, so call it
  // only while the card is up.
  template <class T>
  T* part(const char* name) {
    return form()->findChild<T*>(QString::fromLatin1(name));
  }
  QLineEdit* email() { return part<QLineEdit>("emailField"); }
  QLineEdit* code() { return part<QLineEdit>("codeField"); }
  QPushButton* resend() { return part<QPushButton>("resendButton"); }
  // Returns right after the click. The answer arrives through the event loop, so callers pump
  // before they look for the next step.
  void sendCodeTo(const QString& address) {
    email()->setText(address);
    part<SignInFilledButton>("joinButton")->click();
  }
  // Sends a code to a@b.c and waits for the code step.
  void reachCodeStep() {
    service_.answer(Service::kEmailStart, 200, Json::object());
    sendCodeTo(QStringLiteral("a@b.c"));
    // The request crosses a real socket, hence the wait on a condition with a generous limit in
    // place of a single drain.
    ASSERT_TRUE(pumpUntil([&] { return form()->onCodeStep(); }, 30000));
  }
  // A failed query and a NULL column both give nullopt, so a test sees a value only when an
  // account was stored.
  std::optional<QString> storedAccountJson() {
    const auto value = db().selectValue(QStringLiteral("SELECT account_json FROM app_stats"), {});
    if (!value.ok() || value->isNull()) return std::nullopt;
    return value->toText();
  }

  Service service_;
  std::shared_ptr<RecordingOpenCommand> opener_ = std::make_shared<RecordingOpenCommand>();
  std::shared_ptr<RecordingLauncher> launcher_ = std::make_shared<RecordingLauncher>();
  std::shared_ptr<HeldTimers> timers_ = std::make_shared<HeldTimers>();
  std::shared_ptr<SharedAccountGateway> gateway_;
  QWidget screen_;
  SignInGateHost* host_;
};

TEST_F(JoinFlow, TheScrimDimsAWhiteScreenAndTheCardIsCentred) {
  // A known white behind the scrim makes the blended colour predictable: 0x61 is 97 of 255, so
  // about 38% of the white shows through.
  QPalette white = screen_.palette();
  white.setColor(QPalette::Window, Qt::white);
  screen_.setPalette(white);
  screen_.setAutoFillBackground(true);
  const QImage picture = screen_.grab().toImage();
  const QColor scrim = picture.pixelColor(10, 10);
  EXPECT_NEAR(scrim.red(), 0x61, 2);
  EXPECT_NEAR(scrim.green(), 0x61, 2);
  EXPECT_NEAR(scrim.blue(), 0x61, 2);
  const QRect card(gate()->card()->mapTo(&screen_, QPoint(0, 0)), gate()->card()->size());
  EXPECT_EQ(card.width(), 400);
  // Half of 1360 is 680 and half of 860 is 430. QRect::center() rounds down for even sizes, a card
  // from 480 to 879 giving 679, hence the tolerance of 1.
  EXPECT_NEAR(card.center().x(), 680, 1);
  EXPECT_NEAR(card.center().y(), 430, 1);
}

TEST_F(JoinFlow, AnAddressThatDoesNotLookLikeOneIsRefusedBeforeAnyRequest) {
  ASSERT_TRUE(form());
  sendCodeTo(QStringLiteral("ab"));
  EXPECT_EQ(form()->errorText(), QStringLiteral("That doesn't look like an email address."));
  EXPECT_FALSE(form()->onCodeStep());
  // Drained before counting, so that a request queued by the click would have a chance to show up.
  drainEvents();
  EXPECT_EQ(service_.total(), 0);
}

TEST_F(JoinFlow, ASentCodeOpensTheCodeStepWithItsCountdown) {
  reachCodeStep();
  EXPECT_EQ(part<QLabel>("codeText")->text(),
            QStringLiteral("Enter the six-digit code we sent to a@b.c. Not there? Check your "
                           "spam folder."));
  EXPECT_TRUE(form()->errorText().isEmpty());
  EXPECT_EQ(resend()->text(), QStringLiteral("Send again in 60"));
  EXPECT_FALSE(resend()->isEnabled());
  EXPECT_TRUE(code()->hasFocus());

  ASSERT_TRUE(timers_->fireNext());
  EXPECT_EQ(resend()->text(), QStringLiteral("Send again in 59"));
  EXPECT_FALSE(resend()->isEnabled());
  // One tick has already taken 60 to 59, so 59 more bring the count to 0, where the button comes
  // back.
  for (int i = 0; i < 59; ++i) ASSERT_TRUE(timers_->fireNext());
  EXPECT_EQ(resend()->text(), QStringLiteral("Send again"));
  EXPECT_TRUE(resend()->isEnabled());
  EXPECT_TRUE(timers_->live().empty()) << "the countdown stops at 0";

  // Going back keeps the typed address, so a small typo can be corrected without starting over.
  part<QPushButton>("otherEmailButton")->click();
  EXPECT_FALSE(form()->onCodeStep());
  EXPECT_EQ(email()->text(), QStringLiteral("a@b.c"));
  reachCodeStep();
  EXPECT_EQ(resend()->text(), QStringLiteral("Send again in 60")) << "sending again restarts";
}

TEST_F(JoinFlow, ACodeJustSentStillOpensTheCodeStepWithItsNotice) {
  // A code is already on its way in this case, so the refusal still leads to the code step, with
  // the notice shown as error text.
  service_.refuseNext(Service::kEmailStart, 429, QStringLiteral("just_sent"));
  sendCodeTo(QStringLiteral("a@b.c"));
  ASSERT_TRUE(pumpUntil([&] { return form()->onCodeStep(); }, 30000));
  EXPECT_EQ(form()->errorText(),
            QStringLiteral("A code was just sent. Check your inbox and spam, or wait a minute."));
  EXPECT_EQ(resend()->text(), QStringLiteral("Send again in 60"));
}

TEST_F(JoinFlow, TheSixthDigitChecksTheCodeAndTheRightOneSignsIn) {
  reachCodeStep();
  service_.refuseNext(Service::kEmailVerify, 400, QStringLiteral("wrong_code"));
  // The letter is dropped, which leaves six digits, and the sixth digit submits the code without a
  // button. That is why the form is busy on the next check.
  code()->setText(QStringLiteral("12a3456"));
  EXPECT_EQ(code()->text(), QStringLiteral("123456"));
  EXPECT_TRUE(form()->isBusy());
  ASSERT_TRUE(pumpUntil([&] { return !form()->isBusy(); }, 30000));
  EXPECT_EQ(Service::bodyOf(service_.requestsTo(Service::kEmailVerify).value(0))["code"],
            "123456");
  EXPECT_EQ(form()->errorText(), QStringLiteral("That code isn't right. Check it and try again."));
  // A wrong code empties the field and keeps the focus there, so the next attempt can be typed at
  // once.
  EXPECT_TRUE(code()->text().isEmpty());
  EXPECT_TRUE(code()->hasFocus());

  service_.answerNext(Service::kEmailVerify, 200,
                      Service::grant("u1", "a@b.c", "Ann", "r1", "x1"));
  code()->setText(QStringLiteral("654321"));
  // Success takes the whole card down, so the wait looks at gate(); form() is null by then.
  ASSERT_TRUE(pumpUntil([&] { return !gate(); }, 30000));
  drainEvents();
  const auto stored = storedAccountJson();
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->contains(QStringLiteral("a@b.c")));
  EXPECT_EQ(container().read(loginRequirementProvider), LoginRequirement::satisfied);
  EXPECT_FALSE(container().read(signInRequestedProvider));
}

TEST_F(JoinFlow, TheScrimClosesTheCardButNotWhileACallIsUnderWay) {
  // With the answer held back, the form stays busy for the checks that follow.
  service_.stall(Service::kEmailStart);
  sendCodeTo(QStringLiteral("a@b.c"));
  ASSERT_TRUE(form()->isBusy());
  // The centred card spans 480 to 880 across, so (10, 10) lies on the scrim.
  clickAt(&screen_, QPoint(10, 10));
  EXPECT_TRUE(gate()) << "busy: the scrim does nothing";
  EXPECT_FALSE(gate()->findChild<QWidget*>(QStringLiteral("closeButton"))->isEnabled());
  drainEvents();
}

TEST_F(JoinFlow, ATapOnTheScrimClosesLikeTheCloseButton) {
  clickAt(&screen_, QPoint(10, 10));
  drainEvents();
  EXPECT_FALSE(gate());
  EXPECT_FALSE(container().read(signInRequestedProvider));
  // Closing cleared the request, so the card must be asked for again before the second half of the
  // test.
  requestSignIn(container());
  drainEvents();
  ASSERT_TRUE(gate());
  const QRect card = gate()->card()->geometry();
  // A point 4 pixels below the card's top edge. Qt offers a mouse press that a widget ignores to
  // its parent, so a card that let it through could close itself.
  clickAt(&screen_, gate()->card()->mapTo(&screen_, QPoint(card.width() / 2, 4)));
  EXPECT_TRUE(gate()) << "a click on the card itself keeps it";
}

// The browser sign-in as the test plays the browser: it reads the address the "open" command got
// and answers the loopback return itself.
class BrowserFlow : public JoinFlow {
 protected:
  void startGoogle() {
    part<QPushButton>("googleButton")->click();
  }
  // Returns void because the ASSERT_ macros leave the function with a plain return. The query is
  // the outcome part alone, such as "code=c0de"; the state is added here.
  void returnFromBrowser(const QByteArray& query) {
    // The port and the state belong to one attempt, so they are read from the address opened last.
    const QUrlQuery page(opener_->opened.last());
    const auto port = page.queryItemValue("port").toUShort();
    RawHttpClient browser(port);
    ASSERT_TRUE(browser.connected());
    ASSERT_TRUE(browser.send("GET /?" + query +
                             "&state=" + page.queryItemValue("state").toLatin1() +
                             " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                             "\r\n\r\n"));
    // A refused sign-in returns to the first step, while a successful one removes the form, so a
    // null form ends the wait too.
    ASSERT_TRUE(pumpUntil([&] { return !form() || !form()->onBrowserStep(); }, 30000));
  }
};

TEST_F(BrowserFlow, WaitingCancellingReopeningAndFailures) {
  startGoogle();
  ASSERT_TRUE(form()->onBrowserStep());
  EXPECT_EQ(part<QLabel>("browserText")->text(),
            QStringLiteral("Finish signing in in your browser, then come back here."));
  ASSERT_EQ(opener_->opened.size(), 1);
  part<QPushButton>("reopenButton")->click();
  ASSERT_EQ(opener_->opened.size(), 2);
  // Reopening repeats the same address, so the attempt already waiting can still be finished from
  // either page.
  EXPECT_EQ(opener_->opened[1], opener_->opened[0]);

  part<QPushButton>("cancelBrowserButton")->click();
  // Cancelling is the user's choice, so it leads back to the first step without an error text.
  ASSERT_TRUE(pumpUntil([&] { return !form()->onBrowserStep(); }));
  EXPECT_FALSE(form()->onCodeStep());
  EXPECT_TRUE(form()->errorText().isEmpty());
  EXPECT_FALSE(form()->isBusy());

  startGoogle();
  returnFromBrowser("error=access_denied");
  EXPECT_EQ(form()->errorText(), QStringLiteral("Google sign-in didn't finish. Try again."));

  // From here the open command reports failure, so the form leaves the browser step by itself,
  // with no return to wait for.
  opener_->starts = false;
  startGoogle();
  ASSERT_TRUE(pumpUntil([&] { return !form()->onBrowserStep(); }));
  EXPECT_EQ(form()->errorText(),
            QStringLiteral("Couldn't reach your browser or the sign-in service. Try again."));
}

TEST_F(BrowserFlow, AReturnedSignInIsStoredAndTakesTheCardDown) {
  // The exchange answer is set up first, since the loopback return makes the gateway ask for it.
  service_.answer(Service::kExchange, 200, Service::grant("u1", "a@b.c", "Ann", "r1", "x1"));
  startGoogle();
  returnFromBrowser("code=c0de");
  ASSERT_TRUE(pumpUntil([&] { return !gate(); }, 30000));
  drainEvents();
  EXPECT_TRUE(storedAccountJson());
}

TEST_F(BrowserFlow, PrivacyGoesToTheLinkLauncherNotTheOpenCommand) {
  part<QPushButton>("privacyButton")->click();
  ASSERT_EQ(launcher_->urls.size(), 1);
  // Trailing slashes are cut, so the expected address has exactly one slash before "privacy".
  QString base = service_.base().toString();
  while (base.endsWith(u'/')) base.chop(1);
  EXPECT_EQ(launcher_->urls[0].toString(), base + QStringLiteral("/privacy"));
  EXPECT_TRUE(opener_->opened.isEmpty());
}

}  // namespace
}  // namespace nolvex::testing
