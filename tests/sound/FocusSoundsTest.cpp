/*
 * Tests how a focus sound becomes a playable file. Calm and meditation are rendered from a seed
 * taken from the date, while recorded sounds are copied from assets; both end up in one folder and
 * are then answered from memory as long as the file exists. The first tests check the plain
 * functions for seeds, MIME types, groups and names. The fixture tests then drive fileFor with a
 * fixed clock and counted sources, and look at the files as well as the answers.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <map>
#include <memory>
#include <stdexcept>

#include "CacheTesting.h"
#include "core/Clock.h"
#include "state/focus/FocusSounds.h"
#include "support/ScopedTimeZone.h"
#include "theme/AmbientSound.h"

namespace nolvex {
namespace {

using testing::awaitAnswers;
using testing::fileBytes;
using testing::putFile;
using testing::RenderAnswer;

// Builds a local time, noon unless told otherwise, so most dates lie far from the midnight where
// the day count changes.
QDateTime localAt(int year, int month, int day, int hour = 12, int minute = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// The seed is the number of full days since the start of the year, modulo 8. January 8 at 23:59
// has 7 full days behind it and gives 7; January 9 has 8 and wraps to 0. December 31 has 365 in
// the leap year 2028, giving 5, and 364 in 2027, giving 4.
TEST(FocusSounds, SeedIsTheElapsedDayOfTheYearInEight) {
  const struct {
    QDateTime moment;
    int seed;
  } cases[] = {{localAt(2026, 1, 1, 0, 0), 0},
               {localAt(2026, 1, 8, 23, 59), 7},
               {localAt(2026, 1, 9), 0},
               {localAt(2028, 12, 31), 5},
               {localAt(2027, 12, 31), 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(FocusSounds::seedFor(c.moment), c.seed) << c.moment.toString().toStdString();
  }
  // Elapsed time, not calendar days: after the spring change a night hour still counts to the
  // day before (the calendar day would be day 88, seed 0).
  testing::ScopedTimeZone berlin("Europe/Berlin");
  // March 30 is 88 calendar days after January 1, but the spring change took an hour. At 00:30
  // only 87 days and 23.5 hours have passed, so the seed is 87 modulo 8, which is 7.
  EXPECT_EQ(FocusSounds::seedFor(localAt(2026, 3, 30, 0, 30)), 7);
}

// Only the end of the name counts, so version tags with their own dots do no harm. A name without
// an extension is taken as WAV.
TEST(FocusSounds, MimeTypeFollowsTheExtension) {
  const struct {
    const char* path;
    const char* mime;
  } cases[] = {{"x.mp3", "audio/mpeg"},
               {"/f/city_rain.v2.mp3", "audio/mpeg"},
               {"calm.3.v3.wav", "audio/wav"},
               {"lofi_study.v2.wav", "audio/wav"},
               {"noext", "audio/wav"}};
  for (const auto& c : cases) EXPECT_EQ(FocusSounds::mimeFor(c.path), c.mime) << c.path;
}

TEST(AmbientSound, GroupsStemsAndAssetPaths) {
  std::map<SoundGroup, int> perGroup;
  // Walks the enum by casting 0 to 27, which relies on values without gaps. The expected group
  // sizes add up to the same 28, so a sound moved to another group changes two counts.
  for (int i = 0; i < 28; ++i) perGroup[group(static_cast<AmbientSound>(i))]++;
  EXPECT_EQ(perGroup, (std::map<SoundGroup, int>{{SoundGroup::focus, 5},
                                                 {SoundGroup::weather, 4},
                                                 {SoundGroup::nature, 8},
                                                 {SoundGroup::beats, 6},
                                                 {SoundGroup::music, 5}}));
  // Stem and asset name need not match: calm has the asset calm_pad.wav, and only some assets
  // carry a version tag. The paths begin at audio/; the reader of the resolver is asked for them
  // with assets/ in front.
  const struct {
    AmbientSound sound;
    const char* stem;
    const char* asset;
    const char* label;
  } cases[] = {
      {AmbientSound::brown, "brown_noise", "audio/brown_noise.v2.mp3", "Brown noise"},
      {AmbientSound::lofiStudy, "lofi_study", "audio/lofi_study.v2.wav", "Lo-Fi study beats"},
      {AmbientSound::koiPond, "koi_pond", "audio/koi_pond.mp3", "Koi pond"},
      {AmbientSound::calm, "calm", "audio/calm_pad.wav", "Heartbeat"},
      {AmbientSound::meditation, "meditation", "audio/meditation.wav", "Meditation"},
      {AmbientSound::rain, "rain", "audio/rain.v2.mp3", "Rain"},
      {AmbientSound::cityRain, "city_rain", "audio/city_rain.v2.mp3", "Midnight rain"},
      {AmbientSound::cafeMurmur, "cafe_murmur", "audio/cafe_murmur.v2.mp3", "Cozy café"},
      {AmbientSound::realLofiHipHop, "real_lofi_hiphop", "audio/real_lofi_hiphop.v2.mp3",
       "Lo-fi hip hop"},
      {AmbientSound::realChill, "real_chill", "audio/real_chill.v2.mp3", "Chill vibes"}};
  for (const auto& c : cases) {
    EXPECT_EQ(fileStem(c.sound), c.stem);
    EXPECT_EQ(assetPath(c.sound), c.asset);
    // The expected label is decoded as UTF-8 because one of them has an accented letter.
    EXPECT_EQ(label(c.sound), QString::fromUtf8(c.label));
  }
  EXPECT_EQ(group(AmbientSound::cityRain), SoundGroup::weather);
  EXPECT_EQ(group(AmbientSound::realChill), SoundGroup::music);
}

// A resolver over a temporary support folder with a fixed clock, counted renders and asset
// reads, and an asset bundle the test fills.
class FocusSoundsTest : public ::testing::Test {
 protected:
  // Noon on January 4 is three full days into the year, hence the 3 in the file names below. The
  // resolver is created at the end, after the sources have been filled in, and sounds_ is declared
  // last so that it is destroyed before the members its lambdas use.
  FocusSoundsTest() : clock_(std::make_shared<FixedClock>(localAt(2026, 1, 4))) {  // seed 3
    FocusSounds::Sources sources;
    sources.supportFolder = [this] { return Result<QString>::success(support_.path()); };
    sources.clock = clock_;
    sources.readAsset = [this](const QString& path) -> std::optional<QByteArray> {
      // Misses count too, so an unchanged count means the reader was not called at all.
      reads_++;
      auto found = assets_.find(path);
      if (found == assets_.end()) return std::nullopt;
      return found->second;
    };
    sources.renderCalm = [this](int seed) {
      calmRenders_++;
      // The file is filled with the digit of the seed, so its content shows which seed was
      // rendered: seed 3 gives 2000 times '3'. Calm and meditation differ in length, and both are
      // above the 1024 bytes a render must exceed to be reused.
      return QByteArray(2000, static_cast<char>('0' + seed));
    };
    sources.renderMeditation = [this](int seed) {
      meditationRenders_++;
      return QByteArray(3000, static_cast<char>('0' + seed));
    };
    sounds_ = std::make_unique<FocusSounds>(std::move(sources));
  }

  QString folder() const { return QDir(support_.path()).filePath(QStringLiteral("focus")); }
  QString pathOf(const QString& name) const { return QDir(folder()).filePath(name); }

  // Waits for the receiver, so the tests can treat the request as a plain call that returns a path
  // or none.
  std::optional<QString> fileFor(AmbientSound sound) {
    RenderAnswer answer;
    sounds_->fileFor(sound, answer.receiver());
    EXPECT_TRUE(awaitAnswers({&answer}));
    return answer.path;
  }

  QTemporaryDir support_;
  std::shared_ptr<FixedClock> clock_;
  // The only two assets that exist at the start, one MP3 and one WAV. Their sizes differ from the
  // render sizes, so a mixed-up file would show.
  std::map<QString, QByteArray> assets_{
      {QStringLiteral("assets/audio/rain.v2.mp3"), QByteArray(4000, 'r')},
      {QStringLiteral("assets/audio/lofi_study.v2.wav"), QByteArray(6000, 'l')}};
  int reads_ = 0;
  std::atomic<int> calmRenders_ = 0;
  std::atomic<int> meditationRenders_ = 0;
  std::unique_ptr<FocusSounds> sounds_;
};

TEST_F(FocusSoundsTest, RendersTheCalmPadAndMeditationBedOfTheDaysSeed) {
  // The names hold the seed and then a version of their own for each kind: v3 for calm and v1 for
  // meditation.
  EXPECT_EQ(fileFor(AmbientSound::calm), pathOf(QStringLiteral("calm.3.v3.wav")));
  EXPECT_EQ(fileFor(AmbientSound::meditation), pathOf(QStringLiteral("meditation.3.v1.wav")));
  EXPECT_EQ(fileBytes(pathOf(QStringLiteral("calm.3.v3.wav"))), QByteArray(2000, '3'));
  EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("calm.3.v3.wav.part"))));
  EXPECT_EQ(calmRenders_, 1);
  EXPECT_EQ(meditationRenders_, 1);
}

TEST_F(FocusSoundsTest, ARenderOf1024BytesIsRenderedAgainAndOneOf1025IsUsed) {
  ASSERT_TRUE(QDir().mkpath(folder()));
  // One byte decides. The 1024-byte calm file is replaced by a 2000-byte render, while the
  // meditation file with 1025 bytes stays as it is, still filled with 's'.
  ASSERT_TRUE(putFile(pathOf(QStringLiteral("calm.3.v3.wav")), QByteArray(1024, 's')));
  ASSERT_TRUE(putFile(pathOf(QStringLiteral("meditation.3.v1.wav")), QByteArray(1025, 's')));
  ASSERT_TRUE(fileFor(AmbientSound::calm).has_value());
  ASSERT_TRUE(fileFor(AmbientSound::meditation).has_value());
  EXPECT_EQ(calmRenders_, 1);
  EXPECT_EQ(fileBytes(pathOf(QStringLiteral("calm.3.v3.wav"))).size(), 2000);
  EXPECT_EQ(meditationRenders_, 0);
  EXPECT_EQ(fileBytes(pathOf(QStringLiteral("meditation.3.v1.wav"))), QByteArray(1025, 's'));
}

TEST_F(FocusSoundsTest, OverlappingRequestsShareOneRender) {
  RenderAnswer first;
  RenderAnswer second;
  sounds_->fileFor(AmbientSound::calm, first.receiver());
  sounds_->fileFor(AmbientSound::calm, second.receiver());
  // Both requests are made before either is awaited, so the second arrives while the first may
  // still be under way.
  ASSERT_TRUE(awaitAnswers({&first, &second}));
  EXPECT_EQ(calmRenders_, 1);
  ASSERT_TRUE(first.path.has_value());
  EXPECT_EQ(first.path, second.path);
}

TEST_F(FocusSoundsTest, FirstUseSweepsOldRendersAndRendersOfRecordedSounds) {
  ASSERT_TRUE(QDir().mkpath(folder()));
  // Two reasons to go: calm.3.v2 and meditation.1.v0 carry other versions, while rain.v1.wav and
  // cafeMurmur.4.wav are WAV renders of sounds that now come from recordings.
  const QStringList stale{"calm.3.v2.wav", "meditation.1.v0.wav", "rain.v1.wav",
                          "cafeMurmur.4.wav"};
  // meditation.5.v1.wav stays because another seed alone does not make a render stale.
  // lofi_study.v2.wav is a WAV too, but it is the name of a current recording. The part file and
  // the MP3 with an old calm tag stay because they do not end in .wav.
  const QStringList kept{"calm.3.v3.wav",     "meditation.5.v1.wav", "rain.v2.mp3",
                         "lofi_study.v2.wav", "calm.3.v3.wav.part",  "calm.3.v2.mp3"};
  for (const QString& name : stale + kept)
    ASSERT_TRUE(putFile(pathOf(name), QByteArray(2000, 'x')));
  ASSERT_TRUE(fileFor(AmbientSound::calm).has_value());
  for (const QString& name : stale)
    EXPECT_FALSE(QFileInfo::exists(pathOf(name))) << name.toStdString();
  for (const QString& name : kept)
    EXPECT_TRUE(QFileInfo::exists(pathOf(name))) << name.toStdString();
  // The kept calm file has 2000 bytes, so the request that set off the sweep could use it without
  // a render.
  EXPECT_EQ(calmRenders_, 0);
}

TEST_F(FocusSoundsTest, RecordingsAreCopiedOnceAndACopyOfAnotherSizeIsCopiedAgain) {
  const std::optional<QString> rain = fileFor(AmbientSound::rain);
  ASSERT_EQ(rain, pathOf(QStringLiteral("rain.v2.mp3")));
  EXPECT_EQ(fileBytes(*rain), QByteArray(4000, 'r'));
  EXPECT_FALSE(QFileInfo::exists(*rain + QStringLiteral(".part")));

  // A copy cut short by a crash, from an earlier run (a fresh resolver remembers nothing).
  ASSERT_TRUE(putFile(pathOf(QStringLiteral("lofi_study.v2.wav")), QByteArray(100, 'l')));
  // This fixture's resolver has not been asked for lofiStudy yet, so it compares the 100-byte file
  // with the 6000-byte asset and copies again.
  EXPECT_TRUE(fileFor(AmbientSound::lofiStudy).has_value());
  EXPECT_EQ(fileBytes(pathOf(QStringLiteral("lofi_study.v2.wav"))), QByteArray(6000, 'l'));
}

TEST_F(FocusSoundsTest, AMissingAssetAnswersNoneAndIsNotRemembered) {
  EXPECT_EQ(fileFor(AmbientSound::ocean), std::nullopt);
  EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("ocean.v2.mp3"))));
  // Ten bytes are enough for a recording: the 1024-byte limit concerns renders, and a copy is
  // judged by the size of its asset.
  assets_[QStringLiteral("assets/audio/ocean.v2.mp3")] = QByteArray(10, 'o');
  EXPECT_EQ(fileFor(AmbientSound::ocean), pathOf(QStringLiteral("ocean.v2.mp3")));
}

TEST_F(FocusSoundsTest, AResolvedSoundIsAnsweredFromMemoryWhileItsFileExists) {
  ASSERT_TRUE(fileFor(AmbientSound::rain).has_value());
  ASSERT_TRUE(fileFor(AmbientSound::calm).has_value());
  // Taken after both sounds have been resolved, so the later comparison covers just the requests
  // answered from memory.
  const int readsBefore = reads_;
  // Neither the asset nor the render is looked at again: a changed asset is not copied, a
  // render cut short is not renewed and the next day's seed is not rendered.
  assets_[QStringLiteral("assets/audio/rain.v2.mp3")] = QByteArray(10, 'n');
  ASSERT_TRUE(putFile(pathOf(QStringLiteral("calm.3.v3.wav")), QByteArray(5, 'c')));
  // One day further the seed would be 4. The calm request below still gets the file with seed 3,
  // because that file exists.
  clock_->advanceSeconds(86400);
  EXPECT_EQ(fileFor(AmbientSound::rain), pathOf(QStringLiteral("rain.v2.mp3")));
  EXPECT_EQ(fileFor(AmbientSound::calm), pathOf(QStringLiteral("calm.3.v3.wav")));
  EXPECT_EQ(reads_, readsBefore);
  EXPECT_EQ(calmRenders_, 1);
  EXPECT_EQ(fileBytes(pathOf(QStringLiteral("rain.v2.mp3"))), QByteArray(4000, 'r'));

  // Once the file is gone the sound is resolved anew: the new day's seed.
  ASSERT_TRUE(QFile::remove(pathOf(QStringLiteral("calm.3.v3.wav"))));
  // Four full days have passed on January 5, so the new render is named calm.4. Only the missing
  // file led to this; the change of date had not.
  EXPECT_EQ(fileFor(AmbientSound::calm), pathOf(QStringLiteral("calm.4.v3.wav")));
}

TEST_F(FocusSoundsTest, AFailedRenderAnswersNone) {
  FocusSounds::Sources sources;
  sources.supportFolder = [this] { return Result<QString>::success(support_.path()); };
  sources.clock = clock_;
  // Only the source this test needs is set besides folder and clock. The exception must end as an
  // answer of none and must not escape from the job, or the wait below would get no answer.
  sources.renderMeditation = [](int) -> QByteArray { throw std::runtime_error("out of memory"); };
  FocusSounds failing(std::move(sources));
  RenderAnswer answer;
  failing.fileFor(AmbientSound::meditation, answer.receiver());
  ASSERT_TRUE(awaitAnswers({&answer}));
  EXPECT_EQ(answer.path, std::nullopt);
  EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("meditation.3.v1.wav"))));
}

}  // namespace
}  // namespace nolvex
