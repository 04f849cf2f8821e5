// The speech plug-in without audio hardware: recorded PCM goes through the same chunked
// feeding as a microphone's, is decoded on the recogniser's thread, and its words come back on
// the event loop; limits are counted in audio time.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/DesktopNotifications.h"
#include "platform/PlatformRegistry.h"
#include "platform/TrayIcon.h"
#include "RegisterPlugins.h"
#include "speech/PocketSphinxRecognition.h"
#include "speech/QtSpeechAudioInput.h"
#include "speech/SpeechModels.h"
#include "voice/RecordedSpeech.h"

namespace nolvex {
namespace {

using plugins::PocketSphinxRecognition;
using testing::RecordedAudioInput;

// Spelled out instead of taken from the system, so the tests do not depend on the language of the
// machine.
const QLocale kUsEnglish(QLocale::English, QLocale::UnitedStates);

// 20 ms of 16 kHz 16-bit audio, about what a device delivers at a time.
constexpr qsizetype kDevicePieceBytes = 640;

// One call of the result handler. A run may give several results that are not final, and ends with
// a final one.
struct HeardResult {
  QString words;
  bool final;
};

// Joins a recogniser to a recorded input and keeps what it reports. The input is declared first
// because the recogniser is constructed from it. The handler holds a pointer to this object, so it
// must not be moved or copied while a run is on.
struct Recogniser {
  std::shared_ptr<RecordedAudioInput> input = std::make_shared<RecordedAudioInput>();
  PocketSphinxRecognition recognition{input};
  std::vector<HeardResult> results;

  // Tells whether listening began; the words arrive later, through the event loop.
  bool listen(SpeechListenSettings settings = englishSettings()) {
    return recognition.listen(settings, [this](const QString& words, bool final) {
      results.push_back({words, final});
    });
  }
  // Runs the event loop until this many final results are in.
  bool waitForFinals(int count = 1) {
    return testing::waitFor([this, count] { return finals() >= count; });
  }
  // Counts over all runs of this object, so a second run has to wait for a count of 2.
  int finals() const {
    return static_cast<int>(std::count_if(results.begin(), results.end(),
                                          [](const HeardResult& r) { return r.final; }));
  }
  static SpeechListenSettings englishSettings() {
    SpeechListenSettings settings;
    settings.locale = kUsEnglish;
    return settings;
  }
};

// Holds the tests that need a real model. A skip in SetUp() also skips the test body, so none of
// them has to ask again.
class PocketSphinxRecognitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::englishSpeechModelInstalled()) GTEST_SKIP() << "no US English speech model";
  }
};

// Both refusals have to leave the recogniser idle: no listening, no results and, without a model,
// no start of the input. Stopping when nothing runs must not produce a final result either.
TEST(PocketSphinxRecognitionWithoutModel, AnswersFalseWithoutDeviceOrModel) {
  // No input device: false before any model is looked at.
  Recogniser noDevice;
  noDevice.input->device = false;
  EXPECT_FALSE(noDevice.recognition.initialize(kUsEnglish));
  EXPECT_FALSE(noDevice.recognition.isAvailable());
  EXPECT_FALSE(noDevice.listen());
  EXPECT_FALSE(noDevice.recognition.isListening());
  noDevice.recognition.stop();
  EXPECT_TRUE(noDevice.results.empty());

  // A device but no model at all.
  QTemporaryDir emptyRoot;
  // This input does have a device, so the empty model folder is the reason for the refusal.
  auto input = std::make_shared<RecordedAudioInput>();
  PocketSphinxRecognition noModel(input, emptyRoot.path());
  EXPECT_FALSE(noModel.initialize(kUsEnglish));
  EXPECT_FALSE(noModel.isAvailable());
  EXPECT_FALSE(noModel.listen(Recogniser::englishSettings(), [](const QString&, bool) {}));
  EXPECT_FALSE(noModel.isListening());
  EXPECT_EQ(input->starts, 0);
}

