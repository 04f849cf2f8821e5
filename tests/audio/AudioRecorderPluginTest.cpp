// The recorder plug-in: its encoder half on a generated tone, and the whole recorder on a capture
// source the test feeds, since the machine running the tests may have no microphone.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "audio/AacFileEncoder.h"
#include "audio/EncodingAudioRecorder.h"
#include "audio/GeneratedAudio.h"
#include "audio/PcmCapture.h"
#include "support/EventLoopWait.h"

namespace nolvex::testing {
namespace {

using plugins::AacFileEncoder;
using plugins::AacFileSettings;
using plugins::EncodingAudioRecorder;
using plugins::PcmCapture;

// Keeps the callback given to start() and calls it only from feed() and stop(), so sound arrives
// on the test's own thread at moments it picks. The error callback is dropped: a test can refuse a
// start through refusal, but cannot break a capture that runs.
class FedPcmCapture final : public PcmCapture {
 public:
  bool hasMicrophone() const override { return microphone; }
  Status start(int rate, int channelCount, std::function<void(QByteArrayView)> onPcm,
               std::function<void(const QString&)>) override {
    // A refused start returns before anything is stored, so no handler is left behind.
    if (!refusal.isEmpty()) return Status::failure(refusal);
    sampleRate = rate;
    channels = channelCount;
    handler = std::move(onPcm);
    return Status::success();
  }
  void stop() override {
    // The tail goes out before the handler is cleared; the other way round, the last sound would
    // have nowhere to go.
    if (handler && !tail.isEmpty()) handler(tail);
    handler = nullptr;
    ++stops;
  }
  // Hands the bytes over in chunks, as an audio server would.
  void feed(const QByteArray& pcm, qsizetype chunk = 17'640) {
    // Needs a started capture, as the handler is empty before start() and after stop(). One second
    // of 44.1 kHz stereo at 16 bits is 44,100 x 4 = 176,400 bytes, so the default chunk is a tenth
    // of a second.
    for (qsizetype at = 0; at < pcm.size(); at += chunk)
      handler(QByteArrayView(pcm).sliced(at, std::min(chunk, pcm.size() - at)));
  }

