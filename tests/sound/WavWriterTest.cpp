/*
 * Checks the path from float mix to file bytes. The writer tests fix the header and the byte order
 * of the samples; the output stage tests then cover the soft clip alone, the scaling to 16 bits,
 * and the filter state that a stage keeps between passes. Because of that state, a constant level
 * is fed for thousands of samples before its final value is compared.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <vector>

#include "WavSamples.h"
#include "utils/sound/OutputStage.h"
#include "utils/sound/WavWriter.h"

namespace nolvex {
namespace {

using testing::wavSample;
using testing::wavUint32At;

TEST(Wav, EmptyFileIsTheBareHeader) {
  EXPECT_EQ(wav({}).toHex(), QByteArray("52494646"
                                        "24000000"
                                        "57415645"
                                        "666d7420"
                                        "10000000"
                                        "0100"
                                        "0100"
                                        "22560000"
                                        "44ac0000"
                                        "0200"
                                        "1000"
                                        "64617461"
                                        "00000000"));
}

TEST(Wav, HeaderCountsTheSamplesWhichFollowLittleEndian) {
  // Only the headers are compared, so this says nothing about the sample area wavWithRoomFor
  // leaves.
  EXPECT_EQ(wavWithRoomFor(5).left(44), wav(std::vector<qint16>(5, 0)).left(44));
  const std::vector<qint16> samples{0, 1, -1, 32767, -32768};
  const QByteArray bytes = wav(samples);
  ASSERT_EQ(bytes.size(), 44 + 10);
  // The size at offset 4 leaves out the first 8 bytes of the file: 44 − 8 = 36, plus 10 bytes for
  // five samples.
  EXPECT_EQ(wavUint32At(bytes, 4), 36U + 10U);
  EXPECT_EQ(wavUint32At(bytes, 40), 10U);
  // Low byte first: 32767 is written ff7f and −32768 is written 0080.
  EXPECT_EQ(bytes.mid(44).toHex(), QByteArray("00000100ffffff7f0080"));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    EXPECT_EQ(wavSample(bytes, static_cast<qsizetype>(i)), samples[i]);
  }
}

// Inside, the curve is x − x³/3: 0.5 − 0.125/3 = 0.458333. An input of exactly 1 still belongs to
// the cubic and gives 2/3, while 1.01 jumps to 1.
TEST(OutputStage, SoftClipFollowsTheCubicInsideAndJumpsToOneOutside) {
  const struct {
    double in;
    double out;
  } cases[] = {{0.0, 0.0},       {0.5, 0.458333},    {-0.5, -0.458333},
               {0.99, 0.666567}, {-0.99, -0.666567}, {1.0, 2.0 / 3.0},
               {1.01, 1.0},      {-1.01, -1.0},      {40.0, 1.0}};
  for (const auto& c : cases) EXPECT_NEAR(OutputStage::softClip(c.in), c.out, 1e-6) << c.in;
}

TEST(OutputStage, SilenceStaysSilent) {
  OutputStage stage(420.0);
  const QByteArray bytes = stage.wavOf(std::vector<float>(5000, 0.0F));
  EXPECT_EQ(testing::wavSampleCount(bytes), 5000);
  EXPECT_TRUE(testing::wavIsSilent(bytes));
}

TEST(OutputStage, SettledLevelsAreScaledAndTruncatedTowardZero) {
  const struct {
    float level;
    qint16 settled;
  } cases[] = {
      {0.99F, 21841},    // 0.666567 × 32767 = 21841.4
      {-0.99F, -21841},  // -21841.4 truncates up, not down
      {1.01F, 32766},    // clipped to 1; the poles settle a hair below it, which truncates
      {-1.01F, -32766},  // and likewise: −32768 is never reached
      {1.0F, 21844},     // the cubic's own 2/3
  };
  for (const auto& c : cases) {
    // A new stage for each level, since a used one would start from the previous level instead of
    // from rest.
    OutputStage stage(520.0);
    const QByteArray samples = stage.wavOf(std::vector<float>(3000, c.level));
    EXPECT_EQ(wavSample(samples, 2999), c.settled) << c.level;
    // Both poles start from rest: the first sample is a small step, not the settled level.
    EXPECT_LT(std::abs(wavSample(samples, 0)), std::abs(c.settled) / 50) << c.level;
  }
}

// Settling runs the stage over the level without producing a file, so the next pass begins where
// the first stage's pass ended. The last check proves the level really rises from rest; without
// it, a stage with no memory would pass too.
TEST(OutputStage, StateCarriesFromOnePassToTheNext) {
  const std::vector<float> level(3000, 0.5F);
  OutputStage fresh(420.0);
  OutputStage settled(420.0);
  settled.settle(level);
  const QByteArray first = fresh.wavOf(level);
  const QByteArray second = settled.wavOf(level);
  EXPECT_EQ(wavSample(second, 0), wavSample(first, 2999));
  EXPECT_EQ(wavSample(second, 2999), wavSample(first, 2999));
  EXPECT_NE(wavSample(first, 0), wavSample(first, 2999));
}

}  // namespace
}  // namespace nolvex
