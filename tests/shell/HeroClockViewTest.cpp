// The idle clock as drawn: the faces' labels, bar, shadows and frosted tiles, the note of a running
// focus session with its icon, and the frosted control row with its lit and pinned icons.

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "state/ambience/AmbienceCells.h"
#include "state/focus/AmbientSoundEngine.h"
#include "state/focus/TimerNotifier.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/IdleClock.h"
#include "support/AppFixture.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeColors.h"
#include "widgets/home/HeroClockControls.h"
#include "widgets/home/HeroClockOverlay.h"

namespace nolvex {
namespace {

// The tuning the clock reads, set by each test.
const StateCell<AmbientTuning> shownTuning{"shownTuning",
                                           [](Ref&) { return AmbientTuning::defaults(); }};

int lightness(QRgb pixel) {
  return QColor::fromRgba(pixel).lightness();
}

class HeroClockViewTest : public testing::AppFixture {
 protected:
  HeroClockViewTest() {
    registerBundledFonts();
    container().overrideFactory(ambientTuningProvider,
                                [](Ref& ref) { return ref.watch(shownTuning); });
    container().overrideWith(ambientSoundEngineProvider, std::shared_ptr<AmbientSoundEngine>());
  }

  void tune(const QString& style, bool clock24h = false, bool seconds = false) {
    container().set(shownTuning,
                    AmbientTuning::defaults().copyWith(
                        {.clockStyle = style, .clock24h = clock24h, .clockShowSeconds = seconds}));
  }
  void at(int hour, int minute) { clock().set(QDateTime(QDate(2025, 6, 10), QTime(hour, minute))); }

