// The media overlay over a fake player whose frames the tests script: which item it shows, the
// looks' pixels and geometry, the dim and buffering layers, and taps in imax.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "state/dashboard/HeroCells.h"
#include "state/media/MediaCells.h"
#include "support/AppFixture.h"
#include "support/FakeMedia.h"
#include "widgets/hero/HeroGlassSource.h"
#include "widgets/hero/MediaLooks.h"
#include "widgets/hero/MediaOverlay.h"

namespace nolvex {
namespace {

// The opaque fill behind the equaliser; the dimmed expectations in the tests are built from the
// same three channels.
constexpr QRgb kPlaceholderColour = 0xFF0A0910;

QImage filledFrame(QSize size, QColor colour) {
  // This format has no alpha channel, so any transparency in a result comes from the renderer and
  // not from the frame.
  QImage frame(size, QImage::Format_RGB32);
  frame.fill(colour);
  return frame;
}

// Every pixel its own colour, so that any averaging or misplaced block shows.
QImage noiseFrame(QSize size) {
  QImage frame(size, QImage::Format_RGB32);
  // The fixed seed makes the noise the same in each run, so a failure can be repeated.
  QRandomGenerator random(7);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) frame.setPixel(x, y, 0xFF000000 | random.generate());
  }
  return frame;
}

// The largest difference of the four channels. Alpha is included, so a transparent pixel never
// passes for an opaque black one; tests allow 1 or 2 for rounding.
int channelDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

class MediaOverlayTest : public testing::AppFixture {
 protected:
  // The fake is registered in the constructor, before a test can read the controller or build an
  // overlay, since both are to find this player and not a real one.
  MediaOverlayTest() : media(std::make_shared<testing::FakeMediaPlayer>()) {
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel), media);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
  }

  MediaPlayerController& controller() { return container().read(mediaPlayerControllerProvider); }
  void setLook(MediaDisplayMode look) { container().set(mediaDisplayModeProvider, look); }

  std::unique_ptr<MediaOverlay> overlayOf(QSize size) {
    auto overlay = std::make_unique<MediaOverlay>(container());
    overlay->resize(size);
    return overlay;
  }

  static QImage shot(MediaOverlay& overlay) {
    QImage image(overlay.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Clearing it lets a test read 0 wherever the overlay
    // painted nothing.
    image.fill(Qt::transparent);
    // Without a window background: as a child of the dashboard the overlay has none.
    overlay.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
  }

  std::shared_ptr<testing::FakeMediaPlayer> media;
};

TEST_F(MediaOverlayTest, SoundAloneShowsThePlaceholderDimmedInEveryLookButImax) {
  controller().openFiles({"/m/song.mp3"});
  auto overlay = overlayOf({1200, 600});
  // The dim layer darkens the placeholder's fill to 45 % of itself.
  const QRgb dimmed = qRgb(qRound(0x0A * 0.45), qRound(0x09 * 0.45), qRound(0x10 * 0.45));
  // Walks the looks by number and takes audioOnly as the last of them; a look placed after it
  // would not be visited.
  for (int look = 0; look <= static_cast<int>(MediaDisplayMode::audioOnly); ++look) {
    setLook(static_cast<MediaDisplayMode>(look));
    SCOPED_TRACE(debugText(static_cast<MediaDisplayMode>(look)).toStdString());
    EXPECT_FALSE(overlay->showsPicture());
    const QImage image = shot(*overlay);
    const QRgb away = image.pixel(100, 100);
    if (look == static_cast<int>(MediaDisplayMode::imax)) {
      // Imax has no dim layer, so the fill keeps its full value.
      EXPECT_EQ(away, kPlaceholderColour);
    } else {
      EXPECT_LE(channelDistance(away, dimmed), 1);
    }
    int brightest = 0;
    // The square of 64 pixels around the centre of 1200 by 600: 600 ± 32 across and 300 ± 32 down.
    for (int y = 268; y < 332; ++y) {
      for (int x = 568; x < 632; ++x) brightest = std::max(brightest, qGreen(image.pixel(x, y)));
    }
    EXPECT_GT(brightest, qGreen(away) + 10) << "the equaliser stands out in the middle";
  }
}

