// Video thumbnails over a fake player and timers the test fires: when a frame is had, where the
// picture is kept, that the temporary file goes and that the player is released on every path.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "shell/HeldTimers.h"
#include "state/media/VideoThumbnail.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeMedia.h"

namespace nolvex {
namespace {

QImage thumbnailTestFrame() {
  QImage frame(320, 180, QImage::Format_RGB32);
  frame.fill(QColor(30, 140, 220));
  return frame;
}

class VideoThumbnailTest : public testing::AppFixture {
 protected:
  // The provider override takes the registry as a pointer to const, so the player is registered
  // before it is handed over. Both fakes are shared pointers: the code under test holds the same
  // objects that the test reads and steers.
  VideoThumbnailTest()
      : media(std::make_shared<testing::FakeMediaPlayer>()),
        timers(std::make_shared<testing::HeldTimers>()) {
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel), media);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
    container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers));
    // The name holds nothing but the default test time, so a file left by an earlier run could
    // bear the same name and confuse the later checks that it is gone.
    QFile::remove(temporaryPath());
  }

  // Must follow the name the capture gives its temporary file. With another pattern, the checks
  // that the file goes would pass without looking at the right one. For a test time of
  // 1704067200000 ms the name is ambient-thumb-1704067200000.png.
  QString temporaryPath() const {
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("ambient-thumb-%1.png")
                      .arg(testing::defaultTestNow().toMSecsSinceEpoch()));
  }

  void capture() {
    captureVideoThumbnail(
        container(), QStringLiteral("/videos/clip.mp4"), &context,
        [this](std::optional<QString> path) { answers.push_back(std::move(path)); });
  }

  // The answer arrives through the event loop, so the loop has to turn before a test may look at
  // it.
  bool answered() {
    return testing::pumpUntil([this] { return !answers.empty(); });
  }

  std::shared_ptr<testing::FakeMediaPlayer> media;
  std::shared_ptr<testing::HeldTimers> timers;
  QObject context;
  // A list, not a single value: empty means no answer yet, one entry holding nullopt means the
  // answer was none, and two entries would betray a double answer.
  std::vector<std::optional<QString>> answers;
};

TEST_F(VideoThumbnailTest, AFirstFrameWithinFiveSecondsIsKeptAsAnAttachment) {
  capture();
  ASSERT_EQ(media->logs.size(), 1u);
  EXPECT_EQ(media->last().calls, QStringList{"open /videos/clip.mp4 playing"})
      << "a player of its own, playing at its own volume";
  // The time-out is armed with the opening itself, before any width is known, so a file that never
  // reports one still comes to an end.
  ASSERT_EQ(timers->live().size(), 1u);
  EXPECT_EQ(timers->live().front()->delay, std::chrono::milliseconds(5000));

  // Four seconds later the first frame is decoded.
  media->last().frame = thumbnailTestFrame();
  // The width report is what leads to the grab, so the frame is put in place before it.
  media->last().reportVideoWidth(320);
  ASSERT_TRUE(answered());
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_TRUE(answers.front().has_value());
  const QFileInfo kept(*answers.front());
  EXPECT_EQ(kept.absolutePath(), QDir(supportFolder()).filePath("attachments"));
  const QString milliseconds = QString::number(testing::defaultTestNow().toMSecsSinceEpoch());
  // The kept name is the temporary one with a dash and further digits before the extension, as in
  // ambient-thumb-1704067200000-42.png.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^ambient-thumb-%1-\\d+\\.png$").arg(milliseconds))
                  .match(kept.fileName())
                  .hasMatch())
      << kept.fileName().toStdString();

  QFile file(kept.filePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("\xFF\xD8\xFF")) << "JPEG bytes under the .png name";
  // QBuffer accepts only a pointer to a mutable array; the reader just reads through it, so the
  // bytes stay as they are.
  QBuffer buffer(const_cast<QByteArray*>(&bytes));
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  EXPECT_EQ(reader.read().size(), QSize(320, 180));

  // Exactly one close: the player is released, and not a second time when the answer is out.
  EXPECT_EQ(media->last().closes, 1);
  EXPECT_TRUE(timers->live().empty()) << "the time-out is dropped";
  EXPECT_TRUE(testing::pumpUntil([&] { return !QFile::exists(temporaryPath()); }))
      << "the temporary file goes";
}