  // The overlay made now (it reads the time when made), drawn over mid grey.
  QImage render(HeroClockOverlay& overlay, QSize size = {900, 420}) {
    overlay.resize(size);
    testing::drainEvents();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFF808080);
    overlay.render(&image);
    return image;
  }
};

// Before the mend a minute that read like the hour ("10" at 10:10) took the hour's AM/PM label too.
TEST_F(HeroClockViewTest, OnlyTheHourTileCarriesTheAmPmLabelWhateverTheMinuteReads) {
  tune(QStringLiteral("glass"));
  struct Case {
    int hour, minute;
    const char* label;
  };
  for (const Case c :
       {Case{10, 10, "AM"}, Case{11, 11, "AM"}, Case{12, 12, "PM"}, Case{13, 1, "PM"}}) {
    at(c.hour, c.minute);
    HeroClockOverlay same(container());
    const QImage matching = render(same);
    ASSERT_EQ(same.lastFace().tiles.size(), 2u);
    EXPECT_EQ(same.lastFace().tiles[0].label->text, c.label);
    EXPECT_FALSE(same.lastFace().tiles[1].label) << c.hour << ":" << c.minute;
    // The minute tile's corner, where a label would stand, looks as it does a minute later.
    at(c.hour, c.minute + 1);
    HeroClockOverlay later(container());
    const QImage next = render(later);
    const ClockTile& minute = same.lastFace().tiles[1];
    const QRect corner =
        same.faceToClock().mapRect(QRectF(minute.rect.topLeft(), QSizeF(48, 26))).toAlignedRect();
    EXPECT_EQ(matching.copy(corner), next.copy(corner)) << c.hour << ":" << c.minute;
  }
}

TEST_F(HeroClockViewTest, StudioSeparatesHourAndMinuteWithAnAccentBarFadingAtItsEnds) {
  tune(QStringLiteral("bold"));
  at(9, 41);
  HeroClockOverlay overlay(container());
  const QImage image = render(overlay);
  const ClockFace& face = overlay.lastFace();
  ASSERT_TRUE(face.bar);
  for (const ClockRun& run : face.runs) EXPECT_NE(run.text, "|");
  EXPECT_EQ(face.bar->size(), QSizeF(1.5, 64));
  // Dark default set: the accent is a light cream, so the bar's middle stands out over the scrim
  // while its ends fade to it.
  const QRectF bar = overlay.faceToClock().mapRect(*face.bar);
  const int x = qRound(bar.center().x() - 0.5);
  const int middle = lightness(image.pixel(x, qRound(bar.center().y())));
  const int end = lightness(image.pixel(x, qRound(bar.top() + 1)));
  EXPECT_GT(middle, end + 40);
}

TEST_F(HeroClockViewTest, TheTextFacesCastShadowsAndTheGlassFaceNone) {
  struct Case {
    const char* style;
    bool shadowed;
  };
  at(9, 41);
  for (const Case c :
       {Case{"minimal", true}, Case{"editorial", true}, Case{"bold", true}, Case{"glass", false}}) {
    tune(QString::fromLatin1(c.style));
    HeroClockOverlay overlay(container());
    render(overlay);
    for (const ClockRun& run : overlay.lastFace().runs)
      EXPECT_EQ(run.shadowed, c.shadowed) << c.style;
    for (const ClockTile& tile : overlay.lastFace().tiles) EXPECT_FALSE(tile.digits.shadowed);
  }
}

TEST_F(HeroClockViewTest, AShadowIsABlurredCopyOfTheTextsBelowThem) {
  const QFont font = clockFont(QStringLiteral("Sans"), HeroClockStyle::kStudioHour);
  const ClockRun digits =
      placedRun(QStringLiteral("09"), font, HeroClockStyle::kStudioHour, Qt::white, {40, 20}, true);
  const ClockRun* runs[] = {&digits};
  const HeroClockStyle::ShadowLook dark[] = {{0xFF000000, 4, 8}};
  QImage image(300, 260, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    ClockShadows shadows;
    shadows.paint(painter, {runs[0]}, dark);
  }
  // Soft all round the glyphs, reaching below the digits' box where no glyph stands.
  // Digits stand on the baseline: a little under it only the shadow reaches.
  int belowAlpha = 0;
  const int below = qRound(digits.baseline.y() + 8);
  for (int x = 0; x < image.width(); ++x)
    belowAlpha = std::max(belowAlpha, qAlpha(image.pixel(x, below)));
  EXPECT_GT(belowAlpha, 24);
  EXPECT_LT(belowAlpha, 0xFF) << "soft, not the glyph itself";
  EXPECT_EQ(qAlpha(image.pixel(299, 0)), 0) << "nothing far from the text";
}

TEST_F(HeroClockViewTest, GlassTilesBlurWhatLiesBehindThemAndCarryASheen) {
  // Sharp stripes behind the clock: under a tile they blur to an even grey.
  QImage stripes(900, 420, QImage::Format_ARGB32_Premultiplied);
  for (int x = 0; x < stripes.width(); ++x) {
    for (int y = 0; y < stripes.height(); ++y) {
      stripes.setPixel(x, y, (x / 4) % 2 ? 0xFFFFFFFF : 0xFF000000);
    }
  }
  tune(QStringLiteral("glass"));
  at(9, 41);
  HeroClockOverlay overlay(container());
  overlay.setBackdropSource([&] { return ClockBackdrop{&stripes, {}, 0}; });
  const QImage image = render(overlay);
  const QRectF tile = overlay.faceToClock().mapRect(overlay.lastFace().tiles[0].rect);
  // Between the sheen and the digits, left of them.
  const int y = qRound(tile.top() + tile.height() * 0.42);
  int lowest = 255, highest = 0;
  for (int x = qRound(tile.left() + 6); x < qRound(tile.left() + 16); ++x) {
    lowest = std::min(lowest, lightness(image.pixel(x, y)));
    highest = std::max(highest, lightness(image.pixel(x, y)));
  }
  EXPECT_LT(highest - lowest, 12) << "blurred stripes";
  // The sheen brightens the tile's top.
  const int x = qRound(tile.left() + 8);
  EXPECT_GT(lightness(image.pixel(x, qRound(tile.top() + 3))),
            lightness(image.pixel(x, qRound(tile.top() + tile.height() * 0.42))));
}

TEST_F(HeroClockViewTest, ARunningFocusSessionIsTheNoteWithItsTimerIcon) {
  tune(QStringLiteral("glass"));
  at(9, 0);
  TimerNotifier& timer = container().read(timerProvider);
  timer.start();
  at(9, 7);
  {
    HeroClockOverlay overlay(container());
    const QImage image = render(overlay);
    ASSERT_TRUE(overlay.lastNote());
    EXPECT_EQ(overlay.lastNote()->text, QString::fromUtf8("Focus session  ·  07:00"));
    EXPECT_EQ(overlay.lastNote()->icon, "timer");
    EXPECT_TRUE(overlay.lastNote()->focus);
  }
  // Paused, the session gives way to the task running now; too short a clock shows no note.
  timer.pause();
  testing::drainEvents();
  HeroClockOverlay overlay(container());
  render(overlay);
  ASSERT_TRUE(overlay.lastNote());
  EXPECT_EQ(overlay.lastNote()->icon, "schedule");
  EXPECT_TRUE(overlay.lastNote()->text.startsWith(QString::fromUtf8("Now  ·  Focus session")));
  render(overlay, {900, 200});
  EXPECT_FALSE(overlay.lastNote());
}

TEST_F(HeroClockViewTest, TheControlRowIsAFrostedPillWithLitAndPinnedIcons) {
  tune(QStringLiteral("glass"));
  at(9, 41);
  HeroClockOverlay overlay(container());
  const QImage hidden = render(overlay);
  HeroClockControls* row = overlay.controls();
  EXPECT_FALSE(row->shown());
  EXPECT_TRUE(row->testAttribute(Qt::WA_TransparentForMouseEvents)) << "taps fall to the clock";

  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(&overlay, &enter);
  ASSERT_TRUE(row->shown());
  const QImage shown = render(overlay);
  const QRect pill = row->geometry();
  EXPECT_EQ(pill.top(), 10);
  EXPECT_EQ(pill.right(), overlay.width() - 12 - 1);
  // The pill's dark fill, over the grey the hidden row leaves.
  const QPoint inside(pill.left() + 3, pill.center().y());
  EXPECT_LT(lightness(shown.pixel(inside)), lightness(hidden.pixel(inside)) - 20);

  EXPECT_EQ(row->styleAction()->text(), "Glass");
  EXPECT_EQ(row->hoursAction()->text(), "12H");
  struct IconCase {
    HeroClockAction* action;
    const char* icon;
    bool lit;
    bool outlined;
    const char* tooltip;
  };
  const IconCase unpinned[] = {
      {row->soundAction(), "volume_off", false, false, "Play ambient sound"},
      {row->pinAction(), "push_pin", false, true, "Pin clock while working on timeline"},
      {row->gridAction(), "grid_view", false, false, "Show hero widgets"}};
  for (const IconCase& c : unpinned) {
    EXPECT_EQ(c.action->icon(), c.icon);
    EXPECT_EQ(c.action->lit(), c.lit) << c.icon;
    EXPECT_EQ(c.action->outlined(), c.outlined) << c.icon;
    EXPECT_EQ(c.action->toolTip(), c.tooltip);
  }
  row->pinAction()->click();
  testing::drainEvents();
  EXPECT_TRUE(container().read(idleClockPinnedProvider));
  EXPECT_TRUE(row->pinAction()->lit());
  EXPECT_FALSE(row->pinAction()->outlined());
  EXPECT_EQ(row->pinAction()->toolTip(), "Pinned on top panel (click to unpin)");
  // The lit pin is drawn in the accent: some of its pixels are the accent's.
  const QImage pinned = render(overlay);
  const QRect pin = row->pinAction()->geometry().translated(pill.topLeft());
  const QColor accent = QColor::fromRgba(container().read(themeColorsProvider).state().accent);
  bool accentSeen = false;
  for (int x = pin.left(); x <= pin.right(); ++x) {
    for (int y = pin.top(); y <= pin.bottom(); ++y) {
      const QColor pixel = QColor::fromRgba(pinned.pixel(x, y));
      accentSeen = accentSeen || (std::abs(pixel.red() - accent.red()) < 12 &&
                                  std::abs(pixel.green() - accent.green()) < 12 &&
                                  std::abs(pixel.blue() - accent.blue()) < 12);
    }
  }
  EXPECT_TRUE(accentSeen);

  // Left, the row fades out and a tap where it stood leaves the clock.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&overlay, &leave);
  container().set(idleClockActiveProvider, true);
  EXPECT_TRUE(row->testAttribute(Qt::WA_TransparentForMouseEvents));
  const QPointF where = pill.center();
  QMouseEvent release(QEvent::MouseButtonRelease, where, overlay.mapToGlobal(where), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&overlay, &release);
  EXPECT_FALSE(container().read(idleClockActiveProvider));
}

}  // namespace
}  // namespace nolvex
