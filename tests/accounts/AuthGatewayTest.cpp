/*
 * Covers the account rules that need no network: the email check, the choice to adopt a live
 * account, sign-up that falls back to sign-in, the gateway used when accounts are absent, and the
 * providers that expose the current uid. The flow tests script a fake gateway with fixed answers
 * and compare both the outcome and the calls it received. The provider tests publish states on
 * that fake and read the uid back from the container.
 */
#include <gtest/gtest.h>

#include <optional>

#include "state/account/AbsentAuth.h"
#include "state/account/AuthCells.h"
#include "state/account/AuthFlow.h"
#include "state/account/AuthInput.h"
#include "state/account/ReconciledAccount.h"
#include "support/AppFixture.h"
#include "support/FakeAuthGateway.h"

namespace nolvex::testing {
namespace {

const Account kAnn{"id-a", "ann@example.org", QStringLiteral("Ann"), QStringLiteral("ann")};
const Account kBo{"id-b", "bo@example.org", QStringLiteral("Bo"), QStringLiteral("bo")};

TEST(AuthInput, LooksLikeEmail) {
  // Outer blanks are trimmed, then exactly one @ with text on both sides and no inner space is
  // needed. So the padded a@b passes, while a lone @ between blanks has nothing on either side and
  // fails.
  const std::pair<const char*, bool> table[] = {
      {"a@b", true},  {" a@b ", true}, {"ann@example.org", true}, {"@ab", false},
      {"ab@", false}, {"a@@b", false}, {"a b@c", false},          {"ab", false},
      {" @ ", false}, {"", false},     {"a@b@c", false},
  };
  for (const auto& [text, expected] : table) {
    EXPECT_EQ(AuthInput::looksLikeEmail(QString::fromUtf8(text)), expected) << text;
  }
}

TEST(ReconciledAccount, AdoptsOnlyAnotherSignedInId) {
  const AuthState ann = SignedIn{kAnn};
  EXPECT_FALSE(reconciledAccount(ann, std::nullopt));
  // The same id with another email counts as the same account, so nothing is adopted.
  EXPECT_FALSE(reconciledAccount(ann, Account{kAnn.id, "other@example.org", {}, {}}));
  EXPECT_FALSE(reconciledAccount(SignedOut{}, kBo));
  // While the state is still unknown the stored account stays, just as it does when signed out.
  EXPECT_FALSE(reconciledAccount(AuthUnknown{}, kBo));
  // The adopted copy has no username, although the live account carries one.
  EXPECT_EQ(reconciledAccount(ann, kBo),
            (Account{kAnn.id, kAnn.email, kAnn.displayName, std::nullopt}));
}

// One scripted run: the two answers the gateway will give, the outcome they must lead to, and the
// calls expected in order. The list of calls shows whether sign-in was tried at all.
struct SignInOrCreateCase {
  const char* name;
  AuthResult signUp;
  AuthResult signIn;
  SignInOrCreateResult expected;
  QStringList asked;
};

TEST(AuthFlow, SignInOrCreate) {
  const auto failed = [](AuthFailure f) { return AuthResult::failed(f); };
  const QStringList upOnly{"signUp"};
  const QStringList upThenIn{"signUp", "signIn"};
  // Only an email that is already taken leads on to sign-in; any other sign-up failure ends the
  // flow after one call. In the second step both wrongCredentials and refused become wrongPassword
  // with the wrongCredentials failure, while offline is passed on as it is. A result with neither
  // account nor failure is reported as unknown.
  const SignInOrCreateCase cases[] = {
      {"created",
       AuthResult::of(kAnn),
       failed(AuthFailure::unknown),
       {SignInOrCreateOutcome::created, kAnn, std::nullopt},
       upOnly},
      {"taken then signed in",
       failed(AuthFailure::emailTaken),
       AuthResult::of(kBo),
       {SignInOrCreateOutcome::signedIn, kBo, std::nullopt},
       upThenIn},
      {"taken then wrong",
       failed(AuthFailure::emailTaken),
       failed(AuthFailure::wrongCredentials),
       {SignInOrCreateOutcome::wrongPassword, std::nullopt, AuthFailure::wrongCredentials},
       upThenIn},
      {"taken then refused",
       failed(AuthFailure::emailTaken),
       failed(AuthFailure::refused),
       {SignInOrCreateOutcome::wrongPassword, std::nullopt, AuthFailure::wrongCredentials},
       upThenIn},
      {"taken then offline",
       failed(AuthFailure::emailTaken),
       failed(AuthFailure::offline),
       {SignInOrCreateOutcome::failed, std::nullopt, AuthFailure::offline},
       upThenIn},
      {"sign-up offline",
       failed(AuthFailure::offline),
       AuthResult::of(kBo),
       {SignInOrCreateOutcome::failed, std::nullopt, AuthFailure::offline},
       upOnly},
      {"no failure at all",
       AuthResult{},
       AuthResult::of(kBo),
       {SignInOrCreateOutcome::failed, std::nullopt, AuthFailure::unknown},
       upOnly},
      {"taken then no failure",
       failed(AuthFailure::emailTaken),
       AuthResult{},
       {SignInOrCreateOutcome::failed, std::nullopt, AuthFailure::unknown},
       upThenIn},
  };
  for (const auto& c : cases) {
    // A new gateway for each case keeps the list of calls from carrying over.
    auto gateway = std::make_shared<FakeAuthGateway>();
    gateway->signUpAnswer = c.signUp;
    gateway->signInAnswer = c.signIn;
    std::optional<SignInOrCreateResult> got;
    AuthFlow::signInOrCreate(gateway, "ann@example.org", "secret12",
                             [&](SignInOrCreateResult r) { got = r; });
    // No event loop runs between the call and this check, so the callback must have come during
    // the call. The assertion also guards the dereference below.
    ASSERT_TRUE(got) << c.name;
    EXPECT_EQ(*got, c.expected) << c.name;
    EXPECT_EQ(gateway->asked, c.asked) << c.name;
  }
}

TEST(AbsentAuth, AnswersAtOnceSignedOutFalseOrOffline) {
  AbsentAuth absent;
  EXPECT_FALSE(absent.accountsAvailable());
  EXPECT_FALSE(absent.emailVerified());
  EXPECT_FALSE(absent.hasPasswordSignIn());
  EXPECT_TRUE(std::holds_alternative<SignedOut>(absent.current()));

  std::vector<AuthState> states;
  int ended = 0;
  // A listener gets the signed-out state once and is then told that the stream has ended, both
  // before changes() returns.
  absent.changes({[&](AuthState s) { states.push_back(s); }, [&] { ++ended; }});
  ASSERT_EQ(states.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<SignedOut>(states[0]));
  EXPECT_EQ(ended, 1);

  std::vector<AuthResult> results;
  const auto keep = [&](AuthResult r) { results.push_back(r); };
  absent.signIn("a@b", "p", keep);
  absent.signUp("a@b", "p", keep);
  absent.signInWithGoogle(keep);
  // The count comes first: without it the loop would pass even if a callback had never been
  // called.
  ASSERT_EQ(results.size(), 3u);
  for (const auto& r : results) EXPECT_EQ(r, AuthResult::failed(AuthFailure::offline));

  std::vector<std::optional<AuthFailure>> failures;
  const auto note = [&](std::optional<AuthFailure> f) { failures.push_back(f); };
  absent.sendVerificationEmail(note);
  absent.changePassword("a", "b", note);
  absent.sendPasswordReset("a@b", note);
  absent.setDisplayName("Ann", note);
  absent.confirmIdentity("p", note);
  absent.deleteAccount(note);
  // One entry for each of the six calls above, so an operation that stayed silent is noticed.
  ASSERT_EQ(failures.size(), 6u);
  for (const auto& f : failures) EXPECT_EQ(f, AuthFailure::offline);

  std::optional<bool> verified;
  absent.refreshEmailVerified([&](bool v) { verified = v; });
  // Comparing with false also fails on an empty optional, so this proves that the callback ran.
  EXPECT_EQ(verified, false);
  bool signedOut = false;
  absent.signOut([&] { signedOut = true; });
  EXPECT_TRUE(signedOut);
}

class AuthCells : public AppFixture {};

TEST_F(AuthCells, DefaultGatewayIsAbsentAndSignedOut) {
  // Nothing is overridden here, so this reads the gateway a container has by default.
  EXPECT_FALSE(container().read(authGatewayProvider)->accountsAvailable());
  const auto& changes = container().read(authChangesProvider);
  // The value is there on the first read, with no loading phase to wait for.
  ASSERT_TRUE(changes.hasValue());
  EXPECT_TRUE(std::holds_alternative<SignedOut>(changes.value()));
  EXPECT_FALSE(container().read(authedUidProvider));
}

TEST_F(AuthCells, AuthedUidFollowsTheGatewaysLatestState) {
  auto gateway = std::make_shared<FakeAuthGateway>();
  // Starting from unknown shows that the uid is empty before any sign-in, and not only after
  // signing out.
  gateway->state = AuthUnknown{};
  container().overrideWith(authGatewayProvider, std::shared_ptr<AuthGateway>(gateway));
  // The subscription is kept in a variable, so the uid stays watched while the states below are
  // published.
  auto watching = container().subscribe(authedUidProvider, [](const auto&) {});
  EXPECT_FALSE(container().read(authedUidProvider));
  gateway->publish(SignedIn{kAnn});
  EXPECT_EQ(container().read(authedUidProvider), std::optional<QString>(kAnn.id));
  gateway->publish(SignedOut{});
  EXPECT_FALSE(container().read(authedUidProvider));
}

}  // namespace
}  // namespace nolvex::testing
