// The user's scene backdrop offscreen: a photo under the dim layer, a missing photo, and the
// video layer's use of the shared scene player and of the shared video cell.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/PlatformCells.h"
#include "state/media/AmbientScenePlayer.h"
#include "state/media/MediaCells.h"
#include "support/AppFixture.h"
#include "support/FakeMedia.h"
#include "widgets/hero/AmbientBackdrop.h"
#include "widgets/hero/AmbientVideoLayer.h"

namespace nolvex {
namespace {

using testing::FakeMediaPlayer;

// Opaque, with three different channels (48, 80 and 160), so the panel showing through cannot be
// mistaken for white or black.
constexpr QRgb kPanelColour = 0xFF3050A0;

class AmbientBackdropTest : public testing::AppFixture {
 protected:
  // Registers the fake under the media channel before a cell first asks for a player, so the
  // requests of the scene player end up in its logs.
  AmbientBackdropTest() : media(std::make_shared<FakeMediaPlayer>()) {
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel), media);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
    panel.setAutoFillBackground(true);
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kPanelColour));
    panel.setPalette(palette);
    panel.resize(200, 120);
  }
  // Grabs the panel and not the backdrop, so that whatever the backdrop leaves uncovered shows the
  // panel's colour.
  QImage shot(AmbientBackdrop& backdrop) {
    backdrop.setGeometry(panel.rect());
    return panel.grab().toImage();
  }
  static AmbientBackground video(const QString& path, bool muted = true) {
    return AmbientBackground{path, AmbientScene::Kind::video, std::nullopt, muted};
  }
  std::shared_ptr<MediaSession> sharedVideo() {
    return container().read(ambientVideoControllerProvider);
  }

  std::shared_ptr<FakeMediaPlayer> media;
  // The views in these tests are its children but are owned by the test body. They are destroyed
  // first and leave the child list, so the panel does not delete them again.
  QWidget panel;
};

TEST_F(AmbientBackdropTest, APhotoCoversTheBoxUnderTheDimLayerAndAMissingOneShowsThePanel) {
  QTemporaryDir dir;
  const QString white = dir.filePath("white.png");
  // Four times as wide as high, while the box is 200 by 120. Covering it takes a factor of 12 (480
  // by 120, with the sides cut off); merely fitting inside would give 200 by 50 and leave the
  // corners to the panel.
  QImage picture(40, 10, QImage::Format_RGB32);
  picture.fill(Qt::white);
  ASSERT_TRUE(picture.save(white));
  const QString broken = dir.filePath("broken.jpg");
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0);
  file.close();

  // One step of tolerance per channel for rounding: white under the dim layer is 255 * 0.7 =
  // 178.5, which may come out as 178 or 179.
  const auto near = [](QRgb actual, QRgb expected) {
    return std::abs(qRed(actual) - qRed(expected)) <= 1 &&
           std::abs(qGreen(actual) - qGreen(expected)) <= 1 &&
           std::abs(qBlue(actual) - qBlue(expected)) <= 1;
  };
  // The dim layer lets 70 percent through, so the panel's 48, 80 and 160 become 34, 56 and 112.
  const QRgb dimmedPanel = qRgb(qRound(qRed(kPanelColour) * 0.7), qRound(qGreen(kPanelColour) * 0.7),
                                qRound(qBlue(kPanelColour) * 0.7));
  struct Case {
    QString path;
    QRgb expected;
  };
  for (const Case& c : {Case{white, 0xFFB2B2B2}, Case{broken, dimmedPanel},
                        Case{dir.filePath("gone.png"), dimmedPanel}}) {
    AmbientBackdrop backdrop(container(),
                             AmbientBackground{c.path, AmbientScene::Kind::image, std::nullopt, true},
                             &panel);
    const QImage image = shot(backdrop);
    // The centre and two opposite corners, where a picture that did not cover the box would show
    // first.
    for (const QPoint at : {QPoint(1, 1), QPoint(100, 60), QPoint(198, 118)}) {
      EXPECT_TRUE(near(image.pixel(at), c.expected))
          << c.path.toStdString() << " at " << at.x() << "," << at.y() << ": " << std::hex
          << image.pixel(at);
    }
    // An image scene must not even create a player.
    EXPECT_TRUE(media->logs.empty());
  }
}

TEST_F(AmbientBackdropTest, TheVideoLayerDrawsBlackUntilAFrameAndSharesItsOutputAfterTheFrame) {
  auto backdrop = std::make_unique<AmbientBackdrop>(container(), video("/s/a.mp4"), &panel);
  const QImage image = shot(*backdrop);
  EXPECT_EQ(image.pixel(100, 60), qRgb(0, 0, 0)) << "black under the dim layer";
  ASSERT_EQ(media->logs.size(), 1u);
  EXPECT_EQ(media->last().calls,
            QStringList({"loop 1", "open /s/a.mp4 playing", "volume 0", "play"}));
  // The layer hands over its output through the event loop, not while it is being built or
  // grabbed, so the cell is still empty here.
  EXPECT_EQ(sharedVideo(), nullptr) << "set only after the frame";
  testing::drainEvents();
  ASSERT_NE(sharedVideo(), nullptr);
  EXPECT_EQ(sharedVideo(), backdrop->videoLayer()->output());

  backdrop->setBackground(video("/s/a.mp4", false));
  backdrop->setBackground(video("/s/b.mp4", false));
  // Skips the four requests already checked. The first change keeps the path and so sends only a
  // volume; the second opens the new file and sends the volume again, with no further play.
  EXPECT_EQ(media->last().calls.mid(4),
            QStringList({"volume 1", "open /s/b.mp4 playing", "volume 1"}));

  backdrop.reset();
  EXPECT_EQ(media->last().calls.back(), QStringLiteral("pause"));
  EXPECT_TRUE(media->last().live()) << "the player outlives the view";
  testing::drainEvents();
  EXPECT_EQ(sharedVideo(), nullptr);
}

TEST_F(AmbientBackdropTest, ALayerEndingAfterAnotherTookTheCellLeavesTheOthersOutput) {
  auto first = std::make_unique<AmbientVideoLayer>(container(), "/s/a.mp4", true, &panel);
  // Lets the first layer put its output in the cell now; left pending, that could arrive later and
  // replace the other session set below.
  testing::drainEvents();
  const std::shared_ptr<MediaSession> others = FakeMediaPlayer().createSession();
  container().set(ambientVideoControllerProvider, others);
  first.reset();
  testing::drainEvents();
  // An ending layer may clear the cell only while it still holds that layer's own output.
  EXPECT_EQ(sharedVideo(), others);
  // Emptied by hand, since no layer is left to do it.
  container().set(ambientVideoControllerProvider, std::shared_ptr<MediaSession>());
}

TEST_F(AmbientBackdropTest, TwoLayersShareOnePlayerThatPausesWhenBothAreGone) {
  auto one = std::make_unique<AmbientVideoLayer>(container(), "/s/a.mp4", true, &panel);
  auto two = std::make_unique<AmbientVideoLayer>(container(), "/s/a.mp4", true, &panel);
  ASSERT_EQ(media->logs.size(), 1u);
  // The second layer joins the running player, so the file is opened once.
  EXPECT_EQ(media->last().opened, QStringList({"/s/a.mp4"}));
  one.reset();
  // One layer is still showing, so the first one leaving must not pause the scene.
  EXPECT_EQ(media->last().pauses, 0);
  two.reset();
  EXPECT_EQ(media->last().pauses, 1);
  EXPECT_EQ(container().read(ambientScenePlayerProvider)->visibleCount(), 0);
}

}  // namespace
}  // namespace nolvex