// Uses the real Qt input, so it runs only on machines without a microphone and is skipped on
// others.
TEST(PocketSphinxRecognitionWithoutModel, AMachineWithoutMicrophoneIsUnavailable) {
  auto input = std::make_shared<plugins::QtSpeechAudioInput>();
  if (input->hasDevice()) GTEST_SKIP() << "this machine has an audio input";
  PocketSphinxRecognition recognition(input);
  EXPECT_FALSE(recognition.initialize(QLocale::system()));
  EXPECT_FALSE(recognition.initialize(kUsEnglish));
  EXPECT_FALSE(recognition.isAvailable());
  EXPECT_FALSE(recognition.listen(Recogniser::englishSettings(), [](const QString&, bool) {}));
  EXPECT_FALSE(recognition.isListening());
}

// The order of the registered channels is part of what is checked: notifications come before
// speech, and the tray icon directly after it.
TEST(PocketSphinxRecognitionWithoutModel, TheHostRegistersSpeechInItsPlace) {
  PlatformRegistry registry;
  plugins::registerGeneratedPlugins(registry);
  const QStringList channels = registry.channels();
  const qsizetype speech = channels.indexOf(QString::fromLatin1(SpeechRecognition::kChannel));
  ASSERT_GE(speech, 0) << channels.join(u' ').toStdString();
  EXPECT_LT(channels.indexOf(QString::fromLatin1(DesktopNotifications::kChannel)), speech);
  EXPECT_EQ(channels.indexOf(QString::fromLatin1(TrayIcon::kChannel)), speech + 1);
  EXPECT_TRUE(registry.find<SpeechRecognition>());
}

TEST_F(PocketSphinxRecognitionTest, FindsAModelOnlyForTheLocalesLanguage) {
  const QString root = PocketSphinxRecognition::defaultModelRoot();
  EXPECT_TRUE(plugins::findSpeechModel(root, kUsEnglish));
  // British English is recognised with the US model; the C locale's messages are English.
  EXPECT_TRUE(plugins::findSpeechModel(root, QLocale(QLocale::English, QLocale::UnitedKingdom)));
  EXPECT_TRUE(plugins::findSpeechModel(root, QLocale::c()));
  // Debian has no German model: a German desktop gets no recognition, not English words.
  Recogniser german;
  EXPECT_FALSE(german.recognition.initialize(QLocale(QLocale::German, QLocale::Germany)));
  SpeechListenSettings settings = Recogniser::englishSettings();
  settings.locale = QLocale(QLocale::German, QLocale::Germany);
  // listen() checks the locale in its own settings too, so it refuses even where initialize() was
  // not called for that language. The input is never started.
  EXPECT_FALSE(german.listen(settings));
  EXPECT_EQ(german.input->starts, 0);

  Recogniser english;
  EXPECT_TRUE(english.recognition.initialize(kUsEnglish));
}

// Partial words must come while the run is still on, so the test waits for the first result before
// it stops. Stopping ends the capture at once, but the final words still have to come from the
// decoding thread and are waited for.
TEST_F(PocketSphinxRecognitionTest, ASpokenPhraseGivesPartialAndFinalWords) {
  const QByteArray phrase = testing::spokenPcm(QStringLiteral("buy some milk and bread"));
  if (phrase.isEmpty()) GTEST_SKIP() << "espeak-ng is not installed";
  Recogniser r;
  ASSERT_TRUE(r.recognition.initialize(kUsEnglish));
  ASSERT_TRUE(r.listen());
  EXPECT_TRUE(r.recognition.isListening());
  EXPECT_EQ(r.input->pushInPieces(phrase, kDevicePieceBytes), phrase.size());
  EXPECT_TRUE(r.recognition.isListening());
  ASSERT_TRUE(testing::waitFor([&r] { return !r.results.empty(); }));
  EXPECT_FALSE(r.results.front().final);
  EXPECT_FALSE(r.results.front().words.isEmpty());

  r.recognition.stop();
  EXPECT_FALSE(r.recognition.isListening());
  EXPECT_FALSE(r.input->capturing);
  ASSERT_TRUE(r.waitForFinals());
  EXPECT_EQ(r.finals(), 1);
  EXPECT_TRUE(r.results.back().final);
  EXPECT_FALSE(r.results.back().words.trimmed().isEmpty());
  // Stopping again asks for nothing more.
  r.recognition.stop();
  // Gives a second final result, if one had been queued by the repeated stop, the chance to arrive
  // before the count is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(r.finals(), 1);
}