  bool microphone = true;
  QString refusal;
  QByteArray tail;
  int sampleRate = 0;
  int channels = 0;
  int stops = 0;
  std::function<void(QByteArrayView)> handler;
};

void expectAacLcStereoSecond(const QString& path, double seconds) {
  const ProbedAudio probed = probeAudioFile(path);
  ASSERT_TRUE(probed.error.isEmpty()) << probed.error.toStdString();
  EXPECT_EQ(probed.codec, "aac");
  EXPECT_EQ(probed.profile, "LC");
  EXPECT_EQ(probed.sampleRate, 44'100);
  EXPECT_EQ(probed.channels, 2);
  // AAC packs 1024 samples in a frame, about 23 ms at this rate, so a length can be off by a few
  // frames; 0.08 s leaves room for three.
  EXPECT_NEAR(probed.seconds, seconds, 0.08);
  EXPECT_GT(probed.bitRate, 100'000);
  EXPECT_LT(probed.bitRate, 150'000);
}

TEST(AacFileEncoderTest, OneSecondOfToneBecomesAacLcAt44100HzStereoNear128kbit) {
  QTemporaryDir dir;
  const QString path = dir.filePath("tone.m4a");
  AacFileEncoder encoder;
  ASSERT_TRUE(encoder.open(path, AacFileSettings{}));
  const QByteArray pcm = sineTonePcm(440, 1.0, 44'100, 2);
  // An odd chunk size leaves half sample frames between calls.
  for (qsizetype at = 0; at < pcm.size(); at += 3'001) {
    // 3,001 bytes are 750 stereo sample frames of 4 bytes and one byte over, which the encoder
    // must keep and join to the next call. The last chunk is 2,342 bytes.
    ASSERT_TRUE(
        encoder.write(QByteArrayView(pcm).sliced(at, std::min<qsizetype>(3'001, pcm.size() - at))));
  }
  ASSERT_TRUE(encoder.finish());
  // A frame here is one sample for both channels, so a second counts 44,100 and not 88,200. The
  // exact figure shows that no byte was lost between chunks.
  EXPECT_EQ(encoder.framesWritten(), 44'100);
  expectAacLcStereoSecond(path, 1.0);
}

TEST(AacFileEncoderTest, AFolderThatCannotBeWrittenIsAClearFailure) {
  AacFileEncoder encoder;
  // Nobody can make a file below a missing folder in /proc, not even root, so this fails whoever
  // runs the tests.
  const Status opened = encoder.open("/proc/no-such-folder/x.m4a", AacFileSettings{});
  EXPECT_FALSE(opened);
  EXPECT_TRUE(opened.error().startsWith("could not create the file"))
      << opened.error().toStdString();
  // Four bytes are one whole stereo frame, so the refusal comes from the failed open and not from
  // a short input.
  EXPECT_FALSE(encoder.write(QByteArray(4, '\0')));
}

class EncodingRecorderTest : public ::testing::Test {
 protected:
  // Declared before the recorder, which is built from it: members are initialised in the order
  // they stand.
  std::shared_ptr<FedPcmCapture> capture = std::make_shared<FedPcmCapture>();
  EncodingAudioRecorder recorder{capture};
  QTemporaryDir dir;

  // An empty path is an answer as well, so the optional tells it from no answer yet. The callback
  // writes to a local variable, hence the wait before returning.
  std::optional<QString> stopAndWait() {
    std::optional<QString> answer;
    recorder.stop([&answer](const QString& path) { answer = path; });
    EXPECT_TRUE(pumpUntil([&answer] { return answer.has_value(); }));
    return answer;
  }
};

TEST_F(EncodingRecorderTest, RecordsWhatTheCaptureDeliversAndAnswersThePath) {
  const QString path = dir.filePath("abc_1.m4a");
  ASSERT_TRUE(recorder.start(path, RecordingSettings{}));
  EXPECT_TRUE(recorder.isRecording());
  EXPECT_EQ(capture->sampleRate, 44'100);
  EXPECT_EQ(capture->channels, 2);
  capture->feed(sineTonePcm(440, 0.9, 44'100, 2));
  // What the device still held at stop is part of the recording.
  capture->tail = sineTonePcm(440, 0.1, 44'100, 2);
  EXPECT_EQ(stopAndWait(), path);
  EXPECT_FALSE(recorder.isRecording());
  EXPECT_EQ(capture->stops, 1);
  // 0.9 s fed and 0.1 s of tail make 1.0 s. Without the tail the file would be 0.1 s short, more
  // than the 0.08 s allowed.
  expectAacLcStereoSecond(path, 1.0);
}

TEST_F(EncodingRecorderTest, StartFailuresNameTheirReasonAndLeaveNoFile) {
  const QString path = dir.filePath("x.m4a");
  capture->microphone = false;
  Status started = recorder.start(path, RecordingSettings{});
  EXPECT_EQ(started.error(), "no microphone found");
  EXPECT_FALSE(QFile::exists(path));

  // The microphone is back, so the refusal of the capture is the only reason left to fail.
  capture->microphone = true;
  capture->refusal = "the audio server refused Built-in Audio";
  started = recorder.start(path, RecordingSettings{});
  EXPECT_EQ(started.error(), "the audio server refused Built-in Audio");
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_FALSE(recorder.isRecording());
  // A stop with nothing running still has to call back, or whoever waits for it would wait in
  // vain.
  EXPECT_EQ(stopAndWait(), QString());
}

TEST_F(EncodingRecorderTest, ASecondStartWhileRecordingIsRefused) {
  ASSERT_TRUE(recorder.start(dir.filePath("a.m4a"), RecordingSettings{}));
  EXPECT_EQ(recorder.start(dir.filePath("b.m4a"), RecordingSettings{}).error(),
            "already recording");
  EXPECT_FALSE(QFile::exists(dir.filePath("b.m4a")));
}

TEST_F(EncodingRecorderTest, StoppingBeforeAnySoundAnswersNoPathAndRemovesTheFile) {
  const QString path = dir.filePath("silent.m4a");
  ASSERT_TRUE(recorder.start(path, RecordingSettings{}));
  EXPECT_EQ(stopAndWait(), QString());
  EXPECT_FALSE(QFile::exists(path));
}

TEST(EncodingRecorderLifetimeTest, ARecorderDestroyedWhileRecordingFinishesItsFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("kept.m4a");
  auto capture = std::make_shared<FedPcmCapture>();
  {
    // The inner scope ends the recorder without a stop(). Its destructor has to complete the file
    // by itself, since the probe reads it right after.
    EncodingAudioRecorder recorder(capture);
    ASSERT_TRUE(recorder.start(path, RecordingSettings{}));
    capture->feed(sineTonePcm(440, 1.0, 44'100, 2));
  }
  expectAacLcStereoSecond(path, 1.0);
}

}  // namespace
}  // namespace nolvex::testing
