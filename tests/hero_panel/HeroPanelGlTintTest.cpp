// The marble drawn by OpenGL takes the backdrop's tint in a second shader pass: the colours it
// shows are those the CPU colour pass gives the same picture. These cases need an OpenGL
// context; the test program runs them again on a virtual display where one can be made.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <cmath>

#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "state/ambience/AmbienceCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeMedia.h"
#include "support/HelperProcesses.h"
#include "theme/ThemeCells.h"
#include "widgets/common/draw/ColorMatrix.h"
#include "widgets/hero/GlMarbleOffscreen.h"
#include "widgets/hero/HeroPanel.h"
#include "widgets/hero/LiveAmbientBackdrop.h"
#include "widgets/hero/MarbleCells.h"
#include "widgets/hero/MarblePainter.h"
#include "widgets/hero/MarbleShader.h"
#include "widgets/hero/TintedBackdrop.h"

namespace nolvex {
namespace {

// One constant for both sides: the display test prints it when it skips, and the test that starts
// the child run searches the child's output for it.
constexpr const char* kNoGl = "no OpenGL context on this display";

// The largest gap catches a few badly wrong pixels, the mean a slight shift across the whole
// picture.
struct ChannelGap {
  int largest = 0;
  double mean = 0;
};

// How far apart two premultiplied pictures of one size are, channel by channel (alpha too).
ChannelGap channelGap(const QImage& a, const QImage& b) {
  ChannelGap gap;
  double total = 0;
  // Both pictures are read at the coordinates of the first, so the second must be at least as
  // large, and the first must not be empty because the mean divides by its pixel count.
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q),
                          qAlpha(p) - qAlpha(q)}) {
        // Taken without sign, so that a channel too bright in one place can't cancel one too dark
        // in another.
        gap.largest = std::max(gap.largest, std::abs(d));
        total += std::abs(d);
      }
    }
  }
  // Four channels per pixel, so the mean is in steps of one channel value.
  gap.mean = total / (4.0 * a.width() * a.height());
  return gap;
}

// Brings both pictures into one format, so that their channels can be compared directly. The
// argument is a copy, and the caller's picture keeps its format.
QImage premultiplied(QImage image) {
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

class HeroPanelGlTintTest : public testing::AppFixture {
 protected:
  // Puts a fake media player in place before a test builds a panel, so that no real playback is
  // involved.
  HeroPanelGlTintTest() {
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel),
                             std::make_shared<testing::FakeMediaPlayer>());
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
  }

  // Starts from the defaults on each call, so nothing carries over from an earlier step. The theme
  // background is turned off to make marble the backdrop. Draining the events lets a panel already
  // on show take up the new tuning before the test reads it.
  void storeTuning(const AmbientTuningChanges& changes) {
    SettingsStore& settings = container().read(taskRepositoryProvider)->settings();
    EXPECT_TRUE(settings.setAmbientTuning(
        AmbientTuning::defaults().copyWith({.useThemeBackground = false}).copyWith(changes)));
    testing::drainEvents();
  }
};

