// The sounds the planner ships: every file the ambient sounds and the interface sounds name is
// in the bundle, in the one sample format, at the shared levels, seamless where it loops, and
// exactly what the synthesis makes again from its seeds.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "WavSamples.h"
#include "theme/AmbientSound.h"
#include "utils/AssetBundle.h"
#include "utils/sound/CalmComposer.h"
#include "utils/sound/CalmRender.h"
#include "utils/sound/bundled/BundledSounds.h"
#include "utils/sound/bundled/LoopFinish.h"

namespace nolvex {
namespace {

using testing::wavSample;
using testing::wavSampleCount;
using testing::wavUint32At;

constexpr qsizetype kHundredMs = 2205;

std::vector<AmbientSound> allAmbientSounds() {
  std::vector<AmbientSound> sounds;
  for (int i = 0; i <= static_cast<int>(AmbientSound::realChill); ++i) {
    sounds.push_back(static_cast<AmbientSound>(i));
  }
  return sounds;
}

const QStringList& effectNames() {
  static const QStringList names{"done",     "chime_0",  "chime_1",   "chime_2",   "chime_3",
                                 "crunch_0", "crunch_1", "crackle_0", "crackle_1", "crackle_2",
                                 "drip_0",   "drip_1",   "drip_2",    "thunder",   "pop_0",
                                 "pop_1",    "pop_2"};
  return names;
}

std::optional<QByteArray> bundled(const BundledSound& sound) {
  return readAsset(QStringLiteral("assets/") + QLatin1String(sound.assetPath));
}

// The WAV file a sound is played from: the bundled file itself, or for an MP3 file the WAV the
// build encoded it from.
QByteArray loopWavOf(const BundledSound& sound) {
  if (!bundledAsMp3(sound)) return bundled(sound).value_or(QByteArray());
  QString source = QStringLiteral(NOLVEX_SOUND_SOURCE_DIR "/") + QLatin1String(sound.assetPath);
  source.replace(QStringLiteral(".mp3"), QStringLiteral(".wav"));
  QFile file(source);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

double rmsOf(const QByteArray& wav, qsizetype from, qsizetype count) {
  double sum = 0.0;
  for (qsizetype i = from; i < from + count; ++i) {
    const double s = wavSample(wav, i) / 32768.0;
    sum += s * s;
  }
  return std::sqrt(sum / static_cast<double>(std::max<qsizetype>(count, 1)));
}

double decibels(double ratio) {
  return 20.0 * std::log10(ratio);
}

// The 99.9th percentile of the steps between neighbouring samples inside the file.
int ordinaryStep(const QByteArray& wav) {
  std::vector<int> steps;
  for (qsizetype i = 1; i < wavSampleCount(wav); ++i) {
    steps.push_back(std::abs(wavSample(wav, i) - wavSample(wav, i - 1)));
  }
  const auto rank = static_cast<std::ptrdiff_t>(0.999 * static_cast<double>(steps.size() - 1));
  std::nth_element(steps.begin(), steps.begin() + rank, steps.end());
  return steps[static_cast<std::size_t>(rank)];
}

int seamStep(const QByteArray& wav) {
  return std::abs(wavSample(wav, wavSampleCount(wav) - 1) - wavSample(wav, 0));
}

TEST(BundledSounds, EveryAmbientSoundAndInterfaceSoundHasItsFileInTheBundle) {
  for (const AmbientSound sound : allAmbientSounds()) {
    const std::optional<QByteArray> bytes = readAsset(QStringLiteral("assets/") + assetPath(sound));
    ASSERT_TRUE(bytes.has_value()) << assetPath(sound).toStdString();
    EXPECT_GT(bytes->size(), 1024) << assetPath(sound).toStdString();
    EXPECT_NE(findBundledSound(assetPath(sound)), nullptr) << assetPath(sound).toStdString();
  }
  for (const QString& name : effectNames()) {
    const QString path = QStringLiteral("sfx/") + name + QStringLiteral(".wav");
    EXPECT_TRUE(readAsset(QStringLiteral("assets/") + path).has_value()) << path.toStdString();
    ASSERT_NE(findBundledSound(path), nullptr) << path.toStdString();
    EXPECT_EQ(findBundledSound(path)->kind, BundledSoundKind::effect);
  }
  EXPECT_EQ(bundledSounds().size(), allAmbientSounds().size() + effectNames().size());
}

TEST(BundledSounds, EveryWavIsMono16BitAt22050Hz) {
  for (const BundledSound& sound : bundledSounds()) {
    const QByteArray wav = loopWavOf(sound);
    SCOPED_TRACE(sound.assetPath);
    ASSERT_GT(wav.size(), 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 20), 1) << "PCM";
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 22), 1) << "mono";
    EXPECT_EQ(wavUint32At(wav, 24), 22050U);
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 34), 16);
    EXPECT_EQ(wavUint32At(wav, 40), static_cast<quint32>(wav.size() - 44));
  }
}