TEST_F(MediaOverlayTest, TheItemShownIsTheOneAtThePlayersIndexKeptWithinTheQueue) {
  struct Case {
    const char* name;
    QStringList queue;
    int index;
    bool picture;
  };
  const Case cases[] = {
      {"first of two", {"/m/a.mp4", "/m/b.mp3"}, 0, true},
      {"second of two", {"/m/a.mp4", "/m/b.mp3"}, 1, false},
      {"past a shortened queue: its last", {"/m/a.mp4", "/m/b.mp3"}, 4, false},
      {"past a shortened queue, last a video", {"/m/a.mp3", "/m/b.mov"}, 4, true},
      {"none current yet: the first", {"/m/a.mp3", "/m/b.mov"}, -1, false},
  };
  auto overlay = overlayOf({400, 300});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening files replaces the queue. The position is reported afterwards, so it applies to the
    // new list: 4 in a queue of two means the last item, -1 the first.
    controller().openFiles(c.queue);
    media->last().reportPlaylistPosition(c.index);
    EXPECT_EQ(overlay->showsPicture(), c.picture);
    // Black stays 0 under the dim layer while the placeholder keeps a trace of colour, such as
    // 0x10 × 0.45 = 7 in blue, so one pixel tells the two apart.
    EXPECT_EQ(shot(*overlay).pixel(10, 10) == qRgb(0, 0, 0), c.picture)
        << "a video without a frame is black under the dim layer";
  }
}

TEST_F(MediaOverlayTest, AnEmptyQueueDrawsNothingAndClearingTakesThePictureAway) {
  auto overlay = overlayOf({300, 200});
  EXPECT_EQ(media->logs.size(), 1u) << "the overlay makes the player";
  EXPECT_FALSE(overlay->currentItem());
  const QImage empty = shot(*overlay);
  // Zero includes the alpha channel: the pixel is untouched, not painted black.
  EXPECT_EQ(empty.pixel(150, 100), 0u);
  controller().openFiles({"/m/clip.mp4"});
  EXPECT_NE(shot(*overlay).pixel(150, 100), 0u);
  controller().clear();
  EXPECT_EQ(shot(*overlay).pixel(150, 100), 0u);
}

TEST_F(MediaOverlayTest, EachNewFrameIsShownAndTheDimLayerLiesOverIt) {
  controller().openFiles({"/m/clip.mp4"});
  auto overlay = overlayOf({320, 180});
  media->last().reportFrame(filledFrame({64, 36}, Qt::white));
  // 255 × 0.45 = 114.75, which rounds to 115.
  EXPECT_LE(channelDistance(shot(*overlay).pixel(160, 90), qRgb(115, 115, 115)), 1)
      << "white under 55 % black";
  media->last().reportFrame(filledFrame({64, 36}, Qt::red));
  EXPECT_LE(channelDistance(shot(*overlay).pixel(160, 90), qRgb(115, 0, 0)), 1);
  setLook(MediaDisplayMode::blackAndWhite);
  // The look comes before the dim layer: red turns into grey 54, and 54 × 0.45 gives 24.
  EXPECT_LE(channelDistance(shot(*overlay).pixel(160, 90), qRgb(24, 24, 24)), 1);
}

TEST_F(MediaOverlayTest, SwitchingToAudioOnlyHidesThePictureAndKeepsThePlayerPlaying) {
  controller().openFiles({"/m/clip.mp4"});
  media->last().reportPlaying(true);
  auto overlay = overlayOf({400, 300});
  media->last().reportFrame(filledFrame({40, 30}, Qt::green));
  EXPECT_TRUE(overlay->showsPicture());
  // Taken after the setup calls, so the comparison at the end covers just the change of look and
  // the destruction of the overlay.
  const QStringList before = media->last().calls;
  setLook(MediaDisplayMode::audioOnly);
  EXPECT_FALSE(overlay->showsPicture());
  EXPECT_EQ(shot(*overlay).pixel(10, 10),
            qRgb(qRound(0x0A * 0.45), qRound(0x09 * 0.45), qRound(0x10 * 0.45)));
  // Destroyed before the comparison, so a stop or pause sent from its destructor would show up in
  // the calls.
  overlay.reset();
  EXPECT_EQ(media->last().calls, before) << "neither the look nor the overlay's end touch playback";
  EXPECT_TRUE(media->last().playing);
}

