/*
 * Holds one audio source, its stream and the receiver of its bytes, from start() until stop().
 */
#pragma once
// Captures a recording from the desktop's microphone through Qt Multimedia.

#include <QIODevice>
#include <QPointer>

#include "audio/PcmCapture.h"

class QAudioSource;

namespace nolvex::plugins {

class QtPcmCapture final : public PcmCapture {
 public:
  ~QtPcmCapture() override;

  bool hasMicrophone() const override;
  // Ends an earlier capture first, so a failed start leaves none running.
  Status start(int sampleRate, int channels, std::function<void(QByteArrayView pcm)> onPcm,
               std::function<void(const QString& error)> onFailed) override;
  void stop() override;

 private:
  // Becomes null by itself if Qt deletes the source.
  QPointer<QAudioSource> source_;
  QPointer<QIODevice> stream_;
  std::function<void(QByteArrayView pcm)> onPcm_;
};

}  // namespace nolvex::plugins
