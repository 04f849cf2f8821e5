/*
 * Checks a disk cache that downloads sticker pictures over HTTP, mostly against a loopback server
 * whose answers are set per path, and with a fake client where only the outgoing request matters.
 * A fetch answers through a callback, so the tests start it, run the event loop until the callback
 * has come, and then look at the file, the folder and the server's counters. The server's answer
 * has to be set before the event loop runs for the fetch that needs it. A refused download answers
 * nullopt and leaves no file behind.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "platform/QtHttpClient.h"
#include "state/stickers/StickerCache.h"
#include "support/AppFixture.h"
#include "support/FakeHttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/WebpFixtures.h"
#include "utils/stickers/NotoAnimatedEmoji.h"

namespace nolvex {
namespace {

using testing::LoopbackHttpServer;
using testing::spinUntil;
using Shape = LoopbackHttpServer::Shape;

// 8 * 1024 * 1024 bytes. The tests use it both as the size cap and to build answers just over or
// several times over that cap.
constexpr qint64 kEightMiB = 8'388'608;

// One fetch's answer, once it came.
struct FetchResult {
  // Kept apart from file, because a failed fetch leaves file empty too; only done tells a failure
  // from an answer still to come.
  bool done = false;
  std::optional<QString> file;
};

// A cache over a stand-in server on 127.0.0.1 with short limits, in the fixture's folder.
class StickerCacheTest : public testing::AppFixture {
 protected:
  StickerCacheTest() : cache_(makeCache(server_.base())) {}

  std::unique_ptr<StickerCache> makeCache(const QUrl& host) {
    StickerSource source{host, {}, true};
    // The third value limits the wait for the head and the fourth the silence within a body, in
    // milliseconds. The 300 makes a stalled body fail quickly.
    source.limits = StickerDownloadLimits{2000, 2000, 2000, 300, kEightMiB};
    return std::make_unique<StickerCache>(std::make_shared<QtHttpClient>(),
                                          container().read(appFoldersProvider), source);
  }

  // The row is used as an index without a check, so it must stay below the size of the list.
  const Sticker& sticker(int row = 0) const { return NotoAnimatedEmoji::all()[row]; }
  static QString pathOf(const Sticker& sticker) { return sticker.url.path(); }
  QString folder() { return *cache_->store(); }
  QString finalPath(const Sticker& s) { return QDir(folder()).filePath(StickerCache::name(s)); }

  // Starts a fetch and returns without waiting. The callback shares ownership of the result, so a
  // late answer still has somewhere to go when the caller has already let go of it.
  std::shared_ptr<FetchResult> fetch(const Sticker& s) {
    auto result = std::make_shared<FetchResult>();
    cache_->fetch(s, [result](std::optional<QString> file) {
      result->done = true;
      result->file = std::move(file);
    });
    return result;
  }
  // Runs the event loop until the answer comes. If the wait runs out, a test failure is recorded
  // and nullopt comes back, which on its own looks the same as a refused download.
  std::optional<QString> fetchAndWait(const Sticker& s) {
    auto result = fetch(s);
    EXPECT_TRUE(spinUntil([&] { return result->done; }));
    return result->file;
  }
  // Hidden files are listed too, so a leftover whose name starts with a dot would also show up.
  QStringList filesInFolder() { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }

  // Must stay declared before cache_: members are built in this order, so base() is called on a
  // finished server, and the cache is destroyed before the server it talks to.
  LoopbackHttpServer server_;
  std::unique_ptr<StickerCache> cache_;
  const QByteArray picture_ = testing::animatedWebp(Qt::yellow);
};

TEST_F(StickerCacheTest, TheFolderIsStickersUnderTheSupportFolderFoundOnce) {
  const std::optional<QString> store = cache_->store();
  ASSERT_TRUE(store);
  EXPECT_EQ(*store, QDir(supportFolder()).filePath(QStringLiteral("stickers")));
  EXPECT_TRUE(QFileInfo(*store).isDir());
  QDir(*store).removeRecursively();
  // Remembered: the second call does not look again.
  EXPECT_EQ(cache_->store(), store);
}

TEST_F(StickerCacheTest, AGoodAnswerIsWrittenUnderTheFinalNameWithNoPartLeft) {
  ASSERT_FALSE(picture_.isEmpty());
  server_.answer(pathOf(sticker()), {200, picture_});
  const std::optional<QString> file = fetchAndWait(sticker());
  ASSERT_TRUE(file);
  EXPECT_EQ(*file, finalPath(sticker()));
  QFile written(*file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), picture_);
  EXPECT_EQ(filesInFolder(), QStringList{StickerCache::name(sticker())});
  EXPECT_FALSE(cache_->isFetching(sticker().id));
  // The request closes its connection rather than keeping it for others.
  EXPECT_EQ(server_.lastHeaders().value("connection").toLower(), QByteArray("close"));
  // Cached now: the next fetch answers the file without asking the server.
  EXPECT_EQ(fetchAndWait(sticker()), file);
  EXPECT_EQ(server_.totalRequests(), 1);
}

TEST_F(StickerCacheTest, RefusedAnswersLeaveNoFileUnderTheFinalName) {
  struct Case {
    const char* what;
    LoopbackHttpServer::Answer answer;
  };
  // The rows fail at different points: by status, by an empty body, by the declared length, by the
  // bytes counted while streaming, and by silence. The 203 row carries the whole picture and is
  // refused for its status alone.
  const Case cases[] = {
      {"not found", {404, "missing"}},
      {"a status other than 200", {203, picture_}},
      {"an empty body", {200, {}}},
      {"a declared length over the cap", {200, {}, Shape::DeclaredOnly, kEightMiB + 1}},
      {"a streamed body growing past the cap", {200, {}, Shape::Chunked, 0, 3 * kEightMiB}},
      {"a body that stalls", {200, picture_.left(100), Shape::Stalled}},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh sticker for each case keeps the file or answer of one case from affecting the next.
    const Sticker& s = sticker(row++);
    server_.answer(pathOf(s), c.answer);
    EXPECT_EQ(fetchAndWait(s), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(finalPath(s)));
    EXPECT_FALSE(cache_->isFetching(s.id));
  }
  // Looking at the whole folder also catches partial files left under another name.
  EXPECT_TRUE(filesInFolder().isEmpty()) << filesInFolder().join(", ").toStdString();
}

TEST_F(StickerCacheTest, OversizedAnswersAreAbandonedBeforeTheirBodyIsRead) {
  server_.answer(pathOf(sticker(0)), {200, {}, Shape::DeclaredOnly, kEightMiB + 1});
  // The silence limit is long here, so only the refusal at the head can end the download.
  StickerSource patient{server_.base(), {2000, 2000, 2000, 600000, kEightMiB}, true};
  StickerCache cache(std::make_shared<QtHttpClient>(), container().read(appFoldersProvider),
                     patient);
  bool done = false;
  cache.fetch(sticker(0), [&](std::optional<QString> file) {
    done = true;
    EXPECT_EQ(file, std::nullopt);
  });
  // Both conditions are waited for, since the server may notice the dropped connection only after
  // the callback has run.
  ASSERT_TRUE(spinUntil([&] { return done && server_.abandoned() == 1; }));

  // A streamed body is counted as it arrives and dropped soon after the cap.
  server_.answer(pathOf(sticker(1)), {200, {}, Shape::Chunked, 0, 4 * kEightMiB});
  EXPECT_EQ(fetchAndWait(sticker(1)), std::nullopt);
  ASSERT_TRUE(spinUntil([&] { return server_.abandoned() == 2; }));
  // Of the 32 MiB on offer, less than 16 MiB may have been sent. The slack above the 8 MiB cap
  // leaves room for data already on its way when the client hangs up.
  EXPECT_LT(server_.streamedBytes(), 2 * kEightMiB);
}

TEST_F(StickerCacheTest, SlowServersAreGivenUpAfterTheirLimit) {
  // Silent after the request: the head limit; a body that stops: the silence limit.
  StickerSource source{server_.base(), {2000, 2000, 200, 600000, kEightMiB}, true};
  // With 200 ms for the head against 600000 ms for silence, a server that never answers has to run
  // into the head limit.
  StickerCache headLimited(std::make_shared<QtHttpClient>(),
                           container().read(appFoldersProvider), source);
  server_.answer(pathOf(sticker(0)), {200, {}, Shape::Silent});
  bool done = false;
  headLimited.fetch(sticker(0), [&](std::optional<QString> file) {
    done = true;
    EXPECT_EQ(file, std::nullopt);
  });
  ASSERT_TRUE(spinUntil([&] { return done; }));

  server_.answer(pathOf(sticker(1)), {200, picture_.left(64), Shape::Stalled});
  // Here cache_ and its silence limit of 300 ms apply: 64 bytes arrive and then nothing more.
  EXPECT_EQ(fetchAndWait(sticker(1)), std::nullopt);
  EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(StickerCacheTest, AnEmptyCachedFileIsFetchedAgain) {
  QFile empty(finalPath(sticker()));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  // A file of zero bytes does not count as cached, which is why the fetch below goes to the
  // server.
  EXPECT_EQ(StickerCache::cached(sticker(), folder()), std::nullopt);
  server_.answer(pathOf(sticker()), {200, picture_});
  EXPECT_EQ(fetchAndWait(sticker()), finalPath(sticker()));
  EXPECT_EQ(server_.totalRequests(), 1);
  EXPECT_EQ(QFileInfo(finalPath(sticker())).size(), picture_.size());
}

TEST_F(StickerCacheTest, ConcurrentFetchesOfOneStickerShareOneRequest) {
  server_.answer(pathOf(sticker()), {200, picture_});
  auto first = fetch(sticker());
  // Both calls are made before the event loop runs, so the first download is still open when the
  // second caller joins it.
  auto second = fetch(sticker());
  EXPECT_TRUE(cache_->isFetching(sticker().id));
  ASSERT_TRUE(spinUntil([&] { return first->done && second->done; }));
  EXPECT_EQ(server_.totalRequests(), 1);
  EXPECT_EQ(first->file, finalPath(sticker()));
  EXPECT_EQ(second->file, first->file);
}

TEST_F(StickerCacheTest, AfterAFailureTheNextFetchTriesAgain) {
  server_.answer(pathOf(sticker()), {500, "busy"});
  EXPECT_EQ(fetchAndWait(sticker()), std::nullopt);
  // Replaces the answer for the same path. The two requests counted below show that the failure
  // was not remembered.
  server_.answer(pathOf(sticker()), {200, picture_});
  EXPECT_EQ(fetchAndWait(sticker()), finalPath(sticker()));
  EXPECT_EQ(server_.totalRequests(), 2);
}

TEST_F(StickerCacheTest, ALeftOverPartFileIsOverwrittenByTheNextSuccess) {
  const QString part = finalPath(sticker()) + QStringLiteral(".part");
  QFile leftOver(part);
  ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
  // Three times the picture's length, so writing over the old part without truncating it would
  // leave extra bytes at the end and break the comparison below.
  leftOver.write(QByteArray(3 * picture_.size(), 'x'));
  leftOver.close();
  // A partial download is never mistaken for the picture.
  EXPECT_EQ(StickerCache::cached(sticker(), folder()), std::nullopt);

  server_.answer(pathOf(sticker()), {200, picture_});
  ASSERT_EQ(fetchAndWait(sticker()), finalPath(sticker()));
  QFile written(finalPath(sticker()));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), picture_);
  EXPECT_FALSE(QFileInfo::exists(part));
}

TEST_F(StickerCacheTest, AFailedDownloadKeepsAnEarlierCompletePicture) {
  // A cached picture is answered without a request, so a later refusal cannot replace it.
  server_.answer(pathOf(sticker()), {200, picture_});
  ASSERT_TRUE(fetchAndWait(sticker()));
  // At twice the cap this answer would be refused if it were asked for; the count of one request
  // shows that it was not.
  server_.answer(pathOf(sticker()), {200, {}, Shape::Chunked, 0, 2 * kEightMiB});
  EXPECT_EQ(fetchAndWait(sticker()), finalPath(sticker()));
  EXPECT_EQ(QFileInfo(finalPath(sticker())).size(), picture_.size());
  EXPECT_EQ(server_.totalRequests(), 1);
}

TEST_F(StickerCacheTest, AllStickersFetchInParallelOnceAndThenFromTheCache) {
  for (const Sticker& s : NotoAnimatedEmoji::all()) server_.answer(pathOf(s), {200, picture_});
  std::vector<std::shared_ptr<FetchResult>> results;
  // None of these is waited for, so all 65 fetches are started before the event loop runs.
  for (const Sticker& s : NotoAnimatedEmoji::all()) results.push_back(fetch(s));
  ASSERT_TRUE(spinUntil([&] {
    return std::all_of(results.begin(), results.end(), [](const auto& r) { return r->done; });
  }));
  EXPECT_EQ(server_.totalRequests(), 65);
  for (const auto& result : results) EXPECT_TRUE(result->file);
  EXPECT_EQ(filesInFolder().size(), 65);

  // Dropping the finished results first makes the wait below depend on the second round alone.
  results.clear();
  for (const Sticker& s : NotoAnimatedEmoji::all()) results.push_back(fetch(s));
  ASSERT_TRUE(spinUntil([&] {
    return std::all_of(results.begin(), results.end(), [](const auto& r) { return r->done; });
  }));
  EXPECT_EQ(server_.totalRequests(), 65);
}

TEST_F(StickerCacheTest, OnlyHttpsLeavesTheMachineAndPlainHttpOnlyToLoopbackWhenAllowed) {
  // The fake refuses requests, so every row answers nullopt whether or not one was sent. The
  // recorded URLs are what tells the two apart.
  auto client = std::make_shared<testing::FakeHttpClient>();
  struct Case {
    const char* host;
    bool allowLoopbackHttp;
    const char* expectedUrl;  // empty: no request at all
  };
  // Plain HTTP needs both a loopback host and the flag: the second row lacks the host, the third
  // the flag. FTP and an empty host are turned down even with the flag set.
  const Case cases[] = {
      {"https://stickers.example.test", false,
       "https://stickers.example.test/s/e/notoemoji/latest/1f600/512.webp"},
      {"http://stickers.example.test", true, ""},
      {"http://127.0.0.1:9", false, ""},
      {"http://127.0.0.1:9", true, "http://127.0.0.1:9/s/e/notoemoji/latest/1f600/512.webp"},
      {"ftp://127.0.0.1", true, ""},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    client->requested.clear();
    // The source's host replaces that of the sticker's own URL, while the sticker's path is kept.
    StickerCache cache(client, container().read(appFoldersProvider),
                       StickerSource{QUrl(QString::fromUtf8(c.host)), {}, c.allowLoopbackHttp});
    bool done = false;
    cache.fetch(sticker(), [&](std::optional<QString> file) {
      done = true;
      EXPECT_EQ(file, std::nullopt);
    });
    ASSERT_TRUE(spinUntil([&] { return done; }));
    const QStringList expected =
        *c.expectedUrl ? QStringList{QString::fromUtf8(c.expectedUrl)} : QStringList{};
    EXPECT_EQ(client->requested, expected);
  }
  // The build's host is HTTPS, and the live request asks for the head and body limits.
  EXPECT_EQ(StickerSource::ofBuild().host.scheme(), QStringLiteral("https"));
  EXPECT_FALSE(StickerSource::ofBuild().allowLoopbackHttp);
}

TEST_F(StickerCacheTest, TheRequestCarriesTheDownloadLimits) {
  auto client = std::make_shared<testing::FakeHttpClient>();
  // Uses the build's own source, so the numbers below are the build's limits and not the short
  // ones of the fixture.
  StickerCache cache(client, container().read(appFoldersProvider), StickerSource::ofBuild());
  bool done = false;
  cache.fetch(sticker(), [&](std::optional<QString>) { done = true; });
  ASSERT_TRUE(spinUntil([&] { return done; }));
  const HttpRequest& request = client->lastRequest;
  EXPECT_EQ(request.method, QByteArray("GET"));
  EXPECT_EQ(request.connectTimeoutMs, 12000);
  EXPECT_EQ(request.openTimeoutMs, 12000);
  EXPECT_EQ(request.headTimeoutMs, 12000);
  EXPECT_EQ(request.timeoutMs, 12000);
  EXPECT_EQ(request.maxBodyBytes, kEightMiB);
  EXPECT_TRUE(request.closeConnection);
}

}  // namespace
}  // namespace nolvex