TEST_F(MediaOverlayTest, BufferingAddsADimAndASpinnerThatLetPointersThrough) {
  controller().openFiles({"/m/clip.mp4"});
  auto overlay = overlayOf({400, 300});
  media->last().reportFrame(filledFrame({40, 30}, Qt::white));
  const QRgb playing = shot(*overlay).pixel(20, 20);
  media->last().reportBuffering(true);
  EXPECT_TRUE(overlay->showsBuffering());
  // Finds the first child widget of any kind, so this relies on the spinner being that child.
  auto* spinner = overlay->findChild<QWidget*>();
  ASSERT_NE(spinner, nullptr);
  // The overlay is never shown here, so isVisible() would be false in any case; isVisibleTo asks
  // whether the spinner would appear along with it.
  EXPECT_TRUE(spinner->isVisibleTo(overlay.get()));
  // Centred: (400 - 36) / 2 = 182 and (300 - 36) / 2 = 132.
  EXPECT_EQ(spinner->geometry(), QRect(182, 132, 36, 36));
  // The second layer acts on the dimmed white: 115 × 0.65 = 74.75, so 75.
  EXPECT_LE(channelDistance(shot(*overlay).pixel(20, 20), qRgb(75, 75, 75)), 1)
      << "a further 35 % black over " << qRed(playing);
  EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(spinner->testAttribute(Qt::WA_TransparentForMouseEvents));
  media->last().reportBuffering(false);
  EXPECT_FALSE(spinner->isVisibleTo(overlay.get()));
}

TEST_F(MediaOverlayTest, OnlyImaxTakesATapAndItSelectsTheVideoTile) {
  controller().openFiles({"/m/clip.mp4"});
  auto overlay = overlayOf({400, 300});
  // Events sent directly reach the widget even when it is transparent for the mouse, so the loop
  // below checks that attribute separately for each look.
  const auto tap = [&](QPointF at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(overlay.get(), &press);
    QCoreApplication::sendEvent(overlay.get(), &release);
  };
  for (int look = 0; look <= static_cast<int>(MediaDisplayMode::audioOnly); ++look) {
    setLook(static_cast<MediaDisplayMode>(look));
    EXPECT_EQ(overlay->testAttribute(Qt::WA_TransparentForMouseEvents),
              look != static_cast<int>(MediaDisplayMode::imax))
        << debugText(static_cast<MediaDisplayMode>(look)).toStdString();
  }
  setLook(MediaDisplayMode::imax);
  // At 400 by 300 the frame is 400 / 1.43 = 279.7 high, which leaves bars of about 10 pixels above
  // and below; y = 3 lies in the upper one.
  tap(QPointF(3, 3));  // on a black bar
  EXPECT_EQ(container().read(heroSelectedTileProvider), std::optional(HeroTile::ambientVideo));
}

// A panel that takes the overlay's hand-overs at a quarter and keeps each.
class HandOverTaker final : public QWidget, public HeroGlassSource {
 public:
  const QImage* blurredBehind(double) const override { return nullptr; }
  QPointF offsetOf(const QWidget*) const override { return {}; }
  // At this scale an overlay of 320 by 180 must hand over 80 by 45.
  double handOverScale() const override { return 0.25; }
  void handOver(const QWidget* layer, const QImage& picture) override {
    // Kept only to compare identity with the overlay; it is not dereferenced.
    from = layer;
    handed.push_back(picture);
  }

  const QWidget* from = nullptr;
  std::vector<QImage> handed;
};

