/*
 * Checks the arithmetic behind media playback on a canvas: time text, waveform bars, progress, the
 * loop band and the knob's place. The waveform is a chain: an id gives a seed, the seed gives 28
 * relative heights, and those, with size, progress and phase, give the bar rectangles. The
 * functions are called with plain values and keep nothing for the test to set up.
 */
#include <gtest/gtest.h>

#include "models/canvas/CanvasMediaMath.h"

namespace nolvex {
namespace {

namespace M = CanvasMediaMath;

TEST(CanvasMediaMathTest, TimesReadAsMinutesUnderAnHourAndHoursFromThere) {
  struct Case {
    qint64 ms;
    const char* text;
  };
  // Part seconds are cut off, not rounded: 3599999 ms still reads 59:59, and one millisecond more
  // switches to the form with hours.
  for (const Case& c : {Case{5000, "00:05"}, Case{187000, "03:07"}, Case{3599000, "59:59"},
                        Case{3599999, "59:59"}, Case{3600000, "1:00:00"},
                        Case{3723000, "1:02:03"}, Case{0, "00:00"}}) {
    EXPECT_EQ(M::formatTime(c.ms), QString::fromLatin1(c.text)) << c.ms;
  }
  EXPECT_EQ(M::timeLabel(3723000, 7200000), QStringLiteral("1:02:03 / 2:00:00"));
  EXPECT_TRUE(M::timeLabel(65000, 120000).startsWith(QStringLiteral("01:05 / ")));
}

TEST(CanvasMediaMathTest, TheWaveformIsTheSameForAnIdAndItsBarsSitAsLaidOut) {
  const quint32 seed = M::waveformSeed(QStringLiteral("clip-1"));
  EXPECT_EQ(seed, M::waveformSeed(QStringLiteral("clip-1")));
  EXPECT_NE(seed, M::waveformSeed(QStringLiteral("clip-2")));
  EXPECT_EQ(M::waveformSeed(QString()), 2166136261u);  // FNV-1a's offset basis
  // One round by hand: the basis is XORed with the byte 0x61, then multiplied by 16777619 modulo
  // 2^32.
  EXPECT_EQ(M::waveformSeed(QStringLiteral("a")), 0xE40C292Cu);
  const QList<double> heights = M::waveformHeights(seed);
  ASSERT_EQ(heights.size(), 28);
  EXPECT_EQ(heights, M::waveformHeights(seed));
  for (const double h : heights) {
    EXPECT_GE(h, 0.25);
    EXPECT_LT(h, 1.0);
  }

  // 448 / 28 gives each bar a slot of 16, of which 10 is bar and 6 is gap, so bar 5 starts at 80.
  const double width = 448;
  const QList<M::WaveformBar> start = M::waveformBars(heights, width, 40, 0, false, 0);
  ASSERT_EQ(start.size(), 28);
  EXPECT_DOUBLE_EQ(start[0].rect.width(), 10);
  EXPECT_DOUBLE_EQ(start[5].rect.left(), 5 * 16);
  // At progress 0 one bar is already marked as played.
  EXPECT_EQ(std::count_if(start.begin(), start.end(), [](const auto& b) { return b.played; }), 1);
  const QList<M::WaveformBar> end = M::waveformBars(heights, width, 40, 1, false, 0);
  EXPECT_EQ(std::count_if(end.begin(), end.end(), [](const auto& b) { return b.played; }), 28);
  // Paused bars stand still whatever the phase; playing ones swell within 75 … 100 %.
  EXPECT_EQ(M::waveformBars(heights, width, 40, 0.5, false, 0.3)[3].rect,
            M::waveformBars(heights, width, 40, 0.5, false, 0.8)[3].rect);
  for (const double phase : {0.0, 0.25, 0.5, 0.9}) {
    const auto bars = M::waveformBars(heights, width, 40, 0.5, true, phase);
    for (int i = 0; i < 28; ++i) {
      const double full = std::clamp(heights[i] * 40, 3.0, 40.0);
      EXPECT_LE(bars[i].rect.height(), full + 1e-9);
      // A relative height of 0.25 is 10 in full and may shrink to 7.5; the floor of 3 holds during
      // the swell too.
      EXPECT_GE(bars[i].rect.height(), std::max(3.0, 0.75 * heights[i] * 40) - 1e-9);
      EXPECT_DOUBLE_EQ(bars[i].rect.center().y(), 20);
    }
  }
  EXPECT_TRUE(M::waveformBars(heights, 0, 40, 0, false, 0).isEmpty());
  EXPECT_TRUE(M::waveformBars(heights, 100, 0, 0, false, 0).isEmpty());
}

TEST(CanvasMediaMathTest, ALoopNeedsBothEndsInOrder) {
  EXPECT_DOUBLE_EQ(M::progress(5000, 20000), 0.25);
  EXPECT_DOUBLE_EQ(M::progress(50000, 20000), 1);
  EXPECT_DOUBLE_EQ(M::progress(5000, 0), 0);
  // 10000 of 20000 ms puts the left edge at half of 200, and the 5000 ms between the ends give a
  // width of 50.
  const auto band = M::loopBand(200, 20000, 10000, 15000);
  ASSERT_TRUE(band);
  EXPECT_DOUBLE_EQ(band->first, 100);
  EXPECT_DOUBLE_EQ(band->second, 50);
  EXPECT_FALSE(M::loopBand(200, 20000, std::nullopt, 15000));
  EXPECT_FALSE(M::loopBand(200, 20000, 10000, std::nullopt));
  EXPECT_FALSE(M::loopBand(200, 20000, 9000, 5000));
  EXPECT_FALSE(M::loopBand(200, 0, 10000, 15000));
  EXPECT_FALSE(M::hasLoop(9000, 9000));
  EXPECT_DOUBLE_EQ(M::knobLeft(200, 0, 8), 0);
  // The knob travels 200 - 8 = 192, so at full progress its right edge meets the track's end.
  EXPECT_DOUBLE_EQ(M::knobLeft(200, 1, 8), 192);
  EXPECT_DOUBLE_EQ(M::knobLeft(200, 0.5, 8), 96);
}

}  // namespace
}  // namespace nolvex
