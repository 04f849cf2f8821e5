/*
 * Checks an audio clip's card on the drawing canvas, from loading and seeking to playing and
 * saving its position. Each test opens a real canvas section from JSON, then plays the part of the
 * audio backend by reporting duration, state and position through the fake player's log. Saves
 * come back through the section's change callback, which keeps the latest text and counts the
 * calls, and a hand-driven clock decides when the periodic save is due.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "core/cells/Container.h"
#include "models/canvas/CanvasContent.h"
#include "platform/PlatformCells.h"
#include "support/AppFixture.h"
#include "support/FakeAudio.h"
#include "support/HandSaveTimer.h"
#include "widgets/inspector/canvas/CanvasAudioWidget.h"
#include "widgets/inspector/canvas/DrawingCanvasSection.h"

namespace nolvex {
namespace {

// The optional second clip lies 200 lower and always starts at position 0. The id goes into the
// JSON unescaped, so it must be plain text.
QString audioJson(qint64 pos, const QString& second = QString()) {
  QString items = QStringLiteral(R"({"id":"a1","x":100,"y":100,"w":220,"h":64,"p":"/a.wav","pos":%1})").arg(pos);
  if (!second.isEmpty()) items += QStringLiteral(R"(,{"id":"%1","x":100,"y":300,"w":220,"h":64,"p":"/b.wav","pos":0})").arg(second);
  return QStringLiteral(R"({"s":[],"t":[],"i":[],"au":[%1]})").arg(items);
}

class CanvasAudioCardTest : public testing::AppFixture {
 protected:
  CanvasAudioCardTest() : timers(std::make_shared<testing::HandSaveTimer::Clock>()) {
    audio = testing::installFakeAudio(container());
  }

  // Can be called again within a test: the new section is built before the old one is destroyed,
  // so the newest player is the last log. The final drain lets queued start-up work finish before
  // the test looks at the card.
  void open(const QString& json) {
    DrawingCanvasInputs inputs;
    inputs.content = json;
    inputs.fullScreen = true;
    inputs.onChanged = [this](const std::optional<QString>& text) {
      stored = text;
      ++stores;
    };
    // Each card's save timer runs on the shared hand clock; the last one started is the card's.
    inputs.makeTimer = [clock = timers] { return std::make_unique<testing::HandSaveTimer>(clock); };
    section = std::make_unique<DrawingCanvasSection>(container(), QStringLiteral("canvas-pane-a"),
                                                     std::move(inputs));
    section->resize(900, 600);
    section->show();
    testing::drainEvents();
  }
  // The cast is unchecked, so the id must name an audio clip present in the opened JSON; the
  // section keys its views with the "aud-" prefix.
  CanvasAudioWidget* card(const QString& id = QStringLiteral("a1")) {
    return static_cast<CanvasAudioWidget*>(section->itemView(QStringLiteral("aud-") + id));
  }
  // Reads the first clip of the latest save only, so call it after a save has arrived.
  qint64 storedPos() {
    return CanvasContent::decode(stored).value().audios.at(0).positionMs;
  }

  testing::FakeAudio audio;
  std::shared_ptr<testing::HandSaveTimer::Clock> timers;
  std::unique_ptr<DrawingCanvasSection> section;
  std::optional<QString> stored;
  int stores = 0;
};

TEST_F(CanvasAudioCardTest, AClipOpensPausedAndSeeksOnlyToAStoredPosition) {
  for (const qint64 pos : {qint64(0), qint64(42500)}) {
    SCOPED_TRACE(pos);
    open(audioJson(pos));
    testing::FakePlayerLog& log = audio.players->last();
    ASSERT_EQ(log.sources.size(), 1u);
    EXPECT_EQ(log.sources[0].path, QStringLiteral("/a.wav"));
    EXPECT_EQ(log.plays, 0);
    EXPECT_TRUE(log.seeks.empty());  // not before the file has loaded
    log.duration(60000);
    // The stored position is applied once the duration is known: 42500 gives one seek, while 0 is
    // already the start and gives none.
    EXPECT_EQ(log.seeks, pos > 0 ? std::vector<qint64>{pos} : std::vector<qint64>{});
    EXPECT_EQ(card()->lengthMs(), 60000);
    EXPECT_EQ(card()->positionMs(), pos);
    log.duration(61000);  // the length is read once
    EXPECT_EQ(card()->lengthMs(), 60000);
  }
}

TEST_F(CanvasAudioCardTest, PlayingSavesEveryThreeSecondsAndGoingAwaySavesOnceAfterTheFrame) {
  open(audioJson(0));
  testing::FakePlayerLog& log = audio.players->last();
  log.duration(60000);
  card()->togglePlay();
  EXPECT_EQ(log.plays, 1);
  log.state(PlayerState::Playing);
  EXPECT_TRUE(card()->playing());
  log.position(1200);
  const int before = stores;
  // The save falls due at exactly 3000 ms of playing: nothing at 2999, one save at the next
  // millisecond.
  timers->advance(2999);
  EXPECT_EQ(stores, before);
  timers->advance(1);
  EXPECT_EQ(stores, before + 1);
  EXPECT_EQ(storedPos(), 1200);
  log.position(4100);
  timers->advance(3000);
  EXPECT_EQ(stores, before + 2);
  EXPECT_EQ(storedPos(), 4100);

  card()->togglePlay();
  EXPECT_EQ(log.pauses, 1);
  log.state(PlayerState::Paused);
  log.position(4700);
  // Three whole intervals pass without a save, since the periodic timer does not run while paused;
  // 4700 is still unsaved at this point.
  timers->advance(9000);
  EXPECT_EQ(stores, before + 2);  // pausing saves nothing by itself

  section.reset();
  EXPECT_FALSE(log.alive);  // the player is released with the card
  // Destroying the card does not save within the call. The save is queued and arrives, once, when
  // events are next drained, carrying the last reported position of 4700.
  EXPECT_EQ(stores, before + 2);
  testing::drainEvents();
  EXPECT_EQ(stores, before + 3);
  EXPECT_EQ(storedPos(), 4700);
}

TEST_F(CanvasAudioCardTest, AtTheEndTheBarsStayPlayedTheSavesStopAndPlayStartsAgain) {
  open(audioJson(0));
  testing::FakePlayerLog& log = audio.players->last();
  log.duration(5000);
  card()->togglePlay();
  log.state(PlayerState::Playing);
  log.position(4900);
  log.state(PlayerState::Completed);
  // The backend falls back to 0 after completing. The card must ignore that and show the full
  // length of 5000, not 0 or the last reported 4900.
  log.position(0);
  log.end();
  EXPECT_FALSE(card()->playing());
  EXPECT_EQ(card()->positionMs(), 5000);
  const int before = stores;
  timers->advance(9000);
  EXPECT_EQ(stores, before);
  // A second play call is expected, so the toggle after the end starts playback rather than
  // pausing.
  card()->togglePlay();
  EXPECT_EQ(log.plays, 2);
}

TEST_F(CanvasAudioCardTest, TwoCardsPlayAtOnceAndResizesAreClamped) {
  open(audioJson(0, QStringLiteral("a2")));
  ASSERT_EQ(audio.players->logs.size(), 2u);
  audio.players->logs[0]->duration(5000);
  audio.players->logs[1]->duration(5000);
  card(QStringLiteral("a1"))->togglePlay();
  card(QStringLiteral("a2"))->togglePlay();
  audio.players->logs[0]->state(PlayerState::Playing);
  audio.players->logs[1]->state(PlayerState::Playing);
  EXPECT_TRUE(card(QStringLiteral("a1"))->playing());
  EXPECT_TRUE(card(QStringLiteral("a2"))->playing());
  // Width and height are clamped separately: 1000 by 20 becomes 480 by 56, and 10 by 1000 becomes
  // 160 by 140.
  EXPECT_EQ(CanvasAudioWidget::clampedSize(QSizeF(1000, 20)), QSizeF(480, 56));
  EXPECT_EQ(CanvasAudioWidget::clampedSize(QSizeF(10, 1000)), QSizeF(160, 140));
}

TEST_F(CanvasAudioCardTest, PressingTheWaveformSeeksOnlyOnceTheLengthIsKnown) {
  open(audioJson(0));
  testing::FakePlayerLog& log = audio.players->last();
  CanvasAudioWidget* view = card();
  const QRectF wave = view->waveformArea();
  // The point is the middle of the waveform, not of the whole card, because the seek is measured
  // along the waveform.
  const QPointF middle(wave.left() + wave.width() / 2, wave.center().y());
  QMouseEvent press(QEvent::MouseButtonPress, middle, view->mapToGlobal(middle), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view, &press);
  EXPECT_TRUE(log.seeks.empty());
  log.duration(10000);
  // The same press now counts: halfway along a clip of 10000 ms is a seek to 5000. Before the
  // length was known there was nothing to take the half of, and that earlier press is not
  // replayed, so just one seek is logged.
  QApplication::sendEvent(view, &press);
  ASSERT_EQ(log.seeks.size(), 1u);
  EXPECT_EQ(log.seeks[0], 5000);
}

}  // namespace
}  // namespace nolvex
