#pragma once
// The audio recorder: samples from a capture source, encoded to AAC in an MPEG-4 audio file on a
// worker thread, so the main loop never waits for the encoder.

#include <QObject>
#include <QString>
#include <memory>

#include "platform/AudioRecorder.h"

class QThread;

namespace nolvex::plugins {

class PcmCapture;

class EncodingAudioRecorder final : public AudioRecorder {
 public:
  explicit EncodingAudioRecorder(std::shared_ptr<PcmCapture> capture);
  // A recording still running is finished and kept.
  ~EncodingAudioRecorder() override;

  bool isAvailable() const override { return true; }
  // Linux desktops have no microphone permission to ask for.
  bool hasPermission() override { return true; }
  Status start(const QString& filePath, const RecordingSettings& settings) override;
  bool isRecording() const override { return session_ != nullptr; }
  void stop(std::function<void(const QString& path)> done) override;

 private:
  struct Session;

  std::shared_ptr<PcmCapture> capture_;
  QThread* thread_;
  // Lives on the worker thread; every encoder call is queued to it, in order.
  QObject* worker_;
  std::shared_ptr<Session> session_;
};

}  // namespace nolvex::plugins
