// The transcriber over a scripted engine: the one availability check, listening runs, and the
// transcript they leave.

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/PlatformCells.h"
#include "platform/SpeechRecognition.h"
#include "state/voice/VoiceTranscriberCell.h"
#include "support/AppFixture.h"
#include "utils/voice/VoiceTranscriber.h"
#include "voice/ScriptedSpeechEngine.h"

namespace nolvex {
namespace {

using testing::ScriptedSpeechEngine;

// Ties one transcriber to a scripted engine and records what it calls back. Members are built in
// declaration order, so engine must stay above transcriber, which is constructed from it. They are
// destroyed in reverse: heard and answers go before transcriber, so its destructor must not call
// back into them.
struct Listened {
  std::shared_ptr<ScriptedSpeechEngine> engine = std::make_shared<ScriptedSpeechEngine>();
  VoiceTranscriber transcriber{engine};
  QStringList heard;

  // One entry per answered stop, in the order the answers came; nullopt stands for a stop that had
  // no words to give.
  std::vector<std::optional<QString>> answers;

  // Does not run the availability check itself: a test that needs a live run calls ensureChecked
  // first.
  void start() {
    transcriber.startListening([this](const QString& words) { heard.append(words); });
  }
  // Asks to stop; the answer joins answers when it comes.
  void requestStop() {
    transcriber.stopListening([this](std::optional<QString> text) { answers.push_back(text); });
  }
  // Stops when the answer can come at once, and answers it.
  std::optional<QString> stop() {
    // The count is compared because answers.back() alone could be the answer to an earlier stop,
    // which would hide one that is late.
    const std::size_t before = answers.size();
    requestStop();
    EXPECT_EQ(answers.size(), before + 1) << "no answer before stopListening returned";
    return answers.size() > before ? answers.back() : std::nullopt;
  }
};

// The callback writes to a local by reference, so this suits only a stop that is answered before
// stopListening returns. Its one use comes after the engine has given its final result.
std::optional<QString> stopNow(VoiceTranscriber& transcriber) {
  std::optional<QString> answer;
  transcriber.stopListening([&answer](std::optional<QString> text) { answer = std::move(text); });
  return answer;
}

TEST(VoiceTranscriber, ResultsReachTheCallerInOrderAndTheLastIsAnswered) {
  Listened run;
  run.transcriber.ensureChecked();
  ASSERT_TRUE(run.transcriber.available());
  run.start();
  run.engine->hear(QStringLiteral("buy"));
  run.engine->hear(QStringLiteral("buy milk"));
  run.engine->hear(QStringLiteral("buy milk"), true);
  // A final result that equals the last partial one is still passed on, so the caller sees "buy
  // milk" twice.
  EXPECT_EQ(run.heard, (QStringList{"buy", "buy milk", "buy milk"}));
  EXPECT_EQ(run.stop(), QStringLiteral("buy milk"));
  // The engine had already stopped by itself, so it is not stopped again.
  EXPECT_EQ(run.engine->stopCalls, 0);
  // The transcript was reset.
  EXPECT_EQ(run.stop(), std::nullopt);
}

TEST(VoiceTranscriber, StoppingWhileListeningTakesTheFinalWords) {
  Listened run;
  run.transcriber.ensureChecked();
  run.start();
  run.engine->hear(QStringLiteral("call"));
  // The scripted engine hands finalWords over when it is stopped. They replace the partial "call"
  // and are trimmed before they become the answer.
  run.engine->finalWords = QStringLiteral("  call the dentist ");
  EXPECT_EQ(run.stop(), QStringLiteral("call the dentist"));
  EXPECT_EQ(run.engine->stopCalls, 1);
  EXPECT_FALSE(run.engine->listening);
}

TEST(VoiceTranscriber, TheAnswerWaitsForFinalWordsThatComeLater) {
  Listened run;
  // With finalLater set, stopping the engine brings no words; the test delivers them itself
  // through hear with true as the second argument.
  run.engine->finalLater = true;
  run.transcriber.ensureChecked();
  run.start();
  run.engine->hear(QStringLiteral("call"));
  run.requestStop();
  EXPECT_EQ(run.engine->stopCalls, 1);
  // The partial words are not the answer: the final ones are still being decoded.
  EXPECT_TRUE(run.answers.empty());
  run.engine->hear(QStringLiteral(" call the dentist "), true);
  EXPECT_EQ(run.answers, (std::vector<std::optional<QString>>{QStringLiteral("call the dentist")}));
  // The caller gets the words as the engine gave them, spaces included; trimming applies to the
  // answer only.
  EXPECT_EQ(run.heard.back(), QStringLiteral(" call the dentist "));
  // Asking twice before the words come: the first answer takes them, the second finds nothing.
  run.start();
  run.engine->hear(QStringLiteral("water"));
  run.requestStop();
  run.requestStop();
  // The count covers both runs: one stop for the first and one for this. The second request finds
  // the engine already stopping and leaves it alone.
  EXPECT_EQ(run.engine->stopCalls, 2);
  run.engine->hear(QStringLiteral("water the plants"), true);
  EXPECT_EQ(run.answers, (std::vector<std::optional<QString>>{QStringLiteral("call the dentist"),
                                                              QStringLiteral("water the plants"),
                                                              std::nullopt}));
}

TEST(VoiceTranscriber, ListeningAgainBeforeTheFinalWordsKeepsTheRunsApart) {
  Listened run;
  run.engine->finalLater = true;
  run.transcriber.ensureChecked();
  run.start();
  run.engine->hear(QStringLiteral("first thought"));
  run.requestStop();
  // Copied before the next start, which gives the engine a new handler. The copy lets the test
  // speak as the old run after the new one has begun.
  const SpeechResultHandler firstRun = run.engine->handler;
  // The new run answers the waiting stop with what the old one had heard.
  run.start();
  EXPECT_EQ(run.answers, (std::vector<std::optional<QString>>{QStringLiteral("first thought")}));
  // The old run's final words, late, reach neither the caller nor the new transcript.
  firstRun(QStringLiteral("first thought completed"), true);
  EXPECT_EQ(run.heard, (QStringList{"first thought"}));
  // The late result was marked final, yet it must not end the run that is going now.
  EXPECT_TRUE(run.engine->listening);
  run.requestStop();
  run.engine->hear(QStringLiteral("second"), true);
  // This answer holds only the new run's words. The first stop was already answered by the
  // restart, so it takes no part here.
  EXPECT_EQ(run.answers.back(), QStringLiteral("second"));
}

TEST(VoiceTranscriber, GoingAwayWhileWaitingForTheFinalWordsAnswersNobody) {
  auto engine = std::make_shared<ScriptedSpeechEngine>();
  engine->finalLater = true;
  int words = 0;
  int answers = 0;
  {
    // The transcriber lives only in this block, so it is destroyed with a stop still unanswered.
    // The test keeps its own share of the engine, which therefore outlives it.
    VoiceTranscriber transcriber(engine);
    transcriber.ensureChecked();
    transcriber.startListening([&words](const QString&) { ++words; });
    transcriber.stopListening([&answers](std::optional<QString>) { ++answers; });
  }
  // Words can still arrive from an engine that outlives its listener. They must reach neither the
  // word callback nor the waiting stop, and must not touch the destroyed transcriber.
  engine->hear(QStringLiteral("late words"), true);
  EXPECT_EQ(words, 0);
  EXPECT_EQ(answers, 0);
}

TEST(VoiceTranscriber, ABlankFinalTranscriptAnswersNothing) {
  Listened run;
  run.transcriber.ensureChecked();
  run.start();
  run.engine->hear(QStringLiteral("mm"));
  run.engine->finalWords = QStringLiteral("   ");
  // The partial "mm" is no fallback: the blank final words replace it, trimming leaves nothing,
  // and the answer is nullopt rather than an empty string.
  EXPECT_EQ(run.stop(), std::nullopt);
}

TEST(VoiceTranscriber, ANewRunStartsFromAnEmptyTranscript) {
  Listened run;
  run.transcriber.ensureChecked();
  run.start();
  run.engine->hear(QStringLiteral("first thought"));
  run.engine->finalWords = QStringLiteral("first thought");
  // Starting again ends the run still going; its last words do not carry over.
  run.start();
  // The restart stops the engine once and then listens again, which makes two listen calls in all.
  EXPECT_EQ(run.engine->stopCalls, 1);
  EXPECT_EQ(run.engine->listenCalls, 2);
  // Without this the second stop would deliver "first thought" afresh from the engine, and the
  // test could not tell that from words carried over.
  run.engine->finalWords.clear();
  EXPECT_EQ(run.stop(), std::nullopt);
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
  // The limits are in milliseconds: 30 seconds of pause and 10 minutes in total.
  EXPECT_EQ(s.pauseLimitMs, 30'000);
  EXPECT_EQ(s.totalLimitMs, 600'000);
  // The same locale as the one the check initialised the engine for.
  EXPECT_EQ(s.locale, QLocale::system());
}

TEST(VoiceTranscriber, AnEngineThatThrowsLeavesItUnavailableForTheRun) {
  Listened run;
  run.engine->throwOnInitialize = true;
  run.transcriber.ensureChecked();
  EXPECT_FALSE(run.transcriber.available());
  // The engine would now succeed, but the failed check counts as the one check. The exception does
  // not leave ensureChecked, and the second call does not reach the engine.
  run.engine->throwOnInitialize = false;
  run.transcriber.ensureChecked();
  EXPECT_FALSE(run.transcriber.available());
  EXPECT_EQ(run.engine->initializeCalls, 1);
}

TEST(VoiceTranscriber, UnavailableItNeitherListensNorAnswers) {
  // Covers both ways of being unavailable here: before any check, and after a check the engine has
  // refused.
  for (const bool checked : {false, true}) {
    Listened run;
    run.engine->recognises = false;
    if (checked) run.transcriber.ensureChecked();
    EXPECT_FALSE(run.transcriber.available());
    run.start();
    EXPECT_EQ(run.engine->listenCalls, 0);
    // The stop is still answered at once, with nothing, so a caller waiting on its callback is not
    // left hanging; the engine is not touched.
    EXPECT_EQ(run.stop(), std::nullopt);
    EXPECT_EQ(run.engine->stopCalls, 0);
  }
}

TEST(VoiceTranscriber, TheCheckRunsOnce) {
  Listened run;
  run.transcriber.ensureChecked();
  run.transcriber.ensureChecked();
  // A successful check is remembered just as a failed one is.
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
    // Gives the engine something to say when the destructor stops it; otherwise a count of zero
    // calls would prove little.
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

// Puts a scripted engine behind the platform interface. The registry sees a SpeechRecognition,
// while the test keeps the object and drives its public engine directly.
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
  // The channel name is the key the recogniser is registered under.
  registry->registerPlugin(QString::fromLatin1(SpeechRecognition::kChannel), recognition);
  Container container;
  // The registry is put in place before the transcriber is first read, so the transcriber is built
  // over this recogniser.
  container.overrideWith(platformRegistryProvider,
                         std::shared_ptr<const PlatformRegistry>(registry));
  auto transcriber = container.read(voiceTranscriberProvider);
  transcriber->ensureChecked();
  ASSERT_TRUE(transcriber->available());
  // An empty callback is accepted: the words have no listener, but they still fill the transcript
  // that the stop answers with.
  transcriber->startListening({});
  recognition->engine.hear(QStringLiteral("plan the week"), true);
  EXPECT_EQ(stopNow(*transcriber), QStringLiteral("plan the week"));
}

}  // namespace
}  // namespace nolvex
