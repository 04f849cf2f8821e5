// The recogniser's decoding thread with a scripted decoder (no model needed): audio is decoded
// off the main loop, the words come back on it in order, limits count audio, a failing decoder
// ends only its run, and going away while decoding calls nobody back.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <memory>
#include <thread>
#include <vector>

#include "speech/PocketSphinxRecognition.h"
#include "voice/RecordedSpeech.h"
#include "voice/ScriptedSpeechDecoder.h"

namespace nolvex {
namespace {

using plugins::PocketSphinxRecognition;
using testing::DecoderScript;
using testing::RecordedAudioInput;

constexpr qsizetype kThreadTestPieceBytes = 640;

struct ThreadedRecogniser {
  testing::ScriptedModelRoot models;
  std::shared_ptr<DecoderScript> script = std::make_shared<DecoderScript>();
  std::shared_ptr<RecordedAudioInput> input = std::make_shared<RecordedAudioInput>();
  std::unique_ptr<PocketSphinxRecognition> recognition = std::make_unique<PocketSphinxRecognition>(
      input, models.path(), testing::scriptedDecoders(script));
  QStringList partials;
  QStringList finals;

  bool listen(SpeechListenSettings settings = englishSettings()) {
    return recognition->listen(settings, [this](const QString& words, bool final) {
      (final ? finals : partials).append(words);
    });
  }
  bool waitForFinals(qsizetype count = 1) {
    return testing::waitFor([this, count] { return finals.size() >= count; });
  }
  static SpeechListenSettings englishSettings() {
    SpeechListenSettings settings;
    settings.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return settings;
  }
};

TEST(SpeechDecodingThread, DecodesOffTheMainLoopAndHandsBackTheWordsInOrder) {
  ThreadedRecogniser r;
  ASSERT_TRUE(r.recognition->initialize(ThreadedRecogniser::englishSettings().locale));
  ASSERT_TRUE(r.listen());
  r.input->pushInPieces(testing::silencePcm(1'000), kThreadTestPieceBytes);
  // Pushing audio only queues it: words arrive through the event loop, never inside the push.
  EXPECT_TRUE(r.partials.isEmpty());
  r.recognition->stop();
  // Capture stops at once; the final words follow once decoded.
  EXPECT_FALSE(r.recognition->isListening());
  EXPECT_FALSE(r.input->capturing);
  ASSERT_TRUE(r.waitForFinals());
  QStringList expected;
  for (int tenth = 1; tenth <= 10; ++tenth) expected.append(QStringLiteral("heard %1").arg(tenth));
  EXPECT_EQ(r.partials, expected);
  EXPECT_EQ(r.finals, QStringList{QStringLiteral("final 16000")});
  {
    const std::lock_guard lock(r.script->threadsMutex);
    EXPECT_NE(r.script->openedOn, std::this_thread::get_id());
    EXPECT_NE(r.script->processedOn, std::this_thread::get_id());
  }
  // The model was loaded once, for both the check and the run.
  EXPECT_EQ(r.script->opened, 1);

  // A second run starts from a fresh utterance.
  ASSERT_TRUE(r.listen());
  r.input->pushInPieces(testing::silencePcm(200), kThreadTestPieceBytes);
  r.recognition->stop();
  ASSERT_TRUE(r.waitForFinals(2));
  EXPECT_EQ(r.finals.back(), QStringLiteral("final 3200"));
}

TEST(SpeechDecodingThread, LimitsAreCountedInAudioNotInWaiting) {
  struct Case {
    const char* name;
    bool speech;
    int pauseLimitMs;
    int totalLimitMs;
    std::int64_t samplesDecoded;
  };
  const Case cases[] = {
      {"silence reaches the pause limit", false, 2'000, 600'000, 32'000},
      {"speech reaches the total limit", true, 60'000, 1'500, 24'000},
  };
  for (const Case& c : cases) {
    ThreadedRecogniser r;
    r.script->speech = c.speech;
    SpeechListenSettings settings = ThreadedRecogniser::englishSettings();
    settings.pauseLimitMs = c.pauseLimitMs;
    settings.totalLimitMs = c.totalLimitMs;
    ASSERT_TRUE(r.listen(settings)) << c.name;
    // More than the limit, all at once: however fast it arrives, decoding ends at the limit.
    r.input->pushInPieces(testing::silencePcm(5'000), kThreadTestPieceBytes);
    ASSERT_TRUE(r.waitForFinals()) << c.name;
    EXPECT_EQ(r.script->samplesProcessed, c.samplesDecoded) << c.name;
    EXPECT_EQ(r.finals, QStringList{QStringLiteral("final %1").arg(c.samplesDecoded)}) << c.name;
    // Ending by itself stops capture before the handler hears the end.
    EXPECT_FALSE(r.recognition->isListening()) << c.name;
    EXPECT_FALSE(r.input->capturing) << c.name;
  }
}

TEST(SpeechDecodingThread, ADecoderThatThrowsEndsItsRunWithTheWordsHeardSoFar) {
  ThreadedRecogniser r;
  r.script->throwAfterSamples = 8'000;
  ASSERT_TRUE(r.listen());
  r.input->pushInPieces(testing::silencePcm(1'000), kThreadTestPieceBytes);
  ASSERT_TRUE(r.waitForFinals());
  EXPECT_EQ(r.partials.back(), QStringLiteral("heard 5"));
  EXPECT_EQ(r.finals, QStringList{QStringLiteral("heard 5")});
  EXPECT_FALSE(r.recognition->isListening());
  EXPECT_FALSE(r.input->capturing);

  // The broken decoder is gone; the next run gets a fresh one and works.
  r.script->throwAfterSamples = -1;
  ASSERT_TRUE(r.listen());
  r.input->pushInPieces(testing::silencePcm(100), kThreadTestPieceBytes);
  r.recognition->stop();
  ASSERT_TRUE(r.waitForFinals(2));
  EXPECT_EQ(r.finals.back(), QStringLiteral("final 1600"));
  EXPECT_EQ(r.script->opened, 2);
  EXPECT_EQ(r.script->closed, 1);
}

TEST(SpeechDecodingThread, GoingAwayWhileDecodingCallsNobodyBack) {
  ThreadedRecogniser r;
  ASSERT_TRUE(r.listen());
  r.input->pushInPieces(testing::silencePcm(5'000), kThreadTestPieceBytes);
  // The thread is in the middle of the audio when the recogniser goes.
  r.script->decoding.acquire();
  r.recognition.reset();
  EXPECT_FALSE(r.input->capturing);
  // Whatever had been decoded and queued for the main loop is dropped with it.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(r.partials.isEmpty());
  EXPECT_TRUE(r.finals.isEmpty());
  // The decoder was freed on its own thread before the recogniser was gone.
  EXPECT_EQ(r.script->opened, 1);
  EXPECT_EQ(r.script->closed, 1);
  const std::lock_guard lock(r.script->threadsMutex);
  EXPECT_NE(r.script->closedOn, std::this_thread::get_id());
}

TEST(SpeechDecodingThread, AModelThatWillNotLoadEndsTheRunAndTurnsTheAnswerToNo) {
  ThreadedRecogniser r;
  r.script->failToOpen = true;
  const QLocale english = ThreadedRecogniser::englishSettings().locale;
  // The model's files are there, so the check says yes before the load has been tried.
  EXPECT_TRUE(r.recognition->initialize(english));
  ASSERT_TRUE(r.listen());
  ASSERT_TRUE(r.waitForFinals());
  EXPECT_EQ(r.finals, QStringList{QString()});
  EXPECT_TRUE(r.partials.isEmpty());
  EXPECT_FALSE(r.recognition->isListening());
  EXPECT_FALSE(r.input->capturing);
  // The failed load reached the main loop before the run's end did.
  EXPECT_FALSE(r.recognition->initialize(english));
  EXPECT_FALSE(r.listen());
}

}  // namespace
}  // namespace nolvex
