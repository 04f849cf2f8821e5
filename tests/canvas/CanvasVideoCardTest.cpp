/*
 * Exercises the video card of a full-screen canvas against a fake player whose position, end and
 * playing state are reported by hand. A test opens a canvas from JSON, drives the card or the
 * player's log, and then checks the seeks, the closes and the JSON that the section hands back.
 * That text is kept in the fixture, so closing and opening again with it shows what survives. The
 * player is shared through one active video cell, so the tests also cover who holds it when cards
 * compete, close or are deleted.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "core/cells/Container.h"
#include "models/canvas/CanvasContent.h"
#include "platform/PlatformCells.h"
#include "state/canvas/ActiveCanvasVideo.h"
#include "support/AppFixture.h"
#include "support/FakeMedia.h"
#include "canvas/HandTimers.h"
#include "widgets/inspector/canvas/CanvasVideoWidget.h"
#include "widgets/inspector/canvas/DrawingCanvasSection.h"

namespace nolvex {
namespace {

// The extra text is pasted in before the closing brace, so it must bring its own leading comma, as
// in ,"mut":true. The id fills both the id and the path: v1 gives /v1.mp4.
QString videoItem(const QString& id, qint64 pos, const QString& extra = QString()) {
  return QStringLiteral(R"({"id":"%1","x":100,"y":100,"w":240,"h":160,"p":"/%1.mp4","pos":%2%3})")
      .arg(id)
      .arg(pos)
      .arg(extra);
}

QString videosJson(const QStringList& items) {
  return QStringLiteral(R"({"s":[],"t":[],"i":[],"v":[%1]})").arg(items.join(QLatin1Char(',')));
}

class CanvasVideoCardTest : public testing::AppFixture {
 protected:
  CanvasVideoCardTest()
      : media(std::make_shared<testing::FakeMediaPlayer>()),
        timers(std::make_shared<testing::HandTimers>()) {
    // Opening completes without a finishOpen call, using the duration set here. A test that needs
    // another length must set it before it calls open().
    media->openAtOnce = true;
    media->openDuration = 20000;
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel), media);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
  }

  // Stores are counted as well as kept, so a test can tell a repeated save from no save even when
  // the text is the same.
  void open(const QString& json) {
    DrawingCanvasInputs inputs;
    inputs.content = json;
    inputs.fullScreen = true;
    inputs.onChanged = [this](const std::optional<QString>& text) {
      stored = text;
      ++stores;
    };
    inputs.makeTimer = [clock = timers] { return clock->make(); };
    section = std::make_unique<DrawingCanvasSection>(container(), QStringLiteral("canvas-pane-v"),
                                                     std::move(inputs));
    section->resize(900, 600);
    section->show();
    testing::drainEvents();
  }
  // Closes the canvas as "Done" does: the section goes, the toolbar release follows the frame.
  void close() {
    section.reset();
    testing::drainEvents();
  }
  CanvasVideoWidget* card(const QString& id = QStringLiteral("v1")) {
    // The cast is unchecked, so the id must name a video item on the open canvas.
    return static_cast<CanvasVideoWidget*>(section->itemView(QStringLiteral("vid-") + id));
  }
  // Needs at least one store to have happened and at least one video in it.
  qint64 storedPos() { return CanvasContent::decode(stored).value().videos.at(0).positionMs; }

  std::shared_ptr<testing::FakeMediaPlayer> media;
  std::shared_ptr<testing::HandTimers> timers;
  std::unique_ptr<DrawingCanvasSection> section;
  std::optional<QString> stored;
  int stores = 0;
};

TEST_F(CanvasVideoCardTest, AStoredPositionOpensPausedThereAndTheLabelReadsIt) {
  // Two hours, so that the label has an hours part to show once the position passes one hour.
  media->openDuration = 7200000;
  open(videosJson({videoItem(QStringLiteral("v1"), 65000)}));
  ASSERT_TRUE(card()->attached());
  EXPECT_EQ(media->last().opened, QStringList{QStringLiteral("/v1.mp4")});
  // The saved position is reached by a seek alone: the card does not start the player to get
  // there.
  EXPECT_EQ(media->last().seeks, std::vector<qint64>{65000});
  EXPECT_EQ(media->last().plays, 0);
  EXPECT_FALSE(card()->playing());
  EXPECT_TRUE(card()->timeLabel().startsWith(QStringLiteral("01:05 / ")));
  // 3,723,000 ms is 3,600 + 120 + 3 seconds, hence 1:02:03. Below an hour the hours are left out,
  // as in 01:05 above.
  media->last().reportPosition(3723000);
  EXPECT_EQ(card()->timeLabel(), QStringLiteral("1:02:03 / 2:00:00"));
  // The sides are limited separately, not scaled together: the width 100 rises to 120 and the
  // height 1,000 drops to 720.
  EXPECT_EQ(CanvasVideoWidget::clampedSize(QSizeF(100, 1000)), QSizeF(120, 720));
}

TEST_F(CanvasVideoCardTest, ALengthUnknownShowsNoLabelAndTheTrackDoesNothing) {
  // A duration of 0 stands for a length not known, so a fraction of the track has no position to
  // seek to.
  media->openDuration = 0;
  open(videosJson({videoItem(QStringLiteral("v1"), 0)}));
  EXPECT_TRUE(card()->timeLabel().isEmpty());
  card()->seekToFraction(0.5);
  EXPECT_TRUE(media->last().seeks.empty());
}

TEST_F(CanvasVideoCardTest, TheLoopJumpsBackOnlyForAWholeRangeInOrder) {
  struct Case {
    const char* extra;
    bool loops;
  };
  // Only the first case has both ends with the start before the end. The others lack one end or
  // have them reversed, and play straight through.
  for (const Case& c : {Case{R"(,"ls":10000,"le":15000)", true}, Case{R"(,"le":15000)", false},
                        Case{R"(,"ls":10000)", false}, Case{R"(,"ls":9000,"le":5000)", false}}) {
    SCOPED_TRACE(c.extra);
    open(videosJson({videoItem(QStringLiteral("v1"), 0, QString::fromLatin1(c.extra))}));
    testing::FakeMediaLog& log = media->last();
    log.reportPosition(12000);
    EXPECT_EQ(card()->positionMs(), 12000);
    log.reportPosition(15000);
    if (c.loops) {
      // Reaching the end at 15,000 seeks to 10,000 in place of taking the report, so the card
      // keeps 12,000 until the player reports again.
      EXPECT_EQ(log.seeks, std::vector<qint64>{10000});
      EXPECT_EQ(card()->positionMs(), 12000);
      const auto band = card()->loopBandRect();
      ASSERT_TRUE(band);
      const QRectF track = card()->trackRect();
      // In a clip of 20,000 ms the range starts at 10,000 / 20,000 = 0.5 of the track and spans
      // 5,000 / 20,000 = 0.25.
      EXPECT_DOUBLE_EQ(band->left() - track.left(), track.width() * 0.5);
      EXPECT_DOUBLE_EQ(band->width(), track.width() * 0.25);
    } else {
      EXPECT_TRUE(log.seeks.empty());
      EXPECT_EQ(card()->positionMs(), 15000);
      EXPECT_FALSE(card()->loopBandRect());
    }
    // Closes the paused player too, so the next case starts with a fresh log and no seeks in it.
    close();
  }
}

TEST_F(CanvasVideoCardTest, PlayingSavesEveryThreeSecondsUntilTheEndAndOnceAsTheCardGoes) {
  open(videosJson({videoItem(QStringLiteral("v1"), 0)}));
  testing::FakeMediaLog& log = media->last();
  card()->togglePlay();
  EXPECT_EQ(log.plays, 1);
  // The toggle only asks the player to play; the card counts as playing once the player reports
  // it.
  log.reportPlaying(true);
  log.reportPosition(2500);
  const int before = stores;
  timers->advance(3000);
  EXPECT_EQ(stores, before + 1);
  EXPECT_EQ(storedPos(), 2500);
  log.reportPosition(19900);
  log.reportEnd();
  EXPECT_FALSE(card()->playing());
  // Room for three more saves at 3,000 ms each, but the end has stopped them.
  timers->advance(9000);
  EXPECT_EQ(stores, before + 1);
  card()->togglePlay();  // the player starts a finished clip again from the start
  EXPECT_EQ(log.plays, 2);
  close();
  // Closing adds one save, which carries the last reported position, 19,900.
  EXPECT_EQ(stores, before + 2);
  EXPECT_EQ(storedPos(), 19900);
}

TEST_F(CanvasVideoCardTest, APausedVideoClosesWithTheCanvasAndReopensAtTheSavedPosition) {
  open(videosJson({videoItem(QStringLiteral("v1"), 0)}));
  media->last().reportPosition(42500);
  close();
  EXPECT_EQ(media->logs[0]->closes, 1);
  ASSERT_TRUE(stored);
  open(*stored);
  // The first player was closed with the canvas, so reopening needs a second session, which seeks
  // to the saved 42,500.
  ASSERT_EQ(media->logs.size(), 2u);
  EXPECT_EQ(media->last().seeks, std::vector<qint64>{42500});
  EXPECT_TRUE(card()->attached());
}

TEST_F(CanvasVideoCardTest, APlayingVideoGoesOnWithoutSavesAndIsShownPlayingWhenReopened) {
  open(videosJson({videoItem(QStringLiteral("v1"), 0)}));
  // Bound to the first log by index, as the test goes on to show that no second one appears.
  testing::FakeMediaLog& log = *media->logs[0];
  card()->togglePlay();
  log.reportPlaying(true);
  log.reportPosition(5000);
  close();
  EXPECT_EQ(log.closes, 0);
  // Taken after closing, so that a save made by the closing itself does not count as one made
  // while no card is shown.
  const int afterClose = stores;
  log.reportPosition(9000);
  timers->advance(9000);
  EXPECT_EQ(stores, afterClose);

  // Nothing was stored after the 9,000 report, so the position the card shows next comes from the
  // live player and not from this text.
  open(*stored);
  EXPECT_EQ(media->logs.size(), 1u);  // the same open video, unchanged
  EXPECT_TRUE(card()->playing());
  EXPECT_EQ(card()->positionMs(), 9000);
  log.reportPosition(9500);
  timers->advance(3000);
  EXPECT_EQ(stores, afterClose + 1);
  EXPECT_EQ(storedPos(), 9500);
}

TEST_F(CanvasVideoCardTest, DeletingAPlayingVideoItemStopsItsSound) {
  open(videosJson({videoItem(QStringLiteral("v1"), 0)}));
  card()->togglePlay();
  media->last().reportPlaying(true);
  // Select mode comes first, then the item, so that the press finds the card with its handles.
  section->controller().toggleSelect();
  section->controller().selectItem(QStringLiteral("v1"));
  CanvasVideoWidget* view = card();
  QWidget* layer = view->findChild<QWidget*>(QStringLiteral("CanvasVideoLayer"));
  ASSERT_TRUE(layer);
  // The box is in surface coordinates; subtracting the card's top left makes it local to the card,
  // as the mouse event needs.
  const QRectF box = view->surfaceBox().translated(-QPointF(view->geometry().topLeft()));
  // This works out to 3 left of the box's right edge and 3 below its top.
  const QPointF close(box.right() + 6 - 9, box.top() - 6 + 9);  // the close handle's centre
  QMouseEvent press(QEvent::MouseButtonPress, close, layer->mapToGlobal(close), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(layer, &press);
  EXPECT_TRUE(section->controller().content().videos.isEmpty());
  EXPECT_EQ(media->last().closes, 1);
  EXPECT_FALSE(container().read(activeCanvasVideoProvider).state());
}

TEST_F(CanvasVideoCardTest, ACardWhosePlayerWentToAnotherItemSpinsAndAsksAgainWhenPressed) {
  // Both cards ask for the one player as the canvas opens, and the later request wins.
  open(videosJson({videoItem(QStringLiteral("v1"), 0), videoItem(QStringLiteral("v2"), 0)}));
  // The second card asked last: the first card's player is closed.
  EXPECT_EQ(media->logs.size(), 2u);
  EXPECT_EQ(media->logs[0]->closes, 1);
  EXPECT_FALSE(card(QStringLiteral("v1"))->attached());
  EXPECT_TRUE(card(QStringLiteral("v2"))->attached());
  card(QStringLiteral("v1"))->togglePlay();  // nothing without a player
  EXPECT_EQ(media->logs[0]->plays, 0);

  CanvasVideoWidget* first = card(QStringLiteral("v1"));
  QWidget* layer = first->findChild<QWidget*>(QStringLiteral("CanvasVideoLayer"));
  const QPointF middle = first->surfaceBox().center() - QPointF(first->geometry().topLeft());
  QMouseEvent press(QEvent::MouseButtonPress, middle, layer->mapToGlobal(middle), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, middle, layer->mapToGlobal(middle),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  // Press and release at the same point make a click on the waiting card, which takes the player
  // back from v2.
  QApplication::sendEvent(layer, &press);
  QApplication::sendEvent(layer, &release);
  testing::drainEvents();
  EXPECT_TRUE(card(QStringLiteral("v1"))->attached());
  EXPECT_FALSE(card(QStringLiteral("v2"))->attached());
  EXPECT_EQ(media->liveSessions(), 1);
}

TEST_F(CanvasVideoCardTest, AMutedItemKeepsItsFlagWhenMoved) {
  open(videosJson({videoItem(QStringLiteral("v1"), 0, QStringLiteral(R"(,"mut":true)"))}));
  // The move makes the section store the item anew, so a flag left out of the encoding would be
  // lost here.
  section->controller().moveVideo(QStringLiteral("v1"), QPointF(5, 5));
  EXPECT_TRUE(CanvasContent::decode(stored).value().videos.at(0).muted);
}

}  // namespace
}  // namespace nolvex