TEST_F(MediaOverlayTest, EachChangeHandsTheGlassAQuarterCopyOfWhatIsShown) {
  struct Step {
    const char* name;
    std::function<void()> change;
    // Whether the change hands a copy over.
    bool handsOver;
  };
  controller().openFiles({"/m/clip.mp4"});
  // Declared before the overlay that is given it, and it keeps all pictures, so the test can count
  // them per step.
  HandOverTaker panel;
  auto* overlay = new MediaOverlay(container(), &panel);
  overlay->resize(320, 180);
  // The steps build on one another: the frame that must not be handed over comes right after the
  // look that hides the picture.
  const Step steps[] = {
      {"a white frame", [&] { media->last().reportFrame(filledFrame({64, 36}, Qt::white)); },
       true},
      {"a frame red on the left, blue on the right",
       [&] {
         QImage frame = filledFrame({64, 36}, Qt::red);
         // The temporary painter ends with this statement, so painting is finished before the
         // frame is passed to the player.
         QPainter(&frame).fillRect(32, 0, 32, 36, Qt::blue);
         media->last().reportFrame(frame);
       },
       true},
      {"the black and white look", [&] { setLook(MediaDisplayMode::blackAndWhite); }, true},
      {"buffering", [&] { media->last().reportBuffering(true); }, true},
      {"sound alone", [&] { setLook(MediaDisplayMode::audioOnly); }, true},
      {"a frame while the picture is hidden",
       [&] { media->last().reportFrame(filledFrame({64, 36}, Qt::blue)); }, false},
      {"the queue cleared", [&] { controller().clear(); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const std::size_t before = panel.handed.size();
    step.change();
    // Exactly one copy for a change that shows; a second one for the same step fails just as a
    // missing one does.
    ASSERT_EQ(panel.handed.size(), before + (step.handsOver ? 1 : 0));
    if (!step.handsOver) continue;
    EXPECT_EQ(panel.from, overlay);
    const QImage copy = panel.handed.back();
    ASSERT_EQ(copy.size(), QSize(80, 45));
    const QImage shown = shot(*overlay);
    // One point on each side of the colour split at x = 40, so a mirrored or shifted copy would be
    // noticed. Both lie clear of the spinner in the middle.
    for (const QPoint at : {QPoint(20, 11), QPoint(60, 33)}) {
      // A copy pixel covers a block of 4 by 4 overlay pixels, and the offset of 2 picks its
      // middle: 20, 11 compares with 82, 46.
      EXPECT_LE(channelDistance(copy.pixel(at), shown.pixel(at * 4 + QPoint(2, 2))), 2)
          << "the copy shows what the overlay shows at " << at.x() << "," << at.y();
    }
  }
}

// The looks themselves, as the overlay draws them before its dim layer.
class MediaLooksTest : public ::testing::Test {
 protected:
  QImage look(const QImage& frame, QSize space, MediaDisplayMode mode) {
    return renderer.render(frame, space, 1.0, mode);
  }
  // Shared by all calls within a test, so anything left over from one look or size would show in
  // the next.
  MediaLookRenderer renderer;
};

TEST_F(MediaLooksTest, ColourMatricesTurnPureRedGreyOrBrown) {
  struct Case {
    MediaDisplayMode mode;
    QRgb expected;
  };
  // 0.2126 × 255 for every channel; the sepia row weights of red, times 255.
  for (const Case& c : {Case{MediaDisplayMode::blackAndWhite, qRgb(54, 54, 54)},
                        Case{MediaDisplayMode::sepia, qRgb(100, 89, 69)},
                        Case{MediaDisplayMode::normal, qRgb(255, 0, 0)}}) {
    SCOPED_TRACE(debugText(c.mode).toStdString());
    // Pure red leaves just the weights of the red channel: 0.2126 × 255 = 54.2 for grey, and about
    // 0.39, 0.35 and 0.27 of 255 for sepia.
    const QImage image = look(filledFrame({32, 18}, Qt::red), {320, 180}, c.mode);
    EXPECT_LE(channelDistance(image.pixel(160, 90), c.expected), 1);
  }
}

TEST_F(MediaLooksTest, ImaxFramesTheCinemaShapeWithBarsOnTheLongSides) {
  struct Case {
    QSize space;
    QRectF frame;
    QPoint bar;
  };
  for (const Case& c :
       {Case{{1200, 600}, QRectF(171, 0, 858, 600), {5, 300}},
        Case{{600, 800}, QRectF(0, 400 - 600 / 1.43 / 2, 600, 600 / 1.43), {300, 5}}}) {
    SCOPED_TRACE(c.space.width());
    // A wide space limits the height: 600 × 1.43 = 858, leaving (1200 - 858) / 2 = 171 at each
    // side. A tall one limits the width: 600 / 1.43 = 419.6, so the bars lie above and below.
    const QRectF frame = imaxFrameRect(QSizeF(c.space));
    EXPECT_NEAR(frame.left(), c.frame.left(), 1e-6);
    EXPECT_NEAR(frame.top(), c.frame.top(), 1e-6);
    EXPECT_NEAR(frame.width(), c.frame.width(), 1e-6);
    EXPECT_NEAR(frame.height(), c.frame.height(), 1e-6);
    const QImage image = look(filledFrame({64, 64}, Qt::white), c.space, MediaDisplayMode::imax);
    EXPECT_EQ(image.pixel(c.bar), qRgb(0, 0, 0)) << "a bar";
    // The point mirrored through the centre: 5, 300 becomes 1194, 299.
    EXPECT_EQ(image.pixel(c.space.width() - 1 - c.bar.x(), c.space.height() - 1 - c.bar.y()),
              qRgb(0, 0, 0))
        << "the opposite bar";
    EXPECT_EQ(image.pixel(frame.center().toPoint()), qRgb(255, 255, 255));
    // Two pixels inside the corner, so a softened edge does not matter.
    EXPECT_EQ(image.pixel((frame.topLeft() + QPointF(2, 2)).toPoint()), qRgb(255, 255, 255))
        << "the enlarged picture fills the frame's corners";
  }
}

TEST_F(MediaLooksTest, ImaxTiltsThePictureBackAboutItsBottomCentre) {
  const QSizeF space(1200, 600);
  const QTransform tilt = imaxPictureTransform(space);
  // A projective transform is expected; an affine one would map the top and bottom rows to equal
  // lengths and the spans below could not differ.
  EXPECT_TRUE(tilt.type() == QTransform::TxProject);
  const QPointF bottomCentre(600, 600);
  EXPECT_NEAR(QLineF(tilt.map(bottomCentre), bottomCentre).length(), 0, 1e-3) << "its pivot";
  // Scaled 1.15 at the bottom; the top row, nearer the eye after the tilt, spreads further.
  const double bottomSpan = tilt.map(QPointF(1200, 600)).x() - tilt.map(QPointF(0, 600)).x();
  const double topSpan = tilt.map(QPointF(1200, 0)).x() - tilt.map(QPointF(0, 0)).x();
  // 1200 × 1.15 = 1380 at the bottom, so the top row has to be wider than 1407.6 to pass the next
  // check.
  EXPECT_NEAR(bottomSpan, 1200 * 1.15, 1e-2);
  EXPECT_GT(topSpan, bottomSpan * 1.02);
  EXPECT_LT(tilt.map(QPointF(600, 0)).y(), -80) << "the picture rises above the frame's top";
}

TEST_F(MediaLooksTest, PixelatedDrawsUniformTwentyPixelBlocks) {
  const QImage image = look(noiseFrame({640, 360}), {1200, 600}, MediaDisplayMode::pixelated);
  int differingNeighbours = 0;
  // Blocks of 20 pixels fill 1200 by 600 exactly, 60 across and 30 down, so no block is cut off at
  // an edge.
  for (int by = 0; by < 30; ++by) {
    for (int bx = 0; bx < 60; ++bx) {
      // The top left pixel stands for the block; the other pixels must equal it exactly, without
      // tolerance, so smoothing between blocks would fail.
      const QRgb block = image.pixel(bx * 20, by * 20);
      for (int y = by * 20; y < by * 20 + 20; ++y) {
        for (int x = bx * 20; x < bx * 20 + 20; ++x) {
          ASSERT_EQ(image.pixel(x, y), block) << "block " << bx << ", " << by;
        }
      }
      // Compares with the last pixel of the block to the left, so the first column is left out and
      // 59 × 30 = 1770 pairs remain. At least nine tenths must differ, since neighbours may match
      // by chance.
      if (bx > 0 && image.pixel(bx * 20 - 1, by * 20) != block) ++differingNeighbours;
    }
  }
  EXPECT_GT(differingNeighbours, 59 * 30 * 9 / 10) << "blocks differ from their neighbours";
}

TEST_F(MediaLooksTest, CrtDarkensEveryThirdRowAndCurvesTheScreen) {
  const QImage image =
      look(filledFrame({120, 60}, QColor(200, 200, 200)), {1200, 600}, MediaDisplayMode::crt);
  // 18 % of the grey is taken from each scanline, less what the vignette lays over it.
  for (int y = 150; y < 450; y += 3) {
    SCOPED_TRACE(y);
    const int line = qGreen(image.pixel(600, y));
    const int between = qGreen(image.pixel(600, y + 1));
    // 0.18 × 200 = 36, with 6 allowed for the vignette.
    EXPECT_NEAR(between - line, 0.18 * 200, 6);
    EXPECT_NEAR(qGreen(image.pixel(600, y + 2)), between, 2);
  }
  EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 0)) << "outside the rounded corner";
  EXPECT_GT(qGreen(image.pixel(600, 1)), 40) << "the top edge bulges out to the box";
  // Both points lie on row 300, which is a scanline, so the difference comes from the vignette and
  // not from the stripes.
  EXPECT_LT(qGreen(image.pixel(40, 300)), qGreen(image.pixel(600, 300)) - 40) << "the vignette";
  const QPainterPath screen = crtScreenPath(QSizeF(1200, 600));
  // The outline reaches above the box at the middle of the top edge yet leaves the corner out,
  // which matches the pixels checked above.
  EXPECT_TRUE(screen.contains(QPointF(600, -10)));
  EXPECT_FALSE(screen.contains(QPointF(2, 2)));
}

