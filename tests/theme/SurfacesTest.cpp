/*
 * Tests how themed surfaces look and react, from paint functions up to live widgets. The first
 * tests paint into transparent offscreen images and compare single pixels with colours worked out
 * by lerpRgb, or check image decoding and the planned backdrop layers as plain data. The
 * ThemedViewsTest cases build widgets on the fixture's container, switch the pack through the
 * choice store and check that tint, height or animation follows. Painters are scoped so that they
 * finish before their image is read.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <cmath>
#include <stdexcept>

#include "PackFolder.h"
#include "support/AppFixture.h"
#include "theme/BackdropWashPlan.h"
#include "theme/BuiltInThemePacks.h"
#include "theme/ColorMath.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeImageSource.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/theme/ThemeImage.h"
#include "widgets/theme/ThemeTextureView.h"
#include "widgets/theme/ThemedButtonChrome.h"
#include "widgets/theme/ThemedPopupSurface.h"
#include "widgets/theme/WaterPainter.h"

namespace nolvex {
namespace {

// A new QImage has undefined contents, so it is cleared first; the corner checks rely on untouched
// pixels having alpha 0.
QImage canvas(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Compares channel by channel, alpha included, because blending and gradient steps round and
// rarely hit an exact value.
bool near(QRgb a, QRgb b, int tolerance = 3) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

TEST(ButtonChromeTest, FlatWithoutDepthAndRaisedToWhiteAndBlackWithIt) {
  const QRgb base = 0xFF406080;
  ThemePack pack = defaultThemePack();
  QImage flat = canvas({100, 100});
  {
    QPainter p(&flat);
    ThemedButtonChrome::paintChrome(p, QRectF(0, 0, 100, 100), pack, base, 0, QImage());
  }
  EXPECT_EQ(flat.pixel(0, 0), base);
  EXPECT_EQ(flat.pixel(99, 99), base);

  // Highlight first, then shadow. The base's red of 64 should rise to about 160 in the top left
  // corner (halfway to 255) and fall to about 58 in the bottom right (a tenth of the way to 0).
  pack.buttonDepth = {0.5, 0.1};
  QImage raised = canvas({100, 100});
  {
    QPainter p(&raised);
    ThemedButtonChrome::paintChrome(p, QRectF(0, 0, 100, 100), pack, base, 0, QImage());
  }
  EXPECT_TRUE(near(raised.pixel(0, 0), lerpRgb(base, 0xFFFFFFFF, 0.5)));
  EXPECT_TRUE(near(raised.pixel(99, 99), lerpRgb(base, 0xFF000000, 0.1)));
  // Both effects must fade out towards the centre, which keeps the base colour.
  EXPECT_TRUE(near(raised.pixel(50, 50), base, 4));

  // buttonDepth is still set, so a corner close to pure red also shows that the highlight is not
  // laid over a gradient fill; half white would lift green to about 128.
  pack.buttonBackground.gradientColors = std::array<QRgb, 2>{0xFFFF0000, 0xFF0000FF};
  QImage gradient = canvas({100, 100});
  {
    QPainter p(&gradient);
    ThemedButtonChrome::paintChrome(p, QRectF(0, 0, 100, 100), pack, base, 0, QImage());
  }
  EXPECT_TRUE(near(gradient.pixel(0, 0), 0xFFFF0000, 6));
}

TEST(ButtonChromeTest, PictureFillWithoutDarkeningShowsThePictureAsIs) {
  ThemePack pack = defaultThemePack();
  ThemeImageRef ref;
  // The decoded picture is passed to paintChrome directly, so this path only marks the fill as
  // having an image.
  ref.file = QStringLiteral("/picture.png");
  pack.buttonBackground.image = ref;
  pack.buttonBackground.imageDarken = 0;
  QImage picture(8, 8, QImage::Format_ARGB32);
  picture.fill(0xFF30C060);
  QImage out = canvas({40, 40});
  {
    QPainter p(&out);
    ThemedButtonChrome::paintChrome(p, QRectF(0, 0, 40, 40), pack, 0xFF000000, 8, picture);
  }
  EXPECT_EQ(out.pixel(20, 20), 0xFF30C060u);
  EXPECT_EQ(qAlpha(out.pixel(0, 0)), 0);  // clipped to the radius

  // Half darkening is a blend with black: 0x30, 0xC0 and 0x60 become about 0x18, 0x60 and 0x30.
  pack.buttonBackground.imageDarken = 0.5;
  QImage veiled = canvas({40, 40});
  {
    QPainter p(&veiled);
    ThemedButtonChrome::paintChrome(p, QRectF(0, 0, 40, 40), pack, 0xFF000000, 8, picture);
  }
  EXPECT_TRUE(near(veiled.pixel(20, 20), lerpRgb(0xFF30C060, 0xFF000000, 0.5)));
}

TEST(PopupSurfaceTest, BackgroundFollowsFillThenBrightness) {
  const QRectF area(0, 0, 120, 80);
  // The palette is dereferenced unchecked, so this test needs a pack that carries its own colours.
  const TarpinColors light = *themePackById(QStringLiteral("bunny")).colors;
  QImage still = canvas({120, 80});
  {
    QPainter p(&still);
    ThemedPopupSurface::paintSurface(p, area, 12, SurfaceFill{}, light, QImage(), 0.3);
  }
  // On a light palette an empty fill gives a blend from background to raised, so the centre is
  // their midpoint.
  EXPECT_TRUE(near(still.pixel(60, 40), lerpRgb(light.background, light.raised, 0.5), 4));
  // The border blends with what lies under it, hence the wide tolerance.
  EXPECT_TRUE(near(still.pixel(60, 0), light.hairline, 30));

  const TarpinColors& dark = TarpinColors::darkDefault();
  QImage water = canvas({120, 80});
  {
    QPainter p(&water);
    ThemedPopupSurface::paintSurface(p, area, 12, SurfaceFill{}, dark, QImage(), 0.3);
  }
  const QRgb middle = water.pixel(60, 40);
  // The dark water varies from point to point, so the test only bounds it: little red and fully
  // opaque.
  EXPECT_LT(qRed(middle), 0x20);
  EXPECT_EQ(qAlpha(middle), 255);
  EXPECT_EQ(qAlpha(water.pixel(0, 0)), 0);  // outside the rounded corner

  SurfaceFill gradient;
  // Both ends share one colour, which makes every point of the gradient exact and allows a strict
  // comparison.
  gradient.gradientColors = std::array<QRgb, 2>{0xFF102030, 0xFF102030};
  QImage filled = canvas({120, 80});
  {
    QPainter p(&filled);
    ThemedPopupSurface::paintSurface(p, area, 12, gradient, light, QImage(), 0);
  }
  EXPECT_EQ(filled.pixel(60, 40), 0xFF102030u);
}

TEST(WaterPainterTest, RepaintsOnPhaseChangesAndMovesTheBlobs) {
  const WaterPainter a(0.1);
  EXPECT_FALSE(a.shouldRepaint(WaterPainter(0.1)));
  EXPECT_TRUE(a.shouldRepaint(WaterPainter(0.2)));
  // NaN is unequal even to itself, so two painters with a NaN phase count as changed and repaint.
  EXPECT_TRUE(WaterPainter(std::nan("")).shouldRepaint(WaterPainter(std::nan(""))));
  QImage first = canvas({90, 60});
  QImage second = canvas({90, 60});
  {
    QPainter p(&first);
    WaterPainter(0.0).paint(p, {90, 60});
  }
  {
    QPainter p(&second);
    WaterPainter(0.25).paint(p, {90, 60});
  }
  EXPECT_NE(first, second);
}

TEST(ThemeImageSourceTest, UnsetReferencesAreProgrammingErrors) {
  // Caught by hand and not with EXPECT_THROW, so that the message can be compared too.
  try {
    toProvider(ThemeImageRef{});
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "toProvider() called on an unset ThemeImageRef");
  }
  ThemeImageRef both;
  both.asset = QStringLiteral("assets/x.png");
  both.file = QStringLiteral("/x.png");
  // With both parts set, the asset wins over the file.
  EXPECT_EQ(toProvider(both).kind, ThemeImageSource::Kind::asset);

  QImage big(400, 200, QImage::Format_ARGB32);
  big.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  big.save(&buffer, "PNG");
  // The limit is a target width and the height keeps the ratio: 400 x 200 at 100 becomes 100 x 50.
  EXPECT_EQ(decodeThemeImage(bytes, 100).size(), QSize(100, 50));
  // Unreadable bytes give a null image and no exception.
  EXPECT_TRUE(decodeThemeImage("not a picture", std::nullopt).isNull());
}

TEST(BackdropWashPlanTest, LayersFollowGlowWindowPackAndAmbience) {
  // One input object is changed step by step, and switches are set back before the next case, so
  // the order of the blocks matters.
  BackdropWashInputs in;
  in.windowWidth = 1200;
  in.backdrop = defaultThemePack().backdrop;
  auto layers = planBackdropWash(in);
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0].kind, WashLayer::Kind::marbleShader);
  EXPECT_EQ(layers[0].opacity, 0.08);
  EXPECT_DOUBLE_EQ(layers[0].speed, 0.6);

  in.glowEnabled = false;
  EXPECT_TRUE(planBackdropWash(in).empty());
  in.glowEnabled = true;

  // A window this narrow gets no wash at all, even with the glow on.
  in.windowWidth = 600;
  EXPECT_TRUE(planBackdropWash(in).empty());
  in.windowWidth = 1200;

  in.backdrop = themePackById(QStringLiteral("bunny")).backdrop;
  layers = planBackdropWash(in);
  EXPECT_EQ(layers[0].kind, WashLayer::Kind::liveScene);
  EXPECT_EQ(layers[0].scene, LiveSceneKind::bunnyMeadow);
  // Turning the theme background off falls back to the marble layer, although the pack still has a
  // live scene.
  in.useThemeBackground = false;
  EXPECT_EQ(planBackdropWash(in)[0].kind, WashLayer::Kind::marbleShader);
  in.useThemeBackground = true;

  in.backdrop = themePackById(QStringLiteral("gotham")).backdrop;
  EXPECT_EQ(planBackdropWash(in)[0].kind, WashLayer::Kind::themeImage);

  // The video is added on top of the theme image and does not replace it. Its opacity is 0.13
  // scaled by the tuning value, so 0.065 here.
  in.videoPlaying = true;
  in.taskInInspector = true;
  in.tuningOpacity = 0.5;
  layers = planBackdropWash(in);
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[1].kind, WashLayer::Kind::video);
  EXPECT_DOUBLE_EQ(layers[1].opacity, 0.13 * 0.5);

  // The still picture must really exist on disk: the last check points at a missing file and
  // expects only the theme image to remain.
  testing::PackFolder folder;
  folder.image("still.png");
  in.videoPlaying = false;
  in.stillImagePath = folder.file("still.png");
  EXPECT_EQ(planBackdropWash(in).back().kind, WashLayer::Kind::stillImage);
  in.stillImagePath = folder.file("deleted.png");
  EXPECT_EQ(planBackdropWash(in).size(), 1u);
}

// Gives widget tests a container whose remote theme fetch finishes at once with an empty list, so
// no test depends on a network. Tests call choose to switch packs the way the stored setting does,
// and installStripPack first when they need a pack read from the support folder.
class ThemedViewsTest : public testing::AppFixture {
 protected:
  ThemedViewsTest() {
    container().overrideWith(remoteThemesFetchProvider,
                             RemoteThemesFetch([](auto done) { done({}); }));
  }

  void installStripPack() {
    const QString folder = QDir(supportFolder()).filePath("themes/striped");
    QDir().mkpath(folder);
    QImage tile(4, 6, QImage::Format_ARGB32);
    tile.fill(0xFFAA3300);
    tile.save(QDir(folder).filePath("bar.png"), "PNG");
    // The file is closed when the function returns, which writes out the manifest before a test
    // can choose the pack.
    QFile manifest(QDir(folder).filePath("theme.json"));
    manifest.open(QIODevice::WriteOnly);
    manifest.write(R"({"id":"striped","name":"Striped","topBarBackground":"bar.png"})");
  }

  void choose(const QString& id) { container().read(themeChoiceStoreProvider).setThemePackId(id); }
};

TEST_F(ThemedViewsTest, IconTakesThePacksTintOverItsOwnColour) {
  ThemedIcon icon(container(), QStringLiteral("settings"), 18, 0xFF123456);
  EXPECT_EQ(icon.tint(), 0xFF123456u);
  // The pack's tint replaces the icon's own colour only while that pack is chosen, and the same
  // icon object must follow each switch.
  choose(QStringLiteral("gotham"));
  EXPECT_EQ(icon.tint(), 0xFFF5C518u);
  choose(QStringLiteral("default"));
  EXPECT_EQ(icon.tint(), 0xFF123456u);
}

TEST_F(ThemedViewsTest, EdgeStripTakesNoRoomWithoutAPictureAndTilesOne) {
  installStripPack();
  ThemedEdgeStrip strip(
      container(), [](const ThemePack& p) { return p.topBarBackground; }, 30);
  EXPECT_EQ(strip.maximumHeight(), 0);
  choose(QStringLiteral("striped"));
  // Pending events run first, so that work queued by the switch is done before the height is read.
  testing::drainEvents();
  EXPECT_EQ(strip.maximumHeight(), 30);
  strip.resize(40, 30);
  const QImage shot = strip.grab().toImage();
  // The tile is only 4 pixels wide, so its colour at x = 37 shows that it repeats along the strip.
  EXPECT_EQ(shot.pixel(37, 2), 0xFFAA3300u);
  choose(QStringLiteral("default"));
  EXPECT_EQ(strip.maximumHeight(), 0);
}

TEST_F(ThemedViewsTest, PopupWaterRunsOnlyWhileShown) {
  ThemedPopupSurface surface(container(), new QLabel(QStringLiteral("Hello")), 12);
  // Building the surface must not start the animation; showing and hiding it are what switch it.
  EXPECT_FALSE(surface.isAnimating());
  surface.resize(200, 120);
  surface.show();
  EXPECT_TRUE(surface.isAnimating());
  surface.hide();
  EXPECT_FALSE(surface.isAnimating());
  EXPECT_EQ(surface.phase(), 0);
}

TEST_F(ThemedViewsTest, ThemeImageRefusesAnUnsetReference) {
  // The constructor itself has to throw, so an image without a source never exists as a widget.
  try {
    ThemeImage image(container(), ThemeImageRef{}, std::nullopt);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "ThemeImage built from an unset ThemeImageRef");
  }
  testing::PackFolder folder;
  folder.image("p.png", Qt::green, {20, 10});
  ThemeImageRef ref;
  ref.file = folder.file("p.png");
  // The last argument is the decode width: 20 x 10 becomes 10 x 5.
  ThemeImage image(container(), ref, 10);
  EXPECT_EQ(image.image().size(), QSize(10, 5));
}

}  // namespace
}  // namespace nolvex