// Every slicing gets a new recogniser, so nothing learnt from one run can influence the next.
// These runs call listen() without initialize(), which therefore has to work alone.
TEST_F(PocketSphinxRecognitionTest, HowTheAudioIsSlicedDoesNotChangeTheWords) {
  const QByteArray phrase = testing::spokenPcm(QStringLiteral("call the dentist tomorrow"));
  if (phrase.isEmpty()) GTEST_SKIP() << "espeak-ng is not installed";
  QStringList finals;
  // All at once, in device-sized pieces, and in odd-sized pieces that split samples.
  for (const qsizetype piece : {phrase.size(), kDevicePieceBytes, qsizetype{333}}) {
    Recogniser r;
    ASSERT_TRUE(r.listen());
    r.input->pushInPieces(phrase, piece);
    r.recognition.stop();
    ASSERT_TRUE(r.waitForFinals());
    finals.append(r.results.back().words);
  }
  EXPECT_FALSE(finals.front().isEmpty());
  EXPECT_EQ(finals.count(finals.front()), finals.size()) << finals.join(u'|').toStdString();
}

// The limit of 2 s is 100 device pieces of 20 ms. Since audio is counted and not the clock, the
// test need not last that long, and the silence left after the limit must not bring a second final
// result.
TEST_F(PocketSphinxRecognitionTest, SilenceEndsListeningAtThePauseLimit) {
  Recogniser r;
  SpeechListenSettings settings = Recogniser::englishSettings();
  settings.pauseLimitMs = 2'000;
  ASSERT_TRUE(r.listen(settings));
  r.input->pushInPieces(testing::silencePcm(5'000), kDevicePieceBytes);
  // It stops by itself, with no words, and capture stops with it.
  ASSERT_TRUE(r.waitForFinals());
  EXPECT_EQ(r.finals(), 1);
  EXPECT_FALSE(r.recognition.isListening());
  EXPECT_FALSE(r.input->capturing);
  EXPECT_TRUE(r.results.back().words.isEmpty());
}

// The pause limit of 60 s is far out of reach, so the total limit of 1.5 s, or 75 device pieces,
// is what ends the run. The phrase is pushed twice to give enough audio, and stop() is never
// called.
TEST_F(PocketSphinxRecognitionTest, SpeechKeepsListeningUntilTheTotalLimit) {
  const QByteArray phrase = testing::spokenPcm(QStringLiteral("water the plants"));
  if (phrase.isEmpty()) GTEST_SKIP() << "espeak-ng is not installed";
  Recogniser r;
  SpeechListenSettings settings = Recogniser::englishSettings();
  settings.pauseLimitMs = 60'000;
  settings.totalLimitMs = 1'500;
  ASSERT_TRUE(r.listen(settings));
  r.input->pushInPieces(phrase + phrase, kDevicePieceBytes);
  ASSERT_TRUE(r.waitForFinals());
  EXPECT_FALSE(r.recognition.isListening());
  EXPECT_FALSE(r.input->capturing);
  EXPECT_EQ(r.finals(), 1);
}

// Losing the device works like a stop: listening ends at once, and what was heard up to then is
// still decoded and delivered as the final result.
TEST_F(PocketSphinxRecognitionTest, ADeviceThatGoesAwayEndsTheRunWithItsWords) {
  const QByteArray phrase = testing::spokenPcm(QStringLiteral("book a table"));
  if (phrase.isEmpty()) GTEST_SKIP() << "espeak-ng is not installed";
  Recogniser r;
  ASSERT_TRUE(r.listen());
  r.input->pushInPieces(phrase, kDevicePieceBytes);
  r.input->fail();
  EXPECT_FALSE(r.recognition.isListening());
  ASSERT_TRUE(r.waitForFinals());
  EXPECT_EQ(r.finals(), 1);
  EXPECT_FALSE(r.results.back().words.isEmpty());
}

// A failed start must leave nothing behind: no result and no half-open run that would block the
// next attempt with the same recogniser.
TEST_F(PocketSphinxRecognitionTest, AnInputThatWillNotStartHearsNothingAndCanBeRetried) {
  Recogniser r;
  r.input->startable = false;
  EXPECT_FALSE(r.listen());
  EXPECT_FALSE(r.recognition.isListening());
  r.recognition.stop();
  EXPECT_TRUE(r.results.empty());

  r.input->startable = true;
  ASSERT_TRUE(r.listen());
  r.input->pushInPieces(testing::silencePcm(300), kDevicePieceBytes);
  r.recognition.stop();
  ASSERT_TRUE(r.waitForFinals());
  // Results come in order, so the first run would have ended before this one.
  EXPECT_EQ(r.finals(), 1);
  EXPECT_EQ(r.results.size(), 1u);
}

// The handler throws on each call, first for partial words and then for the final ones. At least
// two calls show that the first exception neither ended the run nor kept later results from being
// delivered.
TEST_F(PocketSphinxRecognitionTest, AThrowingHandlerDoesNotStopTheRun) {
  const QByteArray phrase = testing::spokenPcm(QStringLiteral("pay the rent"));
  if (phrase.isEmpty()) GTEST_SKIP() << "espeak-ng is not installed";
  auto input = std::make_shared<RecordedAudioInput>();
  PocketSphinxRecognition recognition(input);
  int calls = 0;
  bool ended = false;
  SpeechListenSettings settings = Recogniser::englishSettings();
  ASSERT_TRUE(recognition.listen(settings, [&calls, &ended](const QString&, bool final) {
    ++calls;
    // Set before the throw, or the wait below would never see the end.
    ended = final;
    throw std::runtime_error("view went away");
  }));
  EXPECT_EQ(input->pushInPieces(phrase, kDevicePieceBytes), phrase.size());
  recognition.stop();
  ASSERT_TRUE(testing::waitFor([&ended] { return ended; }));
  EXPECT_GE(calls, 2);
  EXPECT_FALSE(recognition.isListening());
}

// A second listen() closes the first run, which still gives its own final result, and then starts
// the input again. So there is one final result while the recogniser is listening, and a second
// one after the stop.
TEST_F(PocketSphinxRecognitionTest, ListeningAgainEndsTheRunningUtteranceFirst) {
  Recogniser r;
  ASSERT_TRUE(r.listen());
  r.input->pushInPieces(testing::silencePcm(200), kDevicePieceBytes);
  ASSERT_TRUE(r.listen());
  ASSERT_TRUE(r.waitForFinals());
  EXPECT_EQ(r.finals(), 1);
  EXPECT_TRUE(r.recognition.isListening());
  EXPECT_EQ(r.input->starts, 2);
  r.recognition.stop();
  ASSERT_TRUE(r.waitForFinals(2));
}

// The speech that gives partial words elsewhere must give a single result here, the final one.
// Once it has arrived the number of results is settled, because they come in order.
TEST_F(PocketSphinxRecognitionTest, PartialResultsCanBeSwitchedOff) {
  const QByteArray phrase = testing::spokenPcm(QStringLiteral("feed the cat"));
  if (phrase.isEmpty()) GTEST_SKIP() << "espeak-ng is not installed";
  Recogniser r;
  SpeechListenSettings settings = Recogniser::englishSettings();
  settings.partialResults = false;
  ASSERT_TRUE(r.listen(settings));
  r.input->pushInPieces(phrase, kDevicePieceBytes);
  r.recognition.stop();
  ASSERT_TRUE(r.waitForFinals());
  ASSERT_EQ(r.results.size(), 1u);
  EXPECT_TRUE(r.results.front().final);
}

}  // namespace
}  // namespace nolvex
