/*
 * Runs the share host against a real HTTP server on the loopback address and checks both what goes
 * over the wire and what the caller gets back. The fixture owns the server, the HTTP client and
 * the token that the host asks for, and its helpers turn the callback style of publish and
 * fetchLink into plain return values by spinning the event loop. Publishing goes through the size
 * check, then the token, then a PUT; fetching checks the id, then sends a GET without a token. The
 * request and token counters show at which step a call stopped.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "models/share/ShareIds.h"
#include "platform/QtHttpClient.h"
#include "state/share/CloudflareShareHost.h"
#include "support/LoopbackHttpServer.h"

namespace nolvex::testing {
namespace {

using Shape = LoopbackHttpServer::Shape;

// The 125 milliseconds are deliberate: they must survive into the "at" text of the upload.
const QDateTime kPublishedAt(QDate(2025, 6, 10), QTime(10, 15, 0, 125));

TaskTemplate namedTemplate(const QString& description = {}) {
  TaskTemplate made;
  made.name = QStringLiteral("Plan the week");
  made.description = description;
  made.at = kPublishedAt;
  return made;
}

// The UTF-8 size of the link text the host would send for the template.
qsizetype linkBytes(const TaskTemplate& templ, Expiry expiry) {
  ShareLink link{QStringLiteral("abcdefghjkmn"), templ, kPublishedAt, std::nullopt};
  // An end date adds an "until" field and so more bytes, which is why the size has to be measured
  // with the same expiry that is later published.
  if (auto lifetime = expiryDuration(expiry)) link.until = kPublishedAt.addSecs(lifetime->count());
  return static_cast<qsizetype>(dumpJsonUtf8(link.toJson()).size());
}

class ShareHostTest : public ::testing::Test {
 protected:
  // By default the server answers 200 with an empty body, which is enough for a publish to
  // succeed. Tests that need another reply replace this handler or set an answer for a path.
  ShareHostTest() {
    server_.handleOthers([](const LoopbackHttpServer::Request&) {
      return LoopbackHttpServer::Answer{200, "", Shape::Whole, 0, 0, {}, 0, "text/plain"};
    });
  }

  // The token callback reads the fixture's fields when it is called, so a test may change token_
  // or tokenThrows_ after the host was made. The clock is fixed at kPublishedAt, which makes end
  // dates exact. One limit serves for both time limits of the host.
  CloudflareShareHost host(int limitMs = 20000) {
    return CloudflareShareHost(
        server_.base(),
        [this](std::function<void(std::optional<QString>)> done) {
          ++tokenAsks_;
          if (tokenThrows_) throw std::runtime_error("keyring locked");
          done(token_);
        },
        http_, [] { return kPublishedAt; }, limitMs, limitMs);
  }

  ShareResult publish(CloudflareShareHost& on, const TaskTemplate& templ, Expiry expiry) {
    std::optional<ShareResult> result;
    on.publish(templ, expiry, [&](ShareResult r) { result = std::move(r); });
    EXPECT_TRUE(spinUntil([&] { return result.has_value(); }));
    // If no answer came, the expectation above has already failed; notConfigured is a result that
    // no caller of this helper expects, so it cannot pass for a good one.
    return result.value_or(ShareResult::failed(ShareFailure::notConfigured));
  }

  std::optional<ShareLink> fetch(CloudflareShareHost& on, const QString& id) {
    // An empty link is a valid answer, so a separate flag records that the callback ran.
    bool answered = false;
    std::optional<ShareLink> link;
    on.fetchLink(id, [&](std::optional<ShareLink> l) {
      answered = true;
      link = std::move(l);
    });
    EXPECT_TRUE(spinUntil([&] { return answered; }));
    return link;
  }

  LoopbackHttpServer server_;
  std::shared_ptr<HttpClient> http_ = std::make_shared<QtHttpClient>();
  std::optional<QString> token_ = QStringLiteral("tok-1");
  bool tokenThrows_ = false;
  int tokenAsks_ = 0;
};

TEST_F(ShareHostTest, PublishesALinkWithItsLifetime) {
  struct Case {
    Expiry expiry;
    const char* ttl;
    std::optional<qint64> untilAfterSecs;
  };
  // A week is 7 * 86400 = 604800 seconds, sent as text in the header. Without an end there is
  // neither a lifetime header nor an "until" field.
  const Case cases[] = {{Expiry::week, "604800", 7 * 86400},
                        {Expiry::hour, "3600", 3600},
                        {Expiry::noEnd, nullptr, std::nullopt}};
  auto on = host();
  for (const Case& c : cases) {
    const ShareResult result = publish(on, namedTemplate(), c.expiry);
    ASSERT_TRUE(result.link()) << c.ttl;
    const auto& sent = server_.requests().last();
    EXPECT_EQ(sent.method, "PUT");
    EXPECT_EQ(sent.target, QStringLiteral("/s/") + result.link()->id);
    EXPECT_TRUE(ShareIds::looksReal(result.link()->id));
    EXPECT_EQ(sent.header("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(sent.header("authorization"), "Bearer tok-1");
    // An absent header reads as an empty byte array, which is what the case without an end
    // compares against.
    EXPECT_EQ(sent.header("x-nolvex-ttl"), c.ttl ? QByteArray(c.ttl) : QByteArray());

    const Json body = parseJson(std::string_view(sent.body.constData(), size_t(sent.body.size())));
    // Writing the parsed body again must give the same bytes, so extra spaces or another key order
    // would show up here.
    EXPECT_EQ(sent.body, QByteArray::fromStdString(dumpJsonUtf8(body)));  // compact
    EXPECT_EQ(body["id"], toUtf8(result.link()->id));
    EXPECT_EQ(body["at"], "2025-06-10T10:15:00.125");
    EXPECT_EQ(body.contains("until"), c.untilAfterSecs.has_value());
    if (c.untilAfterSecs) {
      // Reads the date back through ShareLink, so the text sent and the reader are checked
      // together.
      const auto until = ShareLink::fromJson(body)->until;
      ASSERT_TRUE(until);
      EXPECT_EQ(kPublishedAt.secsTo(*until), *c.untilAfterSecs);
      EXPECT_EQ(result.link()->until, until);
    }
  }
}

TEST_F(ShareHostTest, SizeLimitIsCheckedBeforeTheToken) {
  const qsizetype base = linkBytes(namedTemplate(), Expiry::day);
  // Each plain x adds one byte, so base + (limit - base) lands exactly on the limit. The assertion
  // below confirms this before the test relies on it.
  const QString exact(CloudflareShareHost::kMaxUploadBytes - base, QLatin1Char('x'));
  ASSERT_EQ(linkBytes(namedTemplate(exact), Expiry::day), CloudflareShareHost::kMaxUploadBytes);

  auto on = host();
  EXPECT_TRUE(publish(on, namedTemplate(exact), Expiry::day).link());
  EXPECT_EQ(server_.requests().last().body.size(), CloudflareShareHost::kMaxUploadBytes);

  // One byte over the limit fails as tooBig both with a token and without one. If the token were
  // asked for first, the second round would answer signedOut and the counter would move.
  for (const std::optional<QString>& token :
       {std::optional<QString>(QStringLiteral("tok-1")), std::optional<QString>()}) {
    token_ = token;
    const int asked = tokenAsks_;
    const int sent = server_.totalRequests();
    const ShareResult result = publish(on, namedTemplate(exact + QLatin1Char('x')), Expiry::day);
    EXPECT_EQ(result.failure(), ShareFailure::tooBig);
    EXPECT_EQ(tokenAsks_, asked);
    EXPECT_EQ(server_.totalRequests(), sent);
  }
}

TEST_F(ShareHostTest, NoUsableTokenIsSignedOutAndSendsNothing) {
  auto on = host();
  // A token of blanks counts as no token, just like an absent one.
  for (const std::optional<QString>& token :
       {std::optional<QString>(QStringLiteral("  ")), std::optional<QString>()}) {
    token_ = token;
    EXPECT_EQ(publish(on, namedTemplate(), Expiry::day).failure(), ShareFailure::signedOut);
  }
  // The callback now throws before it calls done, and the host has to turn that into the same
  // signedOut answer so that the caller still hears back.
  tokenThrows_ = true;
  EXPECT_EQ(publish(on, namedTemplate(), Expiry::day).failure(), ShareFailure::signedOut);
  EXPECT_EQ(server_.totalRequests(), 0);
}

TEST_F(ShareHostTest, FailedUploadsAreOffline) {
  // The short limit of 400 ms lets the silent answer end in a timeout without holding up the run.
  auto on = host(400);
  const LoopbackHttpServer::Answer answers[] = {
      {500, "down"}, {200, "", Shape::Silent}, {302, "elsewhere"}};
  int next = 0;
  // Hands out the answers in order, one for each publish, so it relies on the host sending a
  // single request per call.
  server_.handleOthers([&](const LoopbackHttpServer::Request&) { return answers[next++]; });
  for (const auto& answer : answers) {
    EXPECT_EQ(publish(on, namedTemplate(), Expiry::day).failure(), ShareFailure::offline)
        << answer.status;
  }
  // With the server closed the connection itself fails, which must look the same to the caller as
  // a bad status.
  server_.close();
  EXPECT_EQ(publish(on, namedTemplate(), Expiry::day).failure(), ShareFailure::offline);
}

TEST_F(ShareHostTest, AbsentHostAnswersAtOnceWithoutRequests) {
  AbsentShareHost absent;
  std::optional<ShareResult> result;
  absent.publish(namedTemplate(), Expiry::week, [&](ShareResult r) { result = r; });
  // There is no spinning here: the callback must have run before publish returned.
  ASSERT_TRUE(result);
  EXPECT_FALSE(absent.canPublish());
  EXPECT_TRUE(host().canPublish());
  EXPECT_EQ(result->failure(), ShareFailure::notConfigured);
  EXPECT_FALSE(result->link());
  bool fetched = false;
  absent.fetchLink(QStringLiteral("abcdefghjkmn"), [&](std::optional<ShareLink> link) {
    fetched = true;
    EXPECT_FALSE(link);
  });
  EXPECT_TRUE(fetched);
}

TEST_F(ShareHostTest, FetchesWithoutAuthorizationAndReadsTheLink) {
  const ShareLink stored{QStringLiteral("abcdefghjkmn"), namedTemplate(), kPublishedAt,
                         std::nullopt};
  // Links are read from the path with ".json" at the end, while the upload above goes to the same
  // path without it.
  server_.answer(QStringLiteral("/s/abcdefghjkmn.json"),
                 {200,
                  QByteArray::fromStdString(dumpJsonUtf8(stored.toJson())),
                  Shape::Whole,
                  0,
                  0,
                  {},
                  0,
                  "application/json"});
  auto on = host();
  const auto link = fetch(on, QStringLiteral("abcdefghjkmn"));
  ASSERT_TRUE(link);
  EXPECT_EQ(link->templ.name, QStringLiteral("Plan the week"));
  const auto& sent = server_.requests().last();
  EXPECT_EQ(sent.method, "GET");
  EXPECT_EQ(sent.target, QStringLiteral("/s/abcdefghjkmn.json"));
  // The fixture has a token ready, so an empty header shows that the host did not attach it.
  EXPECT_TRUE(sent.header("authorization").isEmpty());
}

TEST_F(ShareHostTest, FetchAnswersNoneForWhatDoesNotRead) {
  const QByteArray good = QByteArray::fromStdString(
      dumpJsonUtf8(ShareLink{QStringLiteral("x"), namedTemplate(), kPublishedAt, {}}.toJson()));
  const qint64 cap = CloudflareShareHost::kMaxDownloadBytes;
  struct Case {
    const char* name;
    LoopbackHttpServer::Answer answer;
  };
  // Each row spoils one thing. The 404 carries a readable body, so the status alone must reject
  // it. The body over the cap is the good link followed by spaces, still valid JSON at cap + 1
  // bytes, so its size alone must reject it.
  const Case cases[] = {
      {"missing", {404, good}},
      {"over the cap", {200, good + QByteArray(cap + 1 - good.size(), ' ')}},
      {"streamed past the cap", {200, "", Shape::Chunked, 0, 64 * 1024 * 1024}},
      {"not JSON", {200, "{\"id\":"}},
      {"bad UTF-8", {200, "{\"id\":\"\xff\xfe\",\"template\":{\"name\":\"a\"}}"}},
      {"numeric at", {200, "{\"id\":\"x\",\"template\":{\"name\":\"a\"},\"at\":5}"}},
      {"empty id", {200, "{\"id\":\"\",\"template\":{\"name\":\"a\"}}"}},
      {"nameless template", {200, "{\"id\":\"x\",\"template\":{\"seconds\":60}}"}},
      {"empty body", {200, ""}},
  };
  auto on = host();
  for (const Case& c : cases) {
    server_.answerNext(QStringLiteral("/s/abcdefghjkmn.json"), c.answer);
    EXPECT_FALSE(fetch(on, QStringLiteral("abcdefghjkmn"))) << c.name;
  }
  // The 64 MiB stream was cut soon after the cap (what the server wrote includes the socket's
  // buffers).
  EXPECT_LT(server_.streamedBytes(), 4 * cap);
  // One request per case: a failed fetch is not tried again.
  EXPECT_EQ(server_.totalRequests(), static_cast<int>(std::size(cases)));

  // Right at the cap is still read.
  QByteArray padded = good;
  // The spaces go in before the last byte, the closing brace, so the text is exactly cap bytes
  // long and parses only if the last byte is read too.
  padded.insert(padded.size() - 1, QByteArray(cap - good.size(), ' '));
  server_.answerNext(QStringLiteral("/s/abcdefghjkmn.json"), {200, padded});
  EXPECT_TRUE(fetch(on, QStringLiteral("abcdefghjkmn")));
}

TEST_F(ShareHostTest, FetchOfATextThatIsNoIdSendsNothing) {
  auto on = host();
  // The texts break the id form in different ways: capitals, 11 or 13 characters instead of 12,
  // the digit 0, path characters and a space. The check comes before the network, so the server
  // sees nothing.
  for (const char* bad : {"ABCDEFGHJKMN", "abcdefghjkm", "abcdefghjkmnp", "abcdefghjk0n",
                          "../etc/pass", "abcd efghjkm"}) {
    EXPECT_FALSE(fetch(on, QString::fromUtf8(bad))) << bad;
  }
  EXPECT_EQ(server_.totalRequests(), 0);
}

TEST_F(ShareHostTest, PublicAddressesUseHttpsOnTheHostName) {
  auto on = host();
  // The port belongs to the host name and must survive into the public address, which is written
  // with https although the requests go to the loopback server.
  const QString expectedHost = QStringLiteral("127.0.0.1:%1").arg(server_.base().port());
  EXPECT_EQ(on.host(), expectedHost);
  const ShareResult result = publish(on, namedTemplate(), Expiry::day);
  ASSERT_TRUE(result.link());
  EXPECT_EQ(result.link()->urlOn(on.host()),
            QStringLiteral("https://%1/s/%2").arg(expectedHost, result.link()->id));
  EXPECT_EQ(shareHostNameOf(QStringLiteral("https://share.example.org")),
            QStringLiteral("share.example.org"));
}

}  // namespace
}  // namespace nolvex::testing
