#pragma once
// Captures speech from the desktop's default audio input through Qt Multimedia.

#include <QIODevice>
#include <QPointer>

#include "speech/SpeechAudioInput.h"

class QAudioSource;

namespace nolvex::plugins {

class QtSpeechAudioInput final : public SpeechAudioInput {
 public:
  ~QtSpeechAudioInput() override;

  bool hasDevice() const override;
  bool start(std::function<void(QByteArrayView pcm)> onPcm,
             std::function<void()> onFailed) override;
  void stop() override;

 private:
  QPointer<QAudioSource> source_;
  QPointer<QIODevice> stream_;
};

}  // namespace nolvex::plugins