TEST_F(VideoThumbnailTest, EveryWayToHaveNoFrameAnswersNoneAndReleasesThePlayer) {
  struct Case {
    const char* name;
    // Plays what happens after the capture has begun. An ASSERT inside it leaves only this
    // function, and the loop below then goes on to wait for the answer.
    std::function<void()> then;
  };
  const Case cases[] = {
      {"sound alone: no width within five seconds",
       [this] {
         // A width of zero is a report too, but it must not count as a picture: the capture stays
         // open until the time-out fires.
         media->last().reportVideoWidth(0);
         ASSERT_TRUE(timers->fireNext());
       }},
      {"a file the player cannot open", [this] { media->last().finishOpen(0); }},
      {"a grab that gives nothing until the time-out",
       [this] {
         media->last().reportVideoWidth(640);
         // No frame is set, so once the events have run the grab has failed and a retry is held
         // beside the time-out. The check for no live timers below then covers both.
         testing::drainEvents();
         ASSERT_TRUE(timers->fireNext());
       }},
      {"the picture cannot be kept",
       [this] {
         // The support folder has to exist before a file can be put in it. That file stays where
         // it is, so a case that needs the attachments folder could not follow this one.
         ASSERT_TRUE(QDir().mkpath(supportFolder()));
         QFile blocker(QDir(supportFolder()).filePath("attachments"));
         ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << "a file where the folder would be";
         blocker.close();
         media->last().frame = thumbnailTestFrame();
         media->last().reportVideoWidth(320);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answers.clear();
    capture();
    c.then();
    ASSERT_TRUE(answered());
    // One entry that holds nothing: an answer did come, and it was none.
    EXPECT_EQ(answers, std::vector<std::optional<QString>>{std::nullopt});
    EXPECT_EQ(media->last().closes, 1);
    EXPECT_TRUE(timers->live().empty());
    EXPECT_TRUE(testing::pumpUntil([&] { return !QFile::exists(temporaryPath()); }));
    // A late report of the released player changes nothing.
    ASSERT_FALSE(timers->fireNext());
    testing::drainEvents();
    EXPECT_EQ(answers.size(), 1u);
  }
}

// The size is known as the stream opens, before its first frame is decoded; on a busy machine
// the first grabs find nothing, and the capture waits for the frame within its time-out.
TEST_F(VideoThumbnailTest, AGrabBeforeTheFirstFrameIsTriedAgainUntilTheFrameIsThere) {
  capture();
  media->last().reportVideoWidth(320);
  // Each round lets one grab fail, finds the 50 ms retry it left, and fires that. Three rounds
  // stand for 150 ms, far inside the 5000 ms time-out.
  for (int tries = 0; tries < 3; ++tries) {
    testing::drainEvents();
    ASSERT_EQ(timers->live().size(), 2u) << "the time-out and the next grab";
    EXPECT_EQ(timers->live().back()->delay, std::chrono::milliseconds(50));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(media->last().closes, 0);
    // It has to be the retry that fires here; firing the time-out would end the capture with no
    // picture.
    ASSERT_TRUE(timers->fireLatest());
  }
  // The frame is there by the next grab.
  media->last().frame = thumbnailTestFrame();
  // The last retry has fired, but its grab runs only as the loop turns here, which is why a frame
  // set just before is still found.
  ASSERT_TRUE(answered());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers.front().has_value());
  EXPECT_EQ(media->last().closes, 1);
  EXPECT_TRUE(timers->live().empty());
}

TEST_F(VideoThumbnailTest, AReceiverThatWentGetsNoAnswerButThePlayerIsReleased) {
  // A receiver apart from the fixture's own, so it can go while the answer list lives on and would
  // record an answer given by mistake.
  auto gone = std::make_unique<QObject>();
  captureVideoThumbnail(
      container(), QStringLiteral("/videos/clip.mp4"), gone.get(),
      [this](std::optional<QString> path) { answers.push_back(std::move(path)); });
  gone.reset();
  // With the receiver gone, the time-out still has to run its course, since the release of the
  // player hangs on it.
  ASSERT_TRUE(timers->fireNext());
  testing::drainEvents();
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(media->last().closes, 1);
}

class VideoThumbnailWithoutMediaTest : public testing::AppFixture {
 protected:
  VideoThumbnailWithoutMediaTest() {
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel),
                             std::make_shared<MediaPlayer::Unavailable>());
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
  }
};

TEST_F(VideoThumbnailWithoutMediaTest, AnswersNoneWhereMediaCannotBePlayed) {
  QObject context;
  std::vector<std::optional<QString>> answers;
  captureVideoThumbnail(container(), QStringLiteral("/videos/clip.mp4"), &context,
                        [&](std::optional<QString> path) { answers.push_back(std::move(path)); });
  // Even an answer known at once goes through the event loop, so a caller can finish its own
  // set-up before the callback runs.
  EXPECT_TRUE(answers.empty()) << "never before the call returns";
  ASSERT_TRUE(testing::pumpUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<std::optional<QString>>{std::nullopt});
}

}  // namespace
}  // namespace nolvex
