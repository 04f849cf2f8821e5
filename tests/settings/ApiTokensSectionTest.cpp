// The API tokens section: what it shows for each client and sign-in, loading, making, copying and
// revoking tokens, and the texts it builds.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/cells/Container.h"
#include "models/webapi/ApiTokenTexts.h"
#include "state/account/AuthCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/webapi/NolvexApi.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/RecordingClipboard.h"
#include "widgets/common/BusySpinner.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/common/ModalLayer.h"
#include "widgets/settings/ApiTokenDialogs.h"
#include "widgets/settings/ApiTokensSection.h"
#include "widgets/settings/IntegrationsSection.h"

namespace nolvex {
namespace {

using testing::AppFixture;
using testing::drainEvents;
using testing::pumpUntil;

// HeldApi hands this out as its base address, so the section builds its request texts from it. The
// same host is spelled out in kCarry and in the expected curl text, and all three have to change
// together.
constexpr const char* kTestApiBase = "https://api.nolvex.test";

const QString kIntro = QStringLiteral(
    "A token lets Zapier, iOS Shortcuts, a script or anything else that can send a web request "
    "put a task in your tray. It arrives the next time Nolvex is open. A task that names a time "
    "goes straight on the timeline.");
const QString kCarry = QStringLiteral(
    "POST https://api.nolvex.test/v1/tasks with a JSON body: \"title\" (required), \"notes\", "
    "\"start\" (ISO 8601, e.g. 2026-09-22T09:00:00+05:45), \"minutes\" (1 to 1440) and \"tags\" "
    "(a list). GET /v1/me checks a token works. Sixty requests a minute per token.");
// The sentence that stands under "YOUR TOKENS" in place of rows when the load is answered with
// nullopt.
const QString kLoadFailed =
    QStringLiteral("Couldn't reach Nolvex's server. Check you're signed in and online.");

// A web API whose answers the test gives when it chooses, noting every call.
class HeldApi final : public AbsentApi {
 public:
  bool live = true;
  // One entry per call, in call order, with the argument after a colon, such as "revokeToken:k2".
  // Comparing the whole list with {"tokens"} therefore also proves that nothing was created or
  // revoked.
  QStringList asked;
  // The three held callbacks stay empty until the section makes the matching call, and a later
  // call of the same kind replaces the earlier callback. A test must trigger the call before it
  // answers.
  Reply<QList<ApiToken>> tokensReply;
  Reply<MintedToken> createReply;
  Done revokeReply;

