/*
 * Exercises the sticker picker over a cache folder that a test fills by hand, a fake client that
 * refuses downloads, or a loopback server with scripted answers. What is on disk or on the server
 * has to be arranged before the sheet opens, since opening reads the cache and starts the
 * downloads for what it lacks. Cached pictures show at once, while downloaded ones need spinUntil.
 * Picking goes through a caller-supplied action whose completion decides whether the sheet closes
 * or stays, and the fixture counts the closings and collects the failures.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMovie>

#include "PaletteFixture.h"
#include "platform/QtHttpClient.h"
#include "state/stickers/StickerCache.h"
#include "support/FakeHttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/WebpFixtures.h"
#include "utils/stickers/NotoAnimatedEmoji.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/palette/StickerSheet.h"
#include "widgets/palette/StickerTile.h"

namespace nolvex {
namespace {

using testing::LoopbackHttpServer;
using testing::spinUntil;

const QString kNothingLoaded = QStringLiteral(
    "Nothing loaded yet. These come from the web, so this stays empty without a connection.");

// A pick action that keeps its completion, so a test decides when and how it ends.
struct HeldPick {
  int calls = 0;
  QString file;
  QString name;
  // Empty until the action has been called. Calling it earlier would throw std::bad_function_call.
  std::function<void(Status)> finish;

  // The returned action captures this, so the HeldPick must outlive every use the sheet makes of
  // it.
  StickerPickAction action() {
    return [this](const QString& f, const QString& n, std::function<void(Status)> done) {
      ++calls;
      file = f;
      name = n;
      finish = std::move(done);
    };
  }
};

class StickerSheetTest : public testing::PaletteFixture {
 protected:
  QString stickerFolder() const { return QDir(supportFolder()).filePath(QStringLiteral("stickers")); }
  // The file gets the name that StickerCache itself derives from the sticker, otherwise the cache
  // would not find it. Empty bytes leave a file of zero length, which one test relies on.
  void cache(const Sticker& sticker, const QByteArray& bytes) {
    QDir().mkpath(stickerFolder());
    QFile file(QDir(stickerFolder()).filePath(StickerCache::name(sticker)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  void cacheAll() {
    for (const Sticker& sticker : NotoAnimatedEmoji::all()) cache(sticker, picture_);
  }
  // The sticker cache fetches from server, patiently: a silent answer stays pending.
  void serveFrom(LoopbackHttpServer& server) {
    StickerSource source{server.base(), {5000, 5000, 600000, 600000, 8'388'608}, true};
    // The override must be in place before open(), so that the sheet works with this cache. It
    // uses a real QtHttpClient, which means requests show up in the server's counts and not in
    // fakeClient().
    container().overrideWith(stickerCacheProvider,
                             std::make_shared<StickerCache>(std::make_shared<QtHttpClient>(),
                                                            container().read(appFoldersProvider),
                                                            source));
  }
  testing::FakeHttpClient& fakeClient() {
    // The cast is unchecked and holds only while the container's client is the fixture's fake.
    return static_cast<testing::FakeHttpClient&>(*container().read(httpClientProvider));
  }
  // Without an argument the pick succeeds at once, which suits tests that never tap a tile.
  StickerSheet* open(StickerPickAction pick = [](auto, auto, auto done) {
    done(Status::success());
  }) {
    showStickerPicker(container(), &window(), std::move(pick), [this] { ++closedCount_; },
                      [this](const QString& failure) { failures_.append(failure); });
    return sheet<StickerSheet>();
  }
  // Sends one key press per character, as typing would, so the search runs through each partial
  // query. The key code is 0 because the line edit inserts the event's text.
  void type(StickerSheet* sheet, const QString& text) {
    for (const QChar c : text) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(sheet->field()->edit(), &key);
    }
  }
  // Selecting everything first makes a single Backspace empty the field in one edit, without
  // passing through shorter queries.
  void clear(StickerSheet* sheet) {
    sheet->field()->edit()->selectAll();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(sheet->field()->edit(), &key);
  }
  // Press and release both land on the tile's centre. The release reports no button as still held,
  // as Qt does once the left button is up.
  void tap(StickerTile* tile) {
    const QPointF at(tile->width() / 2.0, tile->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, tile->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, tile->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tile, &press);
    QApplication::sendEvent(tile, &release);
  }
  static QStringList idsOf(const std::vector<Sticker>& stickers) {
    QStringList ids;
    for (const Sticker& s : stickers) ids.append(s.id);
    return ids;
  }
  static const Sticker& row(int index) { return NotoAnimatedEmoji::all()[index]; }

  const QByteArray picture_ = testing::animatedWebp(QColor(255, 200, 40));
  int closedCount_ = 0;
  QStringList failures_;
};

TEST_F(StickerSheetTest, WithEveryPictureCachedAllSixtyFiveShowAtOnceInListOrder) {
  cacheAll();
  StickerSheet* sheet = open();
  ASSERT_NE(sheet, nullptr);
  // Read without waiting for events: with the whole set on disk the tiles must be there as soon as
  // the sheet opens, and the checks below confirm that nothing was requested.
  EXPECT_EQ(sheet->shownIds(), idsOf(NotoAnimatedEmoji::all()));
  EXPECT_EQ(sheet->countText(), QStringLiteral("65 loaded"));
  EXPECT_EQ(sheet->emptyMessage(), QString());
  EXPECT_EQ(sheet->attribution(), QStringLiteral("Noto Animated Emoji by Google — Apache 2.0"));
  EXPECT_TRUE(sheet->requested().isEmpty());
  EXPECT_TRUE(fakeClient().requested.isEmpty());
  EXPECT_EQ(sheet->window()->focusWidget(), sheet->field()->edit());
  EXPECT_EQ(sheet->field()->edit()->placeholderText(), QStringLiteral("Search stickers"));
  EXPECT_TRUE(sheet->field()->isOutlined());
  testing::drainEvents();

  // Six square tiles to a row, 6 apart, in an area 260 high.
  EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("StickerArea"))->height(),
            PaletteMetrics::kStickerAreaHeight);
  const StickerTile* first = sheet->tileFor(row(0).id);
  const StickerTile* second = sheet->tileFor(row(1).id);
  const StickerTile* seventh = sheet->tileFor(row(6).id);
  EXPECT_EQ(first->width(), first->height());
  EXPECT_GT(first->width(), 40);
  // QRect::right() is the last pixel inside the tile, hence the extra 1. A tile at x 0 and 50 wide
  // has right 49; with the next one at 56 the gap is 56 - 49 - 1 = 6.
  EXPECT_EQ(second->x() - first->geometry().right() - 1, PaletteMetrics::kStickerGap);
  // The seventh tile starts the second row, so it shares the first tile's x and lies one gap below
  // it.
  EXPECT_EQ(seventh->x(), first->x());
  EXPECT_EQ(seventh->y() - first->geometry().bottom() - 1, PaletteMetrics::kStickerGap);
  EXPECT_EQ(first->toolTip(), QStringLiteral("grin"));
  EXPECT_TRUE(first->hasPicture());
  // The pictures are animated WebP, read through Qt's image plug-in.
  QMovie movie(first->file());
  EXPECT_TRUE(movie.isValid());
  EXPECT_EQ(movie.frameCount(), 4);
}

TEST_F(StickerSheetTest, EmptyAreaTellsNothingMatchingFromNothingLoaded) {
  // No cached picture and no server: every download is refused.
  StickerSheet* sheet = open();
  ASSERT_NE(sheet, nullptr);
  // Waits until all 65 downloads have been asked for, so the count can serve as the baseline for
  // the repeat check at the end.
  ASSERT_TRUE(spinUntil([&] { return fakeClient().requested.size() == 65; }));
  EXPECT_EQ(sheet->emptyMessage(), kNothingLoaded);
  EXPECT_EQ(sheet->countText(), QStringLiteral("0 loaded"));

  type(sheet, QStringLiteral("laugh"));
  // "laugh" does match stickers, only none of them has a picture. The message must therefore still
  // speak of nothing loaded, not of nothing matching.
  EXPECT_EQ(sheet->emptyMessage(), kNothingLoaded);
  clear(sheet);
  // The query as typed, blanks and capitals kept.
  type(sheet, QStringLiteral(" Qq\"Q"));
  EXPECT_EQ(sheet->emptyMessage(), QStringLiteral("Nothing matches \" Qq\"Q\"."));
  // A sticker that failed is not asked for again while the sheet stays open.
  clear(sheet);
  // Gives a repeated request the chance to go out before the count is compared.
  testing::drainEvents();
  EXPECT_EQ(fakeClient().requested.size(), 65);
}

TEST_F(StickerSheetTest, ACachedPictureOfZeroBytesIsDownloadedAgain) {
  LoopbackHttpServer server;
  serveFrom(server);
  // An empty file must count as missing. If it were taken as cached, the tile would have no
  // picture and the download would never start.
  cache(row(0), QByteArray());
  server.answer(row(0).url.path(), {200, picture_});
  StickerSheet* sheet = open();
  ASSERT_TRUE(spinUntil([&] { return sheet->shownIds() == QStringList{row(0).id}; }));
  EXPECT_EQ(server.requestCount(row(0).url.path()), 1);
  // The download has to replace the empty file on disk, not just fill the tile.
  EXPECT_EQ(QFileInfo(QDir(stickerFolder()).filePath(StickerCache::name(row(0)))).size(),
            picture_.size());
}

TEST_F(StickerSheetTest, TypingWhileDownloadsRunShowsOnlyArrivedMatchesAndClearingFetchesNoneTwice) {
  LoopbackHttpServer server;
  serveFrom(server);
  // Four pictures arrive; the others stay on their way.
  for (const Sticker& s : NotoAnimatedEmoji::all()) {
    server.answer(s.url.path(), {200, {}, LoopbackHttpServer::Shape::Silent});
  }
  // This must come after the loop above, because the later answer for a path takes the place of
  // the silent one.
  for (int index : {0, 1, 2, 3}) server.answer(row(index).url.path(), {200, picture_});
  StickerSheet* sheet = open();
  ASSERT_NE(sheet, nullptr);
  type(sheet, QStringLiteral("laugh"));
  ASSERT_TRUE(spinUntil([&] { return sheet->shownIds() == QStringList({row(1).id, row(2).id}); }));
  // The count follows the search: four pictures can arrive, but only the two that match "laugh"
  // are counted.
  EXPECT_EQ(sheet->countText(), QStringLiteral("2 loaded"));
  // Row 3 does not match the query and is fetched all the same, so downloads run independently of
  // the search.
  ASSERT_TRUE(spinUntil([&] { return server.requestCount(row(3).url.path()) == 1; }));

  clear(sheet);
  ASSERT_TRUE(spinUntil([&] { return sheet->shownIds().size() == 4; }));
  EXPECT_EQ(sheet->shownIds(), QStringList({row(0).id, row(1).id, row(2).id, row(3).id}));
  testing::drainEvents();
  for (const Sticker& s : NotoAnimatedEmoji::all()) {
    // At most one, not exactly one, since a request may still be waiting its turn behind the
    // silent answers. The sheet's own list below shows that all 65 were asked for.
    EXPECT_LE(server.requestCount(s.url.path()), 1) << s.id.toStdString();
  }
  EXPECT_EQ(sheet->requested().size(), 65);
}

TEST_F(StickerSheetTest, APictureThatCannotBeDecodedShowsAnEmptySquare) {
  // The bytes are not empty, so the file counts as cached and gets a tile; only decoding fails.
  cache(row(0), QByteArray("not a picture at all"));
  StickerSheet* sheet = open();
  ASSERT_EQ(sheet->shownIds(), QStringList{row(0).id});
  EXPECT_FALSE(sheet->tileFor(row(0).id)->hasPicture());
  const QImage drawn = sheet->tileFor(row(0).id)->grab().toImage();
  // The centre must be transparent or of the same colour as a point near the left edge, which
  // rules out anything drawn in the middle, whatever the background is.
  EXPECT_TRUE(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2).alpha() == 0 ||
              drawn.pixelColor(drawn.width() / 2, drawn.height() / 2) ==
                  drawn.pixelColor(2, drawn.height() / 2));
}

TEST_F(StickerSheetTest, APickHandsOverTheCachedFileAndNameThenCloses) {
  cacheAll();
  HeldPick held;
  StickerSheet* sheet = open(held.action());
  tap(sheet->tileFor(row(3).id));
  EXPECT_EQ(held.calls, 1);
  EXPECT_EQ(held.file, QDir(stickerFolder()).filePath(QStringLiteral("noto-1f60d.webp")));
  EXPECT_EQ(held.name, QStringLiteral("heart eyes"));
  // finish has not been called yet, so the pick is still running, and that locks the other tiles
  // as well as the tapped one.
  EXPECT_TRUE(sheet->isBusy());
  EXPECT_FALSE(sheet->tileFor(row(4).id)->isInteractive());

  // A second tap while the first pick runs does nothing.
  tap(sheet->tileFor(row(4).id));
  // Calling pick() directly gets past the locked tiles, so this checks the guard in the sheet
  // itself.
  sheet->pick(QStringLiteral("/elsewhere"), QStringLiteral("elsewhere"));
  EXPECT_EQ(held.calls, 1);
  EXPECT_EQ(closedCount_, 0);

  // Only a successful completion closes the sheet and reports the closing, exactly once.
  held.finish(Status::success());
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(closedCount_, 1);
  EXPECT_TRUE(failures_.isEmpty());
}

TEST_F(StickerSheetTest, AFailingPickClearsBusyKeepsTheSheetAndReachesTheCaller) {
  cacheAll();
  HeldPick held;
  StickerSheet* sheet = open(held.action());
  tap(sheet->tileFor(row(0).id));
  // A failure hands its message to the caller and unlocks the tiles, so the user can pick again in
  // the same sheet.
  held.finish(Status::failure(QStringLiteral("the board is gone")));
  EXPECT_FALSE(sheet->isBusy());
  EXPECT_TRUE(sheet->tileFor(row(0).id)->isInteractive());
  EXPECT_NE(overlay(), nullptr);
  EXPECT_EQ(failures_, QStringList{QStringLiteral("the board is gone")});

  // A pick action that throws fails the same way.
  StickerSheet* same = sheet;
  // The first sheet is dismissed and events are drained before the second opens, so
  // sheet<StickerSheet>() can only find the new one. The old pointer must not be used after this.
  overlay()->dismiss();
  testing::drainEvents();
  same = open([](auto, auto, auto) { throw std::runtime_error("no room"); });
  // The exception leaves the action before any completion is called. The sheet has to catch it
  // during the tap, clear its busy state and pass what() on as the failure.
  tap(same->tileFor(row(0).id));
  EXPECT_FALSE(same->isBusy());
  EXPECT_NE(overlay(), nullptr);
  EXPECT_EQ(failures_.last(), QStringLiteral("no room"));
}

TEST_F(StickerSheetTest, ADownloadFinishingAfterTheSheetClosedStillFillsTheCache) {
  LoopbackHttpServer server;
  serveFrom(server);
  server.answer(row(0).url.path(), {200, picture_});
  StickerSheet* sheet = open();
  ASSERT_NE(sheet, nullptr);
  // The sheet closes right after opening, before the test has let any download finish. The
  // transfer must therefore belong to the cache and not to the sheet.
  overlay()->dismiss();
  testing::drainEvents();
  const QString file = QDir(stickerFolder()).filePath(StickerCache::name(row(0)));
  // Comparing sizes waits for the complete picture, not merely for the file to appear.
  ASSERT_TRUE(spinUntil([&] { return QFileInfo(file).size() == picture_.size(); }));
  // The next opening shows it at once, without the network.
  server.close();
  StickerSheet* again = open();
  EXPECT_TRUE(again->shownIds().contains(row(0).id));
}

}  // namespace
}  // namespace nolvex
