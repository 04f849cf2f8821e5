/*
 * Runs the remote theme catalogue reader against a fake HTTP client that holds prepared answers by
 * address. Each test registers a catalogue and its manifests, calls fetch, and checks which packs
 * come back and in what order. Some also check the client's record of requests, because an empty
 * result alone does not show whether an address was contacted.
 */
#include <gtest/gtest.h>

#include "core/Json.h"
#include "support/FakeHttpClient.h"
#include "theme/RemoteThemeCatalog.h"

namespace nolvex {
namespace {

using testing::FakeHttpClient;

// Relative manifest entries resolve against this address's folder, so "koi/theme.json" is looked
// up under /themes/.
const QString kCatalog = QStringLiteral("https://site.test/themes/catalog.json");

// The image name is relative on purpose, so a test can see which folder it was resolved against.
QByteArray manifest(const QString& id) {
  return QStringLiteral(R"({"id":"%1","name":"Pack %1","backdrop":{"image":"bg.png"}})")
      .arg(id)
      .toUtf8();
}

QByteArray catalog(const Json& themes) {
  return QByteArray::fromStdString(dumpJsonUtf8(Json{{"themes", themes}}));
}

// The callback writes to a local by reference, so it has to run before fetchRemoteThemes returns;
// the first check catches a callback that has not. value_or then lets the caller go on with an
// empty list instead of throwing.
std::vector<RemoteTheme> fetch(const std::shared_ptr<FakeHttpClient>& client,
                               const QUrl& url = QUrl(kCatalog)) {
  std::optional<std::vector<RemoteTheme>> result;
  fetchRemoteThemes(client, url, [&](std::vector<RemoteTheme> themes) { result = themes; });
  EXPECT_TRUE(result.has_value());
  return result.value_or(std::vector<RemoteTheme>{});
}

TEST(RemoteCatalogTest, ReadsEntriesInOrderWithTheirFolderAsBase) {
  auto client = std::make_shared<FakeHttpClient>();
  // Two of six entries survive. sunset2 answers with the id "sunset" again, so the first one wins,
  // and koi is left out although its manifest answers 200. The last two have no manifest text to
  // follow.
  client->answer(kCatalog, 200,
                 catalog({{{"manifest", "sunset/theme.json"}},
                          {{"manifest", "https://site.test/other/dawn/theme.json"}},
                          {{"manifest", "sunset2/theme.json"}},
                          {{"manifest", "koi/theme.json"}},
                          "not an object",
                          {{"manifest", 4}}}));
  client->answer("https://site.test/themes/sunset/theme.json", 200, manifest("sunset"));
  client->answer("https://site.test/other/dawn/theme.json", 200, manifest("dawn"));
  client->answer("https://site.test/themes/sunset2/theme.json", 200, manifest("sunset"));
  client->answer("https://site.test/themes/koi/theme.json", 200, manifest("koi"));

  const auto themes = fetch(client);
  ASSERT_EQ(themes.size(), 2u);
  EXPECT_EQ(themes[0].pack.id, QStringLiteral("sunset"));
  EXPECT_EQ(themes[0].pack.backdrop.image->url,
            QStringLiteral("https://site.test/themes/sunset/bg.png"));
  EXPECT_EQ(themes[1].pack.id, QStringLiteral("dawn"));
  EXPECT_EQ(client->lastRequest.timeoutMs, 8000);
  EXPECT_GT(client->lastRequest.maxBodyBytes, 0);
}

TEST(RemoteCatalogTest, TakesAtMostSixtyEntries) {
  auto client = std::make_shared<FakeHttpClient>();
  Json themes = Json::array();
  // All 70 manifests can be fetched, so only the cap shortens the result. Ids count from 0, which
  // makes p59 the sixtieth.
  for (int i = 0; i < 70; ++i) {
    const QString id = QStringLiteral("p%1").arg(i);
    themes.push_back({{"manifest", toUtf8(id + "/theme.json")}});
    client->answer("https://site.test/themes/" + id + "/theme.json", 200, manifest(id));
  }
  client->answer(kCatalog, 200, catalog(themes));
  const auto found = fetch(client);
  EXPECT_EQ(found.size(), 60u);
  EXPECT_EQ(found.back().pack.id, QStringLiteral("p59"));
}

TEST(RemoteCatalogTest, EntriesOnOtherHostsOrWithParentStepsAreNeverRequested) {
  auto client = std::make_shared<FakeHttpClient>();
  // The entries cover another host, a downgrade to http, a plain parent step, a percent-encoded
  // one (%2e is a dot) and an address that takes over the scheme but names another host.
  client->answer(kCatalog, 200,
                 catalog({{{"manifest", "https://evil.test/themes/x/theme.json"}},
                          {{"manifest", "http://site.test/themes/x/theme.json"}},
                          {{"manifest", "../x/theme.json"}},
                          {{"manifest", "a/%2e%2e/x/theme.json"}},
                          {{"manifest", "//evil.test/x/theme.json"}}}));
  EXPECT_TRUE(fetch(client).empty());
  // Unanswered requests could also end in an empty list, so the request record is what shows that
  // only the catalogue was fetched.
  EXPECT_EQ(client->requested, QStringList{kCatalog});
}

TEST(RemoteCatalogTest, BadCataloguesAndBadEntriesShrinkToWhatCouldBeRead) {
  auto client = std::make_shared<FakeHttpClient>();
  // The body is a valid empty catalogue, then not JSON, then an object where a list is expected;
  // each must give an empty list and not an error.
  client->answer(kCatalog, 404, catalog(Json::array()));
  EXPECT_TRUE(fetch(client).empty());
  client->answer(kCatalog, 200, "<html>");
  EXPECT_TRUE(fetch(client).empty());
  client->answer(kCatalog, 200, R"({"themes":{}})");
  EXPECT_TRUE(fetch(client).empty());

  client->answer(kCatalog, 200,
                 catalog({{{"manifest", "a/theme.json"}},
                          {{"manifest", "b/theme.json"}},
                          {{"manifest", "c/theme.json"}},
                          {{"manifest", "d/theme.json"}}}));
  // a fails by status, b's manifest holds nothing but an id, and c has no answer registered. d
  // comes last, so it also shows that earlier failures do not stop the rest.
  client->answer("https://site.test/themes/a/theme.json", 500, manifest("a"));
  client->answer("https://site.test/themes/b/theme.json", 200, R"({"id":"b"})");
  client->answer("https://site.test/themes/d/theme.json", 200, manifest("d"));
  const auto themes = fetch(client);
  ASSERT_EQ(themes.size(), 1u);
  EXPECT_EQ(themes[0].pack.id, QStringLiteral("d"));
}

TEST(RemoteCatalogTest, OnlyAnHttpsCatalogueIsRequested) {
  auto client = std::make_shared<FakeHttpClient>();
  // A plain http catalogue is refused before any request goes out, as the empty record shows.
  EXPECT_TRUE(fetch(client, QUrl("http://site.test/themes/catalog.json")).empty());
  EXPECT_TRUE(client->requested.isEmpty());
  EXPECT_EQ(remoteCatalogUrl().path(), QStringLiteral("/themes/catalog.json"));
  EXPECT_EQ(remoteCatalogUrl().scheme(), QStringLiteral("https"));
}

}  // namespace
}  // namespace nolvex