  bool isLive() const override { return live; }
  QString baseAddress() const override { return QString::fromLatin1(kTestApiBase); }
  QString tokenPrefix() const override { return QStringLiteral("nv_"); }
  // Keeps the callback without running it, so the section stays in its waiting state until the
  // test answers. That is what lets the tests look at the loading and busy states.
  void tokens(Reply<QList<ApiToken>> reply) override {
    asked << QStringLiteral("tokens");
    tokensReply = std::move(reply);
  }
  // The label is noted as the section passes it on, so any tidying done before the call shows in
  // the log.
  void createToken(const QString& label, Reply<MintedToken> reply) override {
    asked << QStringLiteral("createToken:") + label;
    createReply = std::move(reply);
  }
  void revokeToken(const QString& id, Done done) override {
    asked << QStringLiteral("revokeToken:") + id;
    revokeReply = std::move(done);
  }
};

// Leaving out the last use gives a token whose row reads "Not used yet".
ApiToken tokenOf(const QString& id, const QString& label,
                 std::optional<QDateTime> used = std::nullopt) {
  return ApiToken{id, label, used};
}

// Holds a window, the section inside it and the held API. A test usually goes through showLoaded,
// then makeWith or answerRevoke, then answers the stored callback and drains events before looking
// at the result.
class ApiTokensSectionTest : public AppFixture {
 protected:
  // The override is in place before show() builds a section, so the section finds the held API
  // from its first read. Member initialisers run before this body, which is why api_ already
  // exists here.
  ApiTokensSectionTest() {
    container().overrideWith(nolvexApiProvider, std::shared_ptr<NolvexApi>(api_));
    window_.resize(600, 900);
  }
  // Signs in by storing an account, or signs out by storing none, the way the app's own state
  // learns of it. The ASSERT lines leave only this helper when they fail, not the calling test.
  void signIn(bool in = true) {
    const std::optional<Account> account =
        in ? std::optional(Account{"u1", "ann@example.org", "Ann", std::nullopt}) : std::nullopt;
    ASSERT_TRUE(container().read(taskRepositoryProvider)->settings().setAccount(account));
    // The provider follows the stored account through the event loop, so a section built before
    // this wait could still see the previous sign-in.
    ASSERT_TRUE(pumpUntil([&] { return container().read(accountProvider) == account; }));
  }
  // The window is the section's parent and deletes it, and section_ only watches it. Call signIn
  // first where the sign-in matters, because the list is loaded only if someone is signed in when
  // the section is shown.
  ApiTokensSection& show() {
    section_ = new ApiTokensSection(container(), &window_);
    section_->setGeometry(0, 0, 560, 860);
    window_.show();
    drainEvents();
    return *section_;
  }
  // Shows the section signed in and answers its load.
  ApiTokensSection& showLoaded(std::optional<QList<ApiToken>> tokens) {
    signIn();
    ApiTokensSection& section = show();
    // A function that returns a reference can't use ASSERT, so the missing callback is reported
    // here and the next line guards the call.
    EXPECT_TRUE(api_->tokensReply);
    if (api_->tokensReply) api_->tokensReply(std::move(tokens));
    drainEvents();
    return section;
  }
  // Draining first lets a dialog that was just opened or closed settle, so a null result means
  // that none is open now.
  template <class Dialog>
  Dialog* dialog() {
    drainEvents();
    return window_.findChild<Dialog*>();
  }
  // Opens the new-token dialog and answers it with the label, or closes it with none.
  void makeWith(const std::optional<QString>& label) {
    section_->button("New token")->click();
    auto* asking = dialog<NewTokenDialog>();
    ASSERT_NE(asking, nullptr);
    if (!label) {
      asking->cancelButton().click();
    } else {
      asking->field().setText(*label);
      asking->makeButton().click();
    }
    drainEvents();
  }
  // The row is a position among the Revoke buttons, which run in the order of the list. After a
  // token is made or revoked the same number can mean another token.
  void answerRevoke(int row, bool yes) {
    section_->revokeButtons().at(row)->click();
    auto* asking = dialog<ConfirmDialog>();
    ASSERT_NE(asking, nullptr);
    (yes ? asking->confirmButton() : asking->cancelButton())->click();
    drainEvents();
  }
  // Reads the view's state rather than the painted rows. The result is empty both when no list was
  // loaded and when the list is empty, so tests that care about the difference look at the texts.
  QStringList rowLabels() {
    QStringList labels;
    if (section_->view().tokens) {
      for (const ApiToken& token : *section_->view().tokens) labels << token.label;
    }
    return labels;
  }
  bool boxShown() { return section_->findChild<QWidget*>("freshTokenBox") != nullptr; }

