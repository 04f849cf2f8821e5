#include "audio/QtPcmCapture.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <optional>

#include "platform/AudioRecorder.h"

namespace nolvex::plugins {

namespace {

// PulseAudio offers a monitor of every output as an input; it records what the speakers play.
bool isOutputMonitor(const QAudioDevice& device) {
  return device.id().endsWith(".monitor") ||
         device.description().startsWith(QStringLiteral("Monitor of "));
}

// The default input when it is a microphone, else the first microphone listed.
std::optional<QAudioDevice> microphoneDevice() {
  const QAudioDevice preferred = QMediaDevices::defaultAudioInput();
  if (!preferred.isNull() && !isOutputMonitor(preferred)) return preferred;
  for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
    if (!device.isNull() && !isOutputMonitor(device)) return device;
  }
  return std::nullopt;
}

}  // namespace

QtPcmCapture::~QtPcmCapture() {
  delete source_.data();
}

bool QtPcmCapture::hasMicrophone() const {
  return microphoneDevice().has_value();
}

Status QtPcmCapture::start(int sampleRate, int channels,
                           std::function<void(QByteArrayView pcm)> onPcm,
                           std::function<void(const QString& error)> onFailed) {
  stop();
  const auto device = microphoneDevice();
  if (!device) return Status::failure(QString::fromLatin1(AudioRecorder::kNoMicrophone));
  QAudioFormat format;
  format.setSampleRate(sampleRate);
  format.setChannelCount(channels);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device->isFormatSupported(format)) {
    return Status::failure(QStringLiteral("%1 cannot record %2 Hz audio in %3 channels")
                               .arg(device->description())
                               .arg(sampleRate)
                               .arg(channels));
  }
  auto* source = new QAudioSource(*device, format);
  QIODevice* stream = source->start();
  if (!stream || source->error() != QAudio::NoError) {
    delete source;
    return Status::failure(
        QStringLiteral("the audio server refused %1").arg(device->description()));
  }
  onPcm_ = std::move(onPcm);
  // Both connections die with the source, so nothing arrives after stop().
  QObject::connect(stream, &QIODevice::readyRead, source, [this, stream] {
    const QByteArray bytes = stream->readAll();
    if (!bytes.isEmpty() && onPcm_) onPcm_(bytes);
  });
  QObject::connect(source, &QAudioSource::stateChanged, source,
                   [source, onFailed = std::move(onFailed)](QAudio::State state) {
                     if (state == QAudio::StoppedState && source->error() != QAudio::NoError) {
                       onFailed(QStringLiteral("the input device stopped"));
                     }
                   });
  source_ = source;
  stream_ = stream;
  return Status::success();
}

void QtPcmCapture::stop() {
  if (!source_) return;
  QAudioSource* source = source_;
  source_ = nullptr;
  if (stream_ && onPcm_) {
    const QByteArray rest = stream_->readAll();
    if (!rest.isEmpty()) onPcm_(rest);
  }
  onPcm_ = nullptr;
  // The device itself goes once control is back in the event loop, because this may run inside
  // one of its own signals.
  source->disconnect();
  if (stream_) stream_->disconnect(source);
  source->stop();
  source->deleteLater();
}

}  // namespace nolvex::plugins