TEST(BundledSounds, EveryMp3IsLayerThreeMonoAt22050Hz) {
  for (const BundledSound& sound : bundledSounds()) {
    if (!bundledAsMp3(sound)) continue;
    SCOPED_TRACE(sound.assetPath);
    const QByteArray mp3 = bundled(sound).value_or(QByteArray());
    ASSERT_GE(mp3.size(), 4);
    const auto byte = [&](int i) { return static_cast<unsigned char>(mp3[i]); };
    // The first frame's header: frame sync, MPEG-2 layer III, the first of its three rates
    // (22050 Hz) and the single-channel mode.
    EXPECT_EQ(byte(0), 0xFF);
    EXPECT_EQ(byte(1) & 0xFE, 0xF2);
    EXPECT_EQ((byte(2) >> 2) & 0x3, 0);
    EXPECT_EQ(byte(3) >> 6, 0x3);
  }
}

TEST(BundledSounds, TheCalmFilesAreTheSeedZeroRenders) {
  EXPECT_EQ(readAsset(QStringLiteral("assets/audio/calm_pad.wav")), renderCalm(composeCalm(0)));
  EXPECT_EQ(readAsset(QStringLiteral("assets/audio/meditation.wav")), renderMeditation(0));
}

// The build made these files in another process; rendering them here again must give the same
// bytes, so a clean build always ships the same sounds.
TEST(BundledSounds, RenderingAgainGivesTheBytesTheBuildMade) {
  for (const BundledSound& sound : bundledSounds()) {
    if (sound.kind == BundledSoundKind::render) continue;  // compared above
    SCOPED_TRACE(sound.assetPath);
    const QByteArray made = loopWavOf(sound);
    ASSERT_FALSE(made.isEmpty());
    EXPECT_TRUE(sound.wav() == made);
  }
}

TEST(BundledSounds, LoopsMeetThemselvesWithoutAStepOrALevelJump) {
  for (const BundledSound& sound : bundledSounds()) {
    if (sound.kind == BundledSoundKind::effect) continue;
    SCOPED_TRACE(sound.assetPath);
    const QByteArray wav = loopWavOf(sound);
    ASSERT_GT(wavSampleCount(wav), 4 * kHundredMs);
    EXPECT_LE(seamStep(wav), ordinaryStep(wav));
    // The calm renders begin on a heartbeat and end in the pause before the next one: the loop
    // runs on in time, but its first and last 100 ms cannot match in level.
    if (sound.kind == BundledSoundKind::render) continue;
    const double first = rmsOf(wav, 0, kHundredMs);
    const double last = rmsOf(wav, wavSampleCount(wav) - kHundredMs, kHundredMs);
    EXPECT_LT(std::abs(decibels(first / last)), 3.0);
  }
}

TEST(BundledSounds, RecordingsShareOneLoudnessAndEffectsStayBelowMinusThreeDecibels) {
  for (const BundledSound& sound : bundledSounds()) {
    SCOPED_TRACE(sound.assetPath);
    const QByteArray wav = loopWavOf(sound);
    if (sound.kind == BundledSoundKind::recording) {
      EXPECT_LT(std::abs(decibels(rmsOf(wav, 0, wavSampleCount(wav)) / kRecordingRms)), 3.0);
    } else if (sound.kind == BundledSoundKind::effect) {
      int peak = 0;
      for (qsizetype i = 0; i < wavSampleCount(wav); ++i)
        peak = std::max(peak, std::abs(wavSample(wav, i)));
      EXPECT_LE(decibels(peak / 32768.0), -3.0);
      EXPECT_GT(peak, 0);
    }
  }
}

}  // namespace
}  // namespace nolvex
