// A video thumbnail of a real clip made by the ffmpeg program, through the libmpv player: the
// kept ".png" file holds JPEG bytes that decode, by their content, to a picture of the clip's size.

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "audio/MpvMediaPlayer.h"
#include "audio/MpvMediaSession.h"
#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "state/media/VideoThumbnail.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"

namespace nolvex {
namespace {

// FFmpeg's test picture, 352 × 288, in an MP4 file.
bool makeThumbnailClip(const QString& path) {
  const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  if (ffmpeg.isEmpty()) return false;
  QProcess process;
  // The clip has no sound stream; 2 s at 25 frames a second give 50 frames to take a thumbnail
  // from.
  process.start(ffmpeg, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("testsrc=size=352x288:rate=25:duration=2"),
                         QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                         QStringLiteral("-c:v"), QStringLiteral("mpeg4"), path});
  return process.waitForFinished(60'000) && process.exitCode() == 0;
}

class VideoThumbnailClipTest : public testing::AppFixture {
 protected:
  VideoThumbnailClipTest() {
    auto registry = std::make_shared<PlatformRegistry>();
    // The capture finds its player through the registry, so putting the libmpv player there makes
    // it decode the real clip, with no sound device needed.
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel),
                             std::make_shared<plugins::MpvMediaPlayer>(QStringLiteral("null")));
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
  }
};

TEST_F(VideoThumbnailClipTest, AClipsThumbnailIsAJpegUnderAPngNameOfTheClipsSize) {
  QTemporaryDir dir;
  const QString clip = dir.filePath("pattern.mp4");
  ASSERT_TRUE(makeThumbnailClip(clip)) << "needs ffmpeg";
  QObject context;
  // Two layers: the outer one is empty until the callback has run, the inner one is empty when the
  // capture gave no thumbnail. The two assertions below check them in that order.
  std::optional<std::optional<QString>> answer;
  captureVideoThumbnail(container(), clip, &context,
                        [&](std::optional<QString> path) { answer = std::move(path); });
  ASSERT_TRUE(testing::pumpUntil([&] { return answer.has_value(); }, 30'000));
  ASSERT_TRUE(answer->has_value()) << "a frame within five seconds";
  const QString kept = **answer;
  EXPECT_TRUE(kept.endsWith(QStringLiteral(".png")));
  QFile file(kept);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // FF D8 FF begins a JPEG stream. peek() leaves the file at its start, so the reader below still
  // gets the whole picture.
  EXPECT_TRUE(file.peek(3) == QByteArray("\xFF\xD8\xFF", 3));
  QImageReader reader(&file);
  // Makes the reader ignore the file's suffix, which would point it to PNG.
  reader.setDecideFormatFromContent(true);
  EXPECT_EQ(reader.format(), QByteArray("jpeg"));
  const QImage picture = reader.read();
  // The full size of the clip: the thumbnail is not scaled down.
  EXPECT_EQ(picture.size(), QSize(352, 288));
}

// Captures running at the same moment (here, or in another planner or test run on the machine)
// each write their own temporary file.
TEST_F(VideoThumbnailClipTest, CapturesAtTheSameMomentEachKeepTheirOwnThumbnail) {
  QTemporaryDir dir;
  const QString clip = dir.filePath("pattern.mp4");
  ASSERT_TRUE(makeThumbnailClip(clip)) << "needs ffmpeg";
  QObject context;
  std::optional<std::optional<QString>> first;
  std::optional<std::optional<QString>> second;
  captureVideoThumbnail(container(), clip, &context,
                        [&](std::optional<QString> path) { first = std::move(path); });
  // Started before the event loop has run for the first one, so the two captures overlap on the
  // same clip.
  captureVideoThumbnail(container(), clip, &context,
                        [&](std::optional<QString> path) { second = std::move(path); });
  // This tests just the outer layers, that both callbacks have run; whether each got a path is
  // checked next.
  ASSERT_TRUE(testing::pumpUntil([&] { return first && second; }, 30'000));
  ASSERT_TRUE(first->has_value() && second->has_value());
  // Different paths, so neither capture has overwritten the other's picture.
  EXPECT_NE(**first, **second);
}

// Drawn over white onto an image with alpha, an opaque frame shows its own colours.
bool drawsOpaque(const QImage& frame) {
  // If the frame carried alpha 0, blending would leave the white canvas showing through.
  QImage canvas(frame.size(), QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::white);
  // The painter is a temporary that ends with this statement, so the canvas is complete when its
  // pixels are read.
  QPainter(&canvas).drawImage(0, 0, frame);
  for (int y = 0; y < frame.height(); y += 7) {
    for (int x = 0; x < frame.width(); x += 7) {
      // The OR sets the frame's alpha to full, leaving its colours to compare. A pixel 0x00102030
      // in a format with alpha would leave white, 0xFFFFFFFF, where 0xFF102030 is expected, and so
      // give false. An opaque 0xFF102030 passes unchanged.
      if (canvas.pixel(x, y) != (frame.pixel(x, y) | 0xFF000000u)) return false;
    }
  }
  return true;
}

TEST(MpvFrameTest, RenderedAndScreenshotFramesAreOpaque) {
  QTemporaryDir dir;
  const QString clip = dir.filePath("pattern.mp4");
  ASSERT_TRUE(makeThumbnailClip(clip)) << "needs ffmpeg";
  for (const bool frames : {true, false}) {
    SCOPED_TRACE(frames ? "rendered frames" : "screenshots");
    auto made = plugins::MpvMediaPlayer(QStringLiteral("null"), frames).createSession();
    ASSERT_TRUE(made);
    int rendered = 0;
    made->onFrame([&] { ++rendered; });
    made->open({clip}, MediaStart::Playing);
    // The frame callback is waited for only with the software output; the other session gives its
    // picture as a screenshot, so there the width is enough.
    ASSERT_TRUE(testing::pumpUntil(
        [&] { return made->videoWidth() > 0 && (!frames || rendered > 0); }, 30'000));
    QImage frame;
    // The frame is kept inside the condition, so the picture checked below is the very one that
    // ended the wait.
    ASSERT_TRUE(testing::pumpUntil([&] { return !(frame = made->grabFrame()).isNull(); }, 30'000));
    EXPECT_TRUE(drawsOpaque(frame));
    made->close();
  }
}

}  // namespace
}  // namespace nolvex
