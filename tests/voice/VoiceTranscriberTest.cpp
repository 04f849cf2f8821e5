// The transcriber over a scripted engine: the one availability check, listening runs, and the
// transcript they leave.

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "platform/PlatformCells.h"
#include "platform/SpeechRecognition.h"
#include "state/voice/VoiceTranscriberCell.h"
#include "support/AppFixture.h"
#include "utils/voice/VoiceTranscriber.h"
#include "voice/ScriptedSpeechEngine.h"

namespace nolvex {
namespace {

using testing::ScriptedSpeechEngine;

struct Listened {
  std::shared_ptr<ScriptedSpeechEngine> engine = std::make_shared<ScriptedSpeechEngine>();
  VoiceTranscriber transcriber{engine};
  QStringList heard;

  void start() {
    transcriber.startListening([this](const QString& words) { heard.append(words); });
  }
};

TEST(VoiceTranscriber, ResultsReachTheCallerInOrderAndTheLastIsAnswered) {
  Listened run;
  run.transcriber.ensureChecked();
  ASSERT_TRUE(run.transcriber.available());
  run.start();
  run.engine->hear(QStringLiteral("buy"));
  run.engine->hear(QStringLiteral("buy milk"));
  run.engine->hear(QStringLiteral("buy milk"), true);
  EXPECT_EQ(run.heard, (QStringList{"buy", "buy milk", "buy milk"}));
  EXPECT_EQ(run.transcriber.stopListening(), QStringLiteral("buy milk"));
  // The engine had already stopped by itself, so it is not stopped again.
  EXPECT_EQ(run.engine->stopCalls, 0);
  // The transcript was reset.
  EXPECT_EQ(run.transcriber.stopListening(), std::nullopt);
}

TEST(VoiceTranscriber, StoppingWhileListeningTakesTheFinalWords) {
  Listened run;
  run.transcriber.ensureChecked();
  run.start();
  run.engine->hear(QStringLiteral("call"));
  run.engine->finalWords = QStringLiteral("  call the dentist ");
  EXPECT_EQ(run.transcriber.stopListening(), QStringLiteral("call the dentist"));
  EXPECT_EQ(run.engine->stopCalls, 1);
  EXPECT_FALSE(run.engine->listening);
}

TEST(VoiceTranscriber, ABlankFinalTranscriptAnswersNothing) {
  Listened run;
  run.transcriber.ensureChecked();
  run.start();
  run.engine->hear(QStringLiteral("mm"));
  run.engine->finalWords = QStringLiteral("   ");
  EXPECT_EQ(run.transcriber.stopListening(), std::nullopt);
}

TEST(VoiceTranscriber, ANewRunStartsFromAnEmptyTranscript) {
  Listened run;
  run.transcriber.ensureChecked();
  run.start();
  run.engine->hear(QStringLiteral("first thought"));
  run.engine->finalWords = QStringLiteral("first thought");
  // Starting again ends the run still going; its last words do not carry over.
  run.start();
  EXPECT_EQ(run.engine->stopCalls, 1);
  EXPECT_EQ(run.engine->listenCalls, 2);
  run.engine->finalWords.clear();
  EXPECT_EQ(run.transcriber.stopListening(), std::nullopt);
}

TEST(VoiceTranscriber, ListensWithTheAgreedSettings) {
  Listened run;
  run.transcriber.ensureChecked();
  EXPECT_EQ(run.engine->initializedFor, QLocale::system());
  run.start();
  const SpeechListenSettings& s = run.engine->lastSettings;
  EXPECT_TRUE(s.partialResults);
  EXPECT_FALSE(s.onDeviceOnly);
  EXPECT_EQ(s.listenMode, SpeechListenMode::Confirmation);
  EXPECT_FALSE(s.haptics);
  EXPECT_FALSE(s.autoPunctuation);
  EXPECT_EQ(s.pauseLimitMs, 30'000);
  EXPECT_EQ(s.totalLimitMs, 600'000);
  EXPECT_EQ(s.locale, QLocale::system());
}

TEST(VoiceTranscriber, AnEngineThatThrowsLeavesItUnavailableForTheRun) {
  Listened run;
  run.engine->throwOnInitialize = true;
  run.transcriber.ensureChecked();
  EXPECT_FALSE(run.transcriber.available());
  run.engine->throwOnInitialize = false;
  run.transcriber.ensureChecked();
  EXPECT_FALSE(run.transcriber.available());
  EXPECT_EQ(run.engine->initializeCalls, 1);
}

TEST(VoiceTranscriber, UnavailableItNeitherListensNorAnswers) {
  for (const bool checked : {false, true}) {
    Listened run;
    run.engine->recognises = false;
    if (checked) run.transcriber.ensureChecked();
    EXPECT_FALSE(run.transcriber.available());
    run.start();
    EXPECT_EQ(run.engine->listenCalls, 0);
    EXPECT_EQ(run.transcriber.stopListening(), std::nullopt);
    EXPECT_EQ(run.engine->stopCalls, 0);
  }
}

TEST(VoiceTranscriber, TheCheckRunsOnce) {
  Listened run;
  run.transcriber.ensureChecked();
  run.transcriber.ensureChecked();
  EXPECT_EQ(run.engine->initializeCalls, 1);
  EXPECT_TRUE(run.transcriber.available());
}

TEST(VoiceTranscriber, GoingAwayStopsTheRunWithoutCallingBack) {
  auto engine = std::make_shared<ScriptedSpeechEngine>();
  int calls = 0;
  {
    VoiceTranscriber transcriber(engine);
    transcriber.ensureChecked();
    transcriber.startListening([&calls](const QString&) { ++calls; });
    engine->finalWords = QStringLiteral("late words");
  }
  EXPECT_EQ(engine->stopCalls, 1);
  EXPECT_EQ(calls, 0);
}

class VoiceTranscriberCellTest : public testing::AppFixture {};

TEST_F(VoiceTranscriberCellTest, ReachesTheRecogniserTheHostRegistered) {
  // No recogniser registered: the stand-in is unavailable.
  auto transcriber = container().read(voiceTranscriberProvider);
  transcriber->ensureChecked();
  EXPECT_FALSE(transcriber->available());
}

class RegisteredRecognition final : public SpeechRecognition {
 public:
  bool isAvailable() const override { return true; }
  bool initialize(const QLocale& locale) override { return engine.initialize(locale); }
  bool listen(const SpeechListenSettings& settings, SpeechResultHandler onResult) override {
    return engine.listen(settings, std::move(onResult));
  }
  void stop() override { engine.stop(); }
  bool isListening() const override { return engine.isListening(); }

  ScriptedSpeechEngine engine;
};

TEST(VoiceTranscriberCell, ListensThroughARegisteredRecogniser) {
  auto registry = std::make_shared<PlatformRegistry>();
  auto recognition = std::make_shared<RegisteredRecognition>();
  registry->registerPlugin(QString::fromLatin1(SpeechRecognition::kChannel), recognition);
  Container container;
  container.overrideWith(platformRegistryProvider,
                         std::shared_ptr<const PlatformRegistry>(registry));
  auto transcriber = container.read(voiceTranscriberProvider);
  transcriber->ensureChecked();
  ASSERT_TRUE(transcriber->available());
  transcriber->startListening({});
  recognition->engine.hear(QStringLiteral("plan the week"), true);
  EXPECT_EQ(transcriber->stopListening(), QStringLiteral("plan the week"));
}

}  // namespace
}  // namespace nolvex