  // Shared with the container, so the test can still log and answer calls on the very object the
  // section uses.
  std::shared_ptr<HeldApi> api_ = std::make_shared<HeldApi>();
  QWidget window_;
  QPointer<ApiTokensSection> section_;
};

// Being signed in makes no difference without the live client: the same sentence shows, there are
// no buttons and the API is never asked.
TEST_F(ApiTokensSectionTest, WithoutTheLiveClientOnlyTheServerSentenceShows) {
  api_->live = false;
  for (const bool in : {false, true}) {
    signIn(in);
    ApiTokensSection& section = show();
    EXPECT_EQ(section.texts(),
              QStringList{"API tokens need Nolvex's server, which this build could not reach."})
        << in;
    EXPECT_TRUE(section.buttonLabels().isEmpty()) << in;
    // The next round builds another section in the same window, so this one is removed first. The
    // QPointer becomes null by itself.
    delete section_;
  }
  EXPECT_TRUE(api_->asked.isEmpty());
}

// The card is never shown here, so the sentence has to be there as soon as the card is built.
TEST_F(ApiTokensSectionTest, TheIntegrationsCardHoldsTheSection) {
  api_->live = false;
  IntegrationsSection integrations(container());
  EXPECT_EQ(integrations.tokens().texts(),
            QStringList{"API tokens need Nolvex's server, which this build could not reach."});
}

TEST_F(ApiTokensSectionTest, SignedOutItAsksToSignInAndLoadsNothing) {
  signIn(false);
  ApiTokensSection& section = show();
  EXPECT_EQ(section.texts(),
            (QStringList{"PERSONAL API & WEBHOOKS",
                         "Sign in above to create personal API tokens for Zapier, Shortcuts, "
                         "scripts, or external automations."}));
  EXPECT_TRUE(section.buttonLabels().isEmpty());
  EXPECT_TRUE(api_->asked.isEmpty());
  // Signing in later shows the tokens part, but the list is not loaded while the view stays.
  signIn();
  drainEvents();
  // Neither rows nor "None yet." appear between "YOUR TOKENS" and the last heading: a list that
  // was never loaded is kept apart from one that is empty.
  EXPECT_EQ(section.texts(),
            (QStringList{"SEND TASKS IN FROM ANYWHERE", kIntro, "YOUR TOKENS",
                         "WHAT A TASK CAN CARRY", kCarry}));
  EXPECT_TRUE(section.button("New token")->isEnabled());
  EXPECT_TRUE(api_->asked.isEmpty());
}

TEST_F(ApiTokensSectionTest, SignedInItListsTheTokensBetweenTheFixedTexts) {
  const QDateTime now = clock().now();
  // 49 hours hold two whole days, hence "2 days ago". The time is taken from the fixture's clock
  // so that the text does not depend on when the test runs.
  ApiTokensSection& section = showLoaded(QList<ApiToken>{
      tokenOf("k1", "Zapier", now.addSecs(-49 * 3600)), tokenOf("k2", "My script")});
  EXPECT_EQ(section.texts(),
            (QStringList{"SEND TASKS IN FROM ANYWHERE", kIntro, "YOUR TOKENS", "Zapier",
                         "Last used 2 days ago", "My script", "Not used yet",
                         "WHAT A TASK CAN CARRY", kCarry}));
  EXPECT_EQ(section.buttonLabels(), (QStringList{"New token", "Revoke", "Revoke"}));
  EXPECT_EQ(section.findChildren<QLabel*>("tokenKeyIcon").size(), 2);
}

TEST_F(ApiTokensSectionTest, AnEmptyListSaysSo) {
  ApiTokensSection& section = showLoaded(QList<ApiToken>{});
  EXPECT_TRUE(section.texts().contains("None yet."));
}

// Showing the section is enough to start the load. Until the answer comes the button is off and
// the spinner is present, and the answer reverses both.
TEST_F(ApiTokensSectionTest, NewTokenWaitsForTheFirstLoad) {
  signIn();
  ApiTokensSection& section = show();
  EXPECT_EQ(api_->asked, QStringList{"tokens"});
  EXPECT_TRUE(section.view().loading);
  EXPECT_FALSE(section.button("New token")->isEnabled());
  EXPECT_NE(section.findChild<BusySpinner*>(), nullptr);
  api_->tokensReply(QList<ApiToken>{});
  drainEvents();
  EXPECT_TRUE(section.button("New token")->isEnabled());
  EXPECT_EQ(section.findChild<BusySpinner*>(), nullptr);
}

// A failed load leaves no list, yet tokens can still be made. The new token then starts the list,
// without a second load to fill in the others.
TEST_F(ApiTokensSectionTest, AfterAFailedLoadTheFirstTokenMadeIsTheOnlyRow) {
  ApiTokensSection& section = showLoaded(std::nullopt);
  EXPECT_EQ(section.texts(),
            (QStringList{"SEND TASKS IN FROM ANYWHERE", kIntro, "YOUR TOKENS", kLoadFailed,
                         "WHAT A TASK CAN CARRY", kCarry}));
  EXPECT_TRUE(section.button("New token")->isEnabled());

  // The spaces around the label are dropped before the call, so "  Zapier " is asked for as
  // "Zapier".
  makeWith(QStringLiteral("  Zapier "));
  EXPECT_EQ(api_->asked.last(), "createToken:Zapier");
  EXPECT_TRUE(section.view().busy);
  // Starting to make a token clears the sentence left by the failed load, before the server has
  // answered.
  EXPECT_FALSE(section.view().error);
  EXPECT_FALSE(section.button("New token")->isEnabled());
  api_->createReply(MintedToken{tokenOf("k9", "Zapier"), "nv_s3cret"});
  drainEvents();
  EXPECT_EQ(rowLabels(), QStringList{"Zapier"});
  ASSERT_TRUE(boxShown());
  EXPECT_EQ(section.findChild<QLabel*>("freshTokenSecret")->text(), "nv_s3cret");
  EXPECT_TRUE(section.findChild<QLabel*>("freshTokenSecret")->textInteractionFlags() &
              Qt::TextSelectableByMouse);
  EXPECT_TRUE(section.texts().contains(
      "Copy it now. It will not be shown again: the server keeps only a scrambled version of "
      "it."));
  // The example on screen carries only the prefix and an ellipsis where the secret belongs. The
  // full one goes out only through the copy button.
  EXPECT_EQ(section.findChild<QLabel*>("freshTokenExample")->text(),
            ApiTokenTexts::example(kTestApiBase, QStringLiteral("nv_…")));
  EXPECT_FALSE(section.findChild<QLabel*>("freshTokenExample")->text().contains("s3cret"));
}

TEST_F(ApiTokensSectionTest, TheNewTokenDialogAnswersOnlyWithItsButtonOrEnter) {
  ApiTokensSection& section = showLoaded(QList<ApiToken>{tokenOf("k1", "Old")});
  makeWith(std::nullopt);
  EXPECT_EQ(api_->asked, QStringList{"tokens"});

  // An empty label is still an answer and reaches the API as an empty string. Only closing the
  // dialog, as in the call above, asks for nothing.
  makeWith(QString());
  EXPECT_EQ(api_->asked.last(), "createToken:");
  // Answering with nullopt means the token was not made: the sentence is set and the rows stay as
  // they were.
  api_->createReply(std::nullopt);
  drainEvents();
  EXPECT_EQ(section.view().error,
            "That token wasn't made. Check you're signed in and online.");
  EXPECT_EQ(rowLabels(), QStringList{"Old"});

  section.button("New token")->click();
  auto* asking = dialog<NewTokenDialog>();
  ASSERT_NE(asking, nullptr);
  EXPECT_EQ(asking->field().placeholderText(), "Zapier, Shortcuts, my script…");
  asking->field().setText("Shortcuts");
  // The key goes straight to the field, so the test does not depend on the window having keyboard
  // focus.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&asking->field(), &enter);
  drainEvents();
  EXPECT_EQ(api_->asked.last(), "createToken:Shortcuts");
  EXPECT_EQ(dialog<NewTokenDialog>(), nullptr);
}

TEST_F(ApiTokensSectionTest, RevokingAsksFirstAndKeepsTheListOnFailure) {
  ApiTokensSection& section =
      showLoaded(QList<ApiToken>{tokenOf("k1", "Zapier"), tokenOf("k2", "Script")});
  section.revokeButtons().at(0)->click();
  auto* asking = dialog<ConfirmDialog>();
  ASSERT_NE(asking, nullptr);
  EXPECT_EQ(asking->titleLabel()->text(), "Revoke \"Zapier\"?");
  EXPECT_EQ(asking->bodyLabel()->text(),
            "Anything using it stops working at once. Tasks it already sent stay.");
  EXPECT_EQ(asking->cancelButton()->text(), "Keep it");
  EXPECT_EQ(asking->confirmButton()->text(), "Revoke");
  asking->cancelButton()->click();
  drainEvents();
  section.revokeButtons().at(0)->click();
  // Dismissing the modal layer counts as keeping the token, just like the "Keep it" button, so the
  // log still holds only the load.
  ASSERT_NE(dialog<ConfirmDialog>(), nullptr);
  window_.findChild<ModalLayer*>()->dismiss();
  drainEvents();
  EXPECT_EQ(api_->asked, QStringList{"tokens"});

  answerRevoke(1, true);
  EXPECT_EQ(api_->asked.last(), "revokeToken:k2");
  api_->revokeReply(false);
  drainEvents();
  EXPECT_EQ(section.view().error, "That didn't revoke. Try again in a moment.");
  EXPECT_EQ(rowLabels(), (QStringList{"Zapier", "Script"}));

  // A revoke that works takes the row and leaves the earlier sentence.
  answerRevoke(1, true);
  api_->revokeReply(true);
  drainEvents();
  EXPECT_EQ(rowLabels(), QStringList{"Zapier"});
  EXPECT_EQ(section.view().error, "That didn't revoke. Try again in a moment.");
}

// The box with the secret belongs to one token. Revoking another one must leave it open, since the
// secret can't be shown again.
TEST_F(ApiTokensSectionTest, RevokingTheFreshTokenTakesItsBoxAndOnlyThen) {
  ApiTokensSection& section = showLoaded(QList<ApiToken>{tokenOf("k1", "Old")});
  makeWith(QStringLiteral("Zap"));
  api_->createReply(MintedToken{tokenOf("k9", "Zap"), "nv_s3cret"});
  drainEvents();
  // A new token goes to the top, so row 1 is "Old" and row 0 is the fresh k9 in the revokes below.
  EXPECT_EQ(rowLabels(), (QStringList{"Zap", "Old"}));
  answerRevoke(1, true);
  api_->revokeReply(true);
  drainEvents();
  EXPECT_TRUE(boxShown());
  answerRevoke(0, true);
  EXPECT_EQ(api_->asked.last(), "revokeToken:k9");
  api_->revokeReply(true);
  drainEvents();
  EXPECT_FALSE(boxShown());
  EXPECT_FALSE(section.view().fresh);
  EXPECT_TRUE(section.texts().contains("None yet."));
}

// The recording clipboard is installed before the section exists and keeps the copies in order, so
// one comparison covers both buttons.
TEST_F(ApiTokensSectionTest, TheCopyButtonsPutTheRealSecretOnTheClipboard) {
  auto clipboard = testing::installRecordingClipboard(container());
  ApiTokensSection& section = showLoaded(QList<ApiToken>{});
  makeWith(QStringLiteral("Zap"));
  api_->createReply(MintedToken{tokenOf("k9", "Zap"), "nv_s3cret"});
  drainEvents();
  section.button("Copy token")->click();
  section.button("Copy example")->click();
  EXPECT_EQ(clipboard->texts,
            (QStringList{"nv_s3cret",
                         "curl -X POST https://api.nolvex.test/v1/tasks \\\n"
                         "  -H \"Authorization: Bearer nv_s3cret\" \\\n"
                         "  -H \"Content-Type: application/json\" \\\n"
                         "  -d '{\"title\": \"Call the bank\", \"minutes\": 15}'"}));
}

// Units are cut off, never rounded up: 23 h 59 min 59 s is still "23 h ago" and 47 hours is one
// whole day, "yesterday". The negative case lies an hour in the future and reads "just now".
TEST(ApiTokenTextsTest, AgoCountsWholeUnitsThatHavePassed) {
  const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
  const struct {
    qint64 secondsAgo;
    const char* text;
  } cases[] = {
      {59, "just now"},          {-3600, "just now"},       {60, "1 min ago"},
      {30 * 60, "30 min ago"},   {61 * 60, "1 h ago"},      {23 * 3600 + 3599, "23 h ago"},
      {24 * 3600, "yesterday"},  {47 * 3600, "yesterday"},  {49 * 3600, "2 days ago"},
      {400 * 86400, "400 days ago"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApiTokenTexts::_ago(now.addSecs(-c.secondsAgo), now), c.text) << c.secondsAgo;
  }
}

}  // namespace
}  // namespace nolvex