TEST_F(HeroPanelGlTintTest, OnDisplayATintedGpuMarbleShowsTheColoursOfTheCpuPass) {
  const auto source = loadMarbleSource(QString::fromLatin1(kMarbleShaderPath));
  ASSERT_TRUE(source);
  // Null when no context can be made, which skips the test instead of failing it.
  const auto gl = OffscreenGlMarble::create(*source);
  if (!gl) GTEST_SKIP() << kNoGl;
  struct Case {
    const char* what;
    AmbientTuningChanges tuning;
    double coatShift;
    bool mono;
  };
  // Each of the first three cases changes one part of the tint or a close pair, so a failure
  // points to its cause; the fourth combines them and the last adds the grey marble.
  const Case cases[] = {
      {"coat hue only", {}, 40, false},
      {"tuning hue and saturation", {.hue = 30, .saturation = 1.2}, 0, false},
      {"opacity only", {.opacity = 0.5}, 0, false},
      {"all of them", {.opacity = 0.8, .hue = -60, .saturation = 0.4}, 200, false},
      {"grey marble, coat hue", {.saturation = 2}, 90, true},
  };
  const QSize pixels(160, 90);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BackdropTint tint = BackdropTint::of(AmbientTuning().copyWith(c.tuning), c.coatShift);
    // An unchanged tint would make both pictures equal without testing the tint pass.
    ASSERT_TRUE(tint.changesAnything());
    const MarbleUniforms uniforms{0, 0, 21.5f, 1.0f, c.mono ? 1.0f : 0.0f};
    // The CPU side starts from the same GPU marble, drawn untinted with the same uniforms, and
    // colours it in place. Any gap therefore comes from the tint alone, not from how the marble is
    // drawn.
    QImage byCpu = gl->render(uniforms, pixels);
    applyColorFilter(byCpu, tint.matrices, tint.opacity);
    // The shader gets all the matrices folded into one, while the CPU pass takes them as a list.
    // The order of folding must give the same colours.
    const QImage byGpu =
        gl->render(uniforms, pixels, MarbleTint{composeColorMatrices(tint.matrices), tint.opacity});
    // Must come before the comparison, which reads both pictures at the same coordinates.
    ASSERT_EQ(byGpu.size(), byCpu.size());
    const ChannelGap gap = channelGap(premultiplied(byGpu), premultiplied(byCpu));
    // Leaves room for rounding: two of 255 steps at the worst pixel, and well under one on
    // average.
    EXPECT_LE(gap.largest, 2);
    EXPECT_LT(gap.mean, 0.6);
  }

  // Through the panel: the GPU marble tints itself, straight from the screen's GPU surface to the
  // offscreen picture and back as the tint comes and goes.
  container().overrideWith(marbleOnGpuProvider, true);
  storeTuning({});
  HeroPanel panel(container(), 830);
  panel.resize(480, 160);
  panel.show();
  testing::drainEvents();
  TintedBackdrop* layer = panel.backdropLayer();
  struct Step {
    const char* what;
    AmbientTuningChanges tuning;
    bool selfTinted;
  };
  // The steps run in order on one panel. The third checks that removing the tint brings the marble
  // back onto the screen's GPU surface, and the last that opacity alone is enough to leave it.
  const Step steps[] = {
      {"untinted", {}, false},
      {"tinted", {.opacity = 0.5, .hue = 30, .saturation = 1.2}, true},
      {"untinted again", {}, false},
      {"faded only", {.opacity = 0.7}, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    storeTuning(step.tuning);
    // Asked for again at each step, in case the layer has put another backdrop in place after the
    // change of tuning.
    auto* marble = dynamic_cast<LiveAmbientBackdrop*>(layer->backdrop());
    ASSERT_TRUE(marble);
    EXPECT_EQ(marble->tintsItself(), step.selfTinted);
    // The two states exclude each other: untinted marble goes to the screen's surface, tinted
    // marble to the offscreen picture.
    EXPECT_EQ(marble->onGpu(), !step.selfTinted);
    // Nothing is left to the wrapper's own pass over the painted picture.
    EXPECT_FALSE(layer->ownPass().changesAnything());
    EXPECT_EQ(layer->graphicsEffect(), nullptr);
    if (!step.selfTinted) continue;
    QImage byGpu(layer->size(), QImage::Format_ARGB32_Premultiplied);
    byGpu.fill(Qt::transparent);
    // Only the children are drawn, without the layer's own background, so the cleared picture
    // stays transparent behind the marble and its alpha can be checked below.
    layer->render(&byGpu, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage byCpu(layer->size(), QImage::Format_ARGB32_Premultiplied);
    byCpu.fill(Qt::transparent);
    {
      // The painter lives in a block of its own so that it has let go of the picture before the
      // colour pass changes it.
      QPainter painter(&byCpu);
      // Takes the clock, speed and mono setting from the live panel, so that both pictures show
      // the marble at the same moment of its motion.
      MarblePainter(std::make_shared<CpuMarbleShader>(), marble->clock(), panel.flags().speed,
                    container().read(ambientTuningProvider).mono)
          .paint(painter, QSizeF(layer->size()));
    }
    applyColorFilter(byCpu, layer->tint().matrices, layer->tint().opacity);
    // The two are sampled at different sizes and scaled up: near, not equal.
    EXPECT_LT(channelGap(byGpu, byCpu).mean, 2.0);
    // The marble itself is opaque, so the alpha left after the tint is the opacity alone: 0.5
    // gives 127.5, rounded to 128. The pixel at (240, 80) is the middle of the 480 by 160 panel.
    const int alpha = static_cast<int>(std::lround(255 * layer->tint().opacity));
    EXPECT_NEAR(qAlpha(byGpu.pixel(240, 80)), alpha, 1);
  }
}

TEST(HeroPanelGlTint, RunsOnAVirtualDisplay) {
  // Keeps a run that is already on such a display from starting yet another one.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) GTEST_SKIP() << "the child itself";
  // The filter picks the display test only, which is why exactly one passed test is expected at
  // the end.
  const testing::DisplayRun run =
      testing::runOnVirtualDisplay("HeroPanelGlTintTest.OnDisplay*");
  if (!run.ran) GTEST_SKIP() << "Xvfb is not installed";
  // Has to be checked before the result: a child that skipped for lack of a context has not passed
  // a test, and would otherwise count as a failure here.
  if (run.output.contains(QLatin1String(kNoGl))) GTEST_SKIP() << kNoGl << ", not even there";
  EXPECT_TRUE(run.passedOneTest()) << run.output.toStdString();
}

}  // namespace
}  // namespace nolvex
