/*
 * Checks the wash drawn behind the app: which layers it plans for a given set of provider values,
 * and whether the views it builds match that plan. The parameterised test sets every provider
 * first and only then constructs the wash, so the wash meets the finished state. Two smaller tests
 * follow: one steps the video layer's opacity easing with the fixture's frame clock, the other
 * calls the function that turns a still picture into a filtered frame.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "BackdropFixture.h"
#include "state/ambience/AmbienceCells.h"
#include "state/media/MediaCells.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/StatisticsCells.h"
#include "support/FakeMedia.h"
#include "theme/ThemeCells.h"
#include "widgets/hero/AppBackdropWash.h"
#include "widgets/hero/LiveAmbientBackdrop.h"
#include "widgets/hero/LiveThemeScene.h"
#include "widgets/hero/MarbleCells.h"
#include "widgets/theme/WashPicture.h"
#include "widgets/theme/WashVideo.h"

namespace nolvex {
namespace {

using Kind = WashLayer::Kind;

// One row of the table: the state to set up and the layers expected from it. The defaults describe
// a wide window with the glow on and nothing else, so a row names only what differs. Designated
// initialisers must follow the order of these fields.
struct WashCase {
  const char* what;
  bool glow = true;
  int width = 1200;
  std::optional<LiveSceneKind> scene;
  bool taskInInspector = false;
  bool video = false;
  bool deletedStill = false;
  // What the plan gives, bottom to top, with each layer's opacity.
  std::vector<std::pair<Kind, double>> layers;
};

class BackdropWashTest : public testing::BackdropFixture,
                         public ::testing::WithParamInterface<WashCase> {};

// The plan is compared first, by kind and opacity. The views are then judged by the expected
// layers: a theme view if the first layer is not a video, an ambient view if the last one is.
TEST_P(BackdropWashTest, PlanAndViewAgree) {
  const WashCase& c = GetParam();
  container().overrideWith(marbleOnGpuProvider, false);
  container().overrideWith(ambientGlowEnabledProvider, c.glow);
  ThemePack pack;
  pack.id = QStringLiteral("wash");
  pack.backdrop.liveScene = c.scene;
  container().overrideWith(activeThemePackProvider, pack);
  AmbientTuning tuning;
  // Half strength makes the tuning show in the numbers: the video row expects 0.13 * 0.5 = 0.065,
  // while the theme layer stays at 0.08 under the same tuning.
  tuning.opacity = 0.5;
  container().overrideWith(ambientTuningProvider, tuning);
  if (c.taskInInspector)
    container().set(bottomInspectorTaskProvider, std::optional<QString>(QStringLiteral("task-1")));
  testing::FakeMediaPlayer media;
  std::shared_ptr<MediaSession> session;
  if (c.video) {
    session = media.createSession();
    container().set(ambientVideoControllerProvider, session);
  }
  if (c.deletedStill) {
    // Saving and then removing the file leaves a path that is set but has nothing behind it, which
    // must give no layer.
    const QString path = root() + QStringLiteral("/scene.png");
    QImage(8, 8, QImage::Format_RGB32).save(path);
    QFile::remove(path);
    container().overrideWith(ambientBackgroundProvider,
                             std::optional<AmbientBackground>(AmbientBackground{.path = path}));
  }

  AppBackdropWash wash(container());
  // The width decides about the default marble: it is planned at 1200 px and left out at 600.
  wash.resize(c.width, 500);
  wash.show();

  std::vector<std::pair<Kind, double>> planned;
  for (const WashLayer& layer : wash.layers()) planned.emplace_back(layer.kind, layer.opacity);
  // The loop below indexes both lists with one counter, so a difference in length has to stop the
  // test here.
  ASSERT_EQ(planned.size(), c.layers.size()) << c.what;
  for (size_t i = 0; i < planned.size(); ++i) {
    EXPECT_EQ(planned[i].first, c.layers[i].first) << c.what;
    EXPECT_NEAR(planned[i].second, c.layers[i].second, 1e-9) << c.what;
  }

  // Layers are listed bottom to top, so an expected theme layer is at the front. The empty check
  // comes first because front() on an empty vector is undefined.
  const bool hasTheme = !c.layers.empty() && c.layers.front().first != Kind::video;
  ASSERT_EQ(wash.themeView() != nullptr, hasTheme) << c.what;
  if (hasTheme) {
    // The view draws itself see-through; an opacity effect would render it offscreen whole on
    // every repaint of anything lying over it.
    EXPECT_EQ(wash.themeView()->graphicsEffect(), nullptr) << c.what;
    if (c.scene) {
      auto* scene = qobject_cast<LiveThemeScene*>(wash.themeView());
      ASSERT_NE(scene, nullptr) << c.what;
      EXPECT_NEAR(scene->opacity(), 0.08, 1e-9) << c.what;
      EXPECT_EQ(scene->inputs().kind, *c.scene);
      EXPECT_FALSE(scene->inputs().showParticles);
      EXPECT_TRUE(scene->inputs().showBackground);
      EXPECT_EQ(scene->inputs().blur, 18);
    } else {
      auto* marble = qobject_cast<LiveAmbientBackdrop*>(wash.themeView());
      ASSERT_NE(marble, nullptr) << c.what;
      EXPECT_NEAR(marble->opacity(), 0.08, 1e-9) << c.what;
    }
  }
  if (!c.layers.empty() && c.layers.back().first == Kind::video) {
    auto* video = qobject_cast<WashVideo*>(wash.ambientView());
    ASSERT_NE(video, nullptr);
    // No frame has been advanced yet, so this also shows that the first opacity applies at once
    // and is not eased in.
    EXPECT_NEAR(video->opacityNow(), c.layers.back().second, 1e-9);
  } else {
    // An empty list ends up here too: the glow-off row supplies a video and still expects no view
    // for it.
    EXPECT_EQ(wash.ambientView(), nullptr) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackdropWashTest,
    ::testing::Values(
        WashCase{.what = "glow off", .glow = false, .video = true, .layers = {}},
        WashCase{.what = "default pack, wide", .layers = {{Kind::marbleShader, 0.08}}},
        WashCase{.what = "default pack, 600 px", .width = 600, .layers = {}},
        WashCase{.what = "bunny pack",
                 .scene = LiveSceneKind::bunnyMeadow,
                 .layers = {{Kind::liveScene, 0.08}}},
        WashCase{.what = "video with a task shown",
                 .taskInInspector = true,
                 .video = true,
                 .layers = {{Kind::marbleShader, 0.08}, {Kind::video, 0.13 * 0.5}}},
        WashCase{
            .what = "deleted still picture", .width = 600, .deletedStill = true, .layers = {}}));

using WashVideoTest = testing::BackdropFixture;

// A linear change would stand at 0.22 - 0.09 / 2 = 0.175 after 210 ms, which is the midway limit
// below. The second advance brings the total to 430 ms, just past the end, where the target must
// be reached.
TEST_F(WashVideoTest, EasesToANewOpacityOver420Ms) {
  testing::FakeMediaPlayer media;
  std::shared_ptr<MediaSession> session = media.createSession();
  QWidget host;
  host.resize(200, 100);
  auto* video = new WashVideo(container(), session, {.blurSigma = 70, .opacity = 0.22}, &host);
  video->resize(200, 100);
  host.show();
  EXPECT_NEAR(video->opacityNow(), 0.22, 1e-9);
  video->setLook({.blurSigma = 70, .opacity = 0.13});
  frames().advance(std::chrono::milliseconds(210));
  const double midway = video->opacityNow();
  EXPECT_LT(midway, 0.22);
  // Ease-out: more than half of the way after half of the time.
  EXPECT_LT(midway, 0.175);
  EXPECT_GT(midway, 0.13);
  frames().advance(std::chrono::milliseconds(220));
  EXPECT_NEAR(video->opacityNow(), 0.13, 1e-9);
}

// With a sigma of 70 on an 80 by 60 frame the blur reaches past the edges even from the centre, so
// an alpha of 0.5 there also shows that no transparency is mixed in from outside. The tolerance
// covers 8-bit alpha, whose steps are about 0.004.
TEST(WashPictureTest, FilterAndOpacityApplyAndAnUndecodablePictureShowsNothing) {
  QImage red(40, 30, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QImage frame = washPictureFrame(red, QSize(80, 60), {.blurSigma = 70, .opacity = 0.5});
  ASSERT_EQ(frame.size(), QSize(80, 60));
  const QColor centre = frame.pixelColor(40, 30);
  EXPECT_NEAR(centre.alphaF(), 0.5, 0.01);
  EXPECT_TRUE(washPictureFrame(QImage(), QSize(80, 60), {}).isNull());
}

}  // namespace
}  // namespace nolvex
