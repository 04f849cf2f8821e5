/*
 * Exercises the path from the stored settings text to the decoded settings, and what happens to
 * unreadable text and to access keys on the way. The fixture replaces the stored text with a value
 * the test sets and the credential store with one in memory, so delivering a text drives the
 * settings cells, the kept copies on disk and the keyring together. Reading the settings cell
 * after a delivery is what the tests use to see the effects. Two further tests stand outside the
 * fixture: one scrubs keys from broken text, the other runs the real keychain store with no
 * desktop session.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "platform/CredentialStoreCell.h"
#include "platform/KeychainCredentialStore.h"
#include "platform/MemoryCredentialStore.h"
#include "state/companion/CompanionKeyring.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/companion/CompanionTextSafekeeping.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

// Stands in for the app-wide row: what the test sets is what the row delivers.
const StateCell<std::optional<QString>> deliveredCompanionJson{
    "deliveredCompanionJson", [](Ref&) { return std::optional<QString>(); }};

class CompanionCells : public testing::AppFixture {
 protected:
  CompanionCells() {
    // Watching rather than reading makes each later delivery flow on to the cells that depend on
    // the stored text.
    container().overrideFactory(storedCompanionJsonProvider,
                                [](Ref& ref) { return ref.watch(deliveredCompanionJson); });
    // The member initialiser of store_ runs before this body, so the container and the test share
    // one store and the tests can look straight into it.
    container().overrideWith(credentialStoreProvider, std::shared_ptr<CredentialStore>(store_));
  }

  // The braces wrap the text in an optional, so even a null QString counts as delivered, unlike
  // the initial nullopt.
  void deliver(const QString& text) { container().set(deliveredCompanionJson, {text}); }

  QStringList keptCopies() const {
    return QDir(supportFolder()).entryList({"companion-settings-unreadable-*"}, QDir::Files);
  }

  std::shared_ptr<MemoryCredentialStore> store_ = std::make_shared<MemoryCredentialStore>();
};

TEST_F(CompanionCells, FollowTheStoredTextOnceDelivered) {
  EXPECT_FALSE(container().read(companionSettingsLoadedProvider));
  EXPECT_EQ(container().read(companionSettingsProvider), CompanionSettings{});
  int changes = 0;
  auto subscription = container().subscribe(companionSettingsProvider,
                                            [&](const CompanionSettings&) { ++changes; });
  // An empty text decodes to the defaults the cell already held, so the loaded flag turns true
  // while the subscriber hears nothing.
  deliver(QString());
  EXPECT_TRUE(container().read(companionSettingsLoadedProvider));
  EXPECT_EQ(changes, 0);
  deliver(QStringLiteral(R"({"bunnyChat":2,"clock12":true})"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(container().read(companionSettingsProvider).bunnyChat, 2);
  EXPECT_TRUE(container().read(companionSettingsProvider).clock12);
  EXPECT_TRUE(keptCopies().isEmpty());
}

TEST_F(CompanionCells, KeepUnreadableTextAsideOnceAndWithoutKeys) {
  // The string under "visible" is the wrong type and makes the text unreadable, while bunnyChat is
  // still taken over. The two key entries are there to prove that they are cut from the copy.
  const QString text = QStringLiteral(
      R"({"visible":"yes","bunnyChat":2,"teacherApiKey":"sk-secret-1","apiKeys":{"X":"sk-x"}})");
  deliver(text);
  const CompanionSettings settings = container().read(companionSettingsProvider);
  EXPECT_EQ(settings.bunnyChat, 2);
  EXPECT_TRUE(settings.visible);

  ASSERT_EQ(keptCopies().size(), 1);
  QFile copy(QDir(supportFolder()).filePath(keptCopies().front()));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  const QByteArray kept = copy.readAll();
  EXPECT_EQ(kept, R"({"visible":"yes","bunnyChat":2})");
  // The mask must come out empty: the kept copy may not be readable by the group or by others.
  EXPECT_EQ(copy.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions());

  // The same text leaves and returns five seconds later. The count must stay at one, so a repeated
  // delivery does not pile up copies.
  deliver(QString());
  clock().advanceSeconds(5);
  deliver(text);
  container().read(companionSettingsProvider);
  EXPECT_EQ(keptCopies().size(), 1);
}

TEST_F(CompanionCells, MoveLegacyKeysToTheCredentialStore) {
  // Three keys go in but two are stored: teacherApiKey stands for the same entry as the first name
  // in apiKeys, and the value in apiKeys wins.
  deliver(QStringLiteral(R"({"apiKeys":{"Claude":"sk-a","Other":"sk-o"},"teacherApiKey":"sk-t"})"));
  const CompanionSettings settings = container().read(companionSettingsProvider);
  const QString service = QString::fromLatin1(CompanionKeyring::kService);
  EXPECT_EQ(store_->find(service, "Claude"), QStringLiteral("sk-a"));
  EXPECT_EQ(store_->find(service, "Other"), QStringLiteral("sk-o"));
  EXPECT_EQ(store_->size(), 2);
  EXPECT_FALSE(settings.copyWith({.clock12 = true}).encode().contains("sk-"));

  // The outer optional tells whether the callback ran, the Result whether the lookup worked, and
  // the inner optional whether a key was found.
  std::optional<Result<std::optional<QString>>> answered;
  container().read(companionKeyringProvider)->keyFor("Other", [&](auto result) {
    answered = result;
  });
  ASSERT_TRUE(answered && answered->ok());
  EXPECT_EQ(answered->value(), QStringLiteral("sk-o"));
}

TEST(WithoutAccessKeys, ScrubsTextsThatDoNotParse) {
  // Each text is cut off or malformed, so the scrubbing cannot rely on a JSON parser. A brace
  // inside a string must not end the object, and an escaped quote must not end the value. When the
  // value itself is cut off, the key name goes too, leaving only what came before it.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"({"apiKeys":{"A":"sk-1","B":"s}k"},"x":1,)", R"({"apiKeys":{},"x":1,)"},
      {R"({"x":1,"teacherApiKey":"sk-\"2\"","y":)", R"({"x":1,"teacherApiKey":"","y":)"},
      {R"({"x":1,"teacherApiKey":"sk-cut)", R"({"x":1,)"},
      {R"({"x":[1,"apiKeys":{"A":"sk-)", R"({"x":[1,)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(withoutAccessKeys(QString::fromUtf8(c.text)).toStdString(), c.expected) << c.text;
  }
}

// Waits on the event loop for an asynchronous answer, up to a few seconds.
template <class T>
void waitFor(const std::optional<T>& answer) {
  // On a timeout this returns with the answer still empty, so the caller has to check it before
  // use.
  QElapsedTimer timer;
  timer.start();
  while (!answer && timer.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

TEST(KeychainCredentialStore, KeepsSecretsForTheSessionWithoutAKeyring) {
  const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  const QByteArray display = qgetenv("DISPLAY");
  // Both variables are cleared before the store is built, so that it finds no session bus address
  // or display.
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  qunsetenv("DISPLAY");
  KeychainCredentialStore store;
  const QString service =
      QStringLiteral("Nolvex test ") + QString::number(QDateTime::currentMSecsSinceEpoch());

  std::optional<Status> written;
  store.write(service, "p", "sk-session", [&](Status status) { written = status; });
  waitFor(written);
  ASSERT_TRUE(written);
  // Either outcome of the write is accepted, but an error message must not repeat the secret.
  EXPECT_FALSE(written->error().contains("sk-session"));

  std::optional<Result<std::optional<QString>>> read;
  store.read(service, "p", [&](auto result) { read = result; });
  waitFor(read);
  ASSERT_TRUE(read && read->ok());
  EXPECT_EQ(read->value(), QStringLiteral("sk-session"));

  std::optional<Status> removed;
  store.remove(service, "p", [&](Status status) { removed = status; });
  waitFor(removed);
  std::optional<Result<std::optional<QString>>> after;
  store.read(service, "p", [&](auto result) { after = result; });
  waitFor(after);
  ASSERT_TRUE(after);
  // After removal an error and an empty value are both fine; only a successful read that still
  // yields a secret fails.
  EXPECT_FALSE(after->ok() && after->value());
  // A variable that was unset reads as empty and is left unset instead of being created with an
  // empty value.
  if (!bus.isEmpty()) qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
  if (!display.isEmpty()) qputenv("DISPLAY", display);
}

}  // namespace
}  // namespace nolvex