TEST_F(MediaLooksTest, BlurFadesOutBeyondThePicturesEdges) {
  const QImage image = look(filledFrame({40, 20}, Qt::white), {400, 200}, MediaDisplayMode::blur);
  // Far from the edges the kernel sees nothing but picture, so the result is practically opaque.
  EXPECT_GE(qAlpha(image.pixel(200, 100)), 254);
  // Beyond the edge there is transparency: at an edge half of 255 remains, about 128, and at a
  // corner half of that, about 64.
  EXPECT_NEAR(qAlpha(image.pixel(0, 100)), 128, 20) << "half the kernel lies beyond the edge";
  EXPECT_NEAR(qAlpha(image.pixel(0, 0)), 64, 16) << "three quarters beyond the corner";
  EXPECT_LT(qAlpha(image.pixel(0, 0)), qAlpha(image.pixel(20, 20)));
}

TEST_F(MediaLooksTest, NoFrameIsBlackAndAudioOnlyHasNoPicture) {
  // A null frame still yields an image of the full size, filled with black.
  EXPECT_EQ(look({}, {100, 50}, MediaDisplayMode::normal).pixel(50, 25), qRgb(0, 0, 0));
  EXPECT_TRUE(look(filledFrame({4, 4}, Qt::red), {100, 50}, MediaDisplayMode::audioOnly).isNull());
  // A space without width gives a null image, so callers have to expect null for this as well as
  // for audioOnly.
  EXPECT_TRUE(look(filledFrame({4, 4}, Qt::red), {0, 50}, MediaDisplayMode::normal).isNull());
}

}  // namespace
}  // namespace nolvex
