/*
 * Checks how an account turns into compact JSON text and back, which label it shows, which
 * sentence each sign-in failure gives, and how the stats row keeps that text. The codec and
 * message tests call plain functions with no container. The AccountRow tests write through the
 * settings store and then read the row straight from the database, so they judge what was stored.
 */
#include <gtest/gtest.h>

#include <optional>

#include "data/AppDatabase.h"
#include "data/AppStatsQueries.h"
#include "data/DatabaseProvider.h"
#include "models/account/Account.h"
#include "models/account/AuthFailure.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"

namespace nolvex::testing {
namespace {

TEST(AccountCodec, UnreadableTextGivesNoAccount) {
  // An account needs both an id and an email as strings, and the id must not be empty. Each entry
  // breaks that in its own way: no text, the wrong JSON shape, an empty id, a missing email, a
  // number as id, or text that is not JSON.
  const std::optional<QString> texts[] = {
      std::nullopt,
      QStringLiteral("{}"),
      QStringLiteral("[]"),
      QStringLiteral(R"({"i":"","e":"x"})"),
      QStringLiteral(R"({"i":"a"})"),
      QStringLiteral(R"({"i":1,"e":"x"})"),
      QStringLiteral("not json"),
      QStringLiteral(""),
      QStringLiteral("  \n\t "),
      QStringLiteral("\"text\""),
  };
  for (const auto& text : texts) {
    EXPECT_FALSE(Account::decode(text)) << text.value_or(QStringLiteral("<none>")).toStdString();
  }
}

TEST(AccountCodec, OptionalNamesAreTakenOnlyAsStrings) {
  // The number under n and the null under u cost only those names, and the unknown key x is passed
  // over, so the account itself still decodes.
  const auto account = Account::decode(QStringLiteral(R"({"i":"a","e":"b","n":5,"u":null,"x":1})"));
  ASSERT_TRUE(account);
  EXPECT_EQ(account->id, "a");
  EXPECT_EQ(account->email, "b");
  EXPECT_FALSE(account->displayName);
  EXPECT_FALSE(account->username);
}

TEST(AccountCodec, EncodesCompactlyInKeyOrderAndReadsBack) {
  // A missing name leaves its key out instead of writing null. The key order matters because the
  // tests compare the text exactly.
  EXPECT_EQ(Account::encode(Account{"a", "b", {}, {}}), QStringLiteral(R"({"i":"a","e":"b"})"));
  const Account full{"a", "b", QStringLiteral("Ann"), QStringLiteral("ann")};
  EXPECT_EQ(Account::encode(full), QStringLiteral(R"({"i":"a","e":"b","n":"Ann","u":"ann"})"));
  EXPECT_EQ(Account::decode(Account::encode(full)), full);
  EXPECT_EQ(Account::encode(Account{"a", "b", {}, QStringLiteral("u1")}),
            QStringLiteral(R"({"i":"a","e":"b","u":"u1"})"));
  // No account encodes to no text, which is what clears the column in the row tests below.
  EXPECT_FALSE(Account::encode(std::nullopt));
}

TEST(AccountCodec, LabelAndCopies) {
  const Account plain{"a", "ann@example.org", {}, {}};
  EXPECT_EQ(plain.label(), "ann@example.org");
  // A name of blanks only falls back to the email, so the label is not empty.
  EXPECT_EQ(plain.copyWith(QStringLiteral("   ")).label(), "ann@example.org");
  const Account named = plain.copyWith(QStringLiteral("  Ann  "));
  EXPECT_EQ(named.label(), "Ann");
  // Trimming belongs to the label: the copy still holds the name with its two spaces on each side.
  // A copy without arguments also keeps the name it had.
  EXPECT_EQ(named.copyWith().displayName, QStringLiteral("  Ann  "));
  const Account withUser{"a", "e", QStringLiteral("Ann"), QStringLiteral("ann")};
  EXPECT_EQ(withUser.copyWith(QStringLiteral("Bo")).username, QStringLiteral("ann"));
}

TEST(AuthFailureText, EachFailureShowsItsOwnSentence) {
  // The last two rows share one sentence on purpose of the table, so a cancelled sign-in reads the
  // same as an unknown failure.
  const std::pair<AuthFailure, const char*> table[] = {
      {AuthFailure::wrongCode, "That code isn't right. Check it and try again."},
      {AuthFailure::codeExpired, "That code has ended. Ask for a new one."},
      {AuthFailure::codeJustSent,
       "A code was just sent. Check your inbox and spam, or wait a minute."},
      {AuthFailure::tooMany, "Too many codes for now. Use Google, or try again later."},
      {AuthFailure::emailDown,
       "We can't email you a code right now. Use Google, or try again later."},
      {AuthFailure::badEmail, "That doesn't look like an email address."},
      {AuthFailure::weakPassword, "Pick a longer password — at least 8 characters."},
      {AuthFailure::wrongCredentials, "That email and password don't match."},
      {AuthFailure::emailTaken, "There is already an account with that email."},
      {AuthFailure::nameTaken, "That name is taken. Try another."},
      {AuthFailure::offline, "Can't reach the server right now."},
      {AuthFailure::notConfigured, "Accounts are not switched on for this app yet."},
      {AuthFailure::signedOut, "No account signed in."},
      {AuthFailure::refused, "That didn't go through — check what you typed, then try again."},
      {AuthFailure::noPassword,
       "This account signs in with Google, so it has no password to change."},
      {AuthFailure::staleSignIn, "For your safety, sign out and back in, then try that again."},
      {AuthFailure::cancelled, "That didn't work. Try again in a moment."},
      {AuthFailure::unknown, "That didn't work. Try again in a moment."},
  };
  for (const auto& [failure, text] : table) {
    // The table holds UTF-8 bytes with a dash outside ASCII, so the text is converted explicitly
    // before comparing. The number printed on failure names the enum value.
    EXPECT_EQ(message(failure), QString::fromUtf8(text)) << static_cast<int>(failure);
  }
}

class AccountRow : public AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  AppDatabase& db() { return *container().read(databaseProvider); }
  // A missing row fails the test here but still returns a default one, so that the caller does not
  // dereference an empty optional.
  AppStat row() {
    auto stat = db().getAppStats();
    EXPECT_TRUE(stat && stat.value());
    return stat && stat.value() ? **stat : AppStat{};
  }
};

TEST_F(AccountRow, SetAccountWritesOnlyItsColumn) {
  // Two other columns are filled first, so that a write which reset them would show up in the
  // comparison.
  ASSERT_TRUE(repo().settings().setAmbientVolume(0.8));
  ASSERT_TRUE(repo().settings().setCloudSyncState(QStringLiteral(R"({"v":1})")));
  const AppStat before = row();

  const Account account{"a", "b", QStringLiteral("Ann"), QStringLiteral("ann")};
  ASSERT_TRUE(repo().settings().setAccount(account));
  AppStat after = row();
  EXPECT_EQ(after.accountJson, Account::encode(account));
  // With the account text put back to its old value, comparing whole rows covers each remaining
  // column at once.
  after.accountJson = before.accountJson;
  EXPECT_EQ(after, before);

  ASSERT_TRUE(repo().settings().setAccount(std::nullopt));
  after = row();
  EXPECT_FALSE(after.accountJson);
  EXPECT_EQ(after, before);
  // Storing and clearing an account leaves no step for the user to undo.
  EXPECT_FALSE(container().read(undoManagerProvider).state().canUndo);
}

TEST_F(AccountRow, SetAccountMakesTheRowWhenMissing) {
  // This has to hold before the write, or the test would only cover updating a row that exists.
  ASSERT_FALSE(db().getAppStats().value());
  ASSERT_TRUE(repo().settings().setAccount(Account{"a", "b", {}, {}}));
  EXPECT_EQ(row().accountJson, QStringLiteral(R"({"i":"a","e":"b"})"));
  // The volume was not set here, so 0.5 comes from the defaults the new row is made with.
  EXPECT_EQ(row().ambientVolume, 0.5);
}

}  // namespace
}  // namespace nolvex::testing
