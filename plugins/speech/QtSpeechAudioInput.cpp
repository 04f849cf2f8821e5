/*
 * Records from the default input device and hands each block of PCM to the caller's function from
 * the event loop. start() opens the device and ties its stream to the two callbacks; stop() cuts
 * those ties at once and leaves the deletion to the event loop. At most one source is current,
 * because start() stops the earlier one before it opens another.
 */
#include "speech/QtSpeechAudioInput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

#include "core/Diagnostics.h"

namespace nolvex::plugins {

namespace {

QAudioFormat speechCaptureFormat() {
  QAudioFormat format;
  format.setSampleRate(SpeechAudioInput::kSampleRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

}  // namespace

// Deletes at once instead of through deleteLater(), so the callbacks held by the source's
// connections go with this object. Without a current source the pointer is null and nothing
// happens.
QtSpeechAudioInput::~QtSpeechAudioInput() { delete source_.data(); }

bool QtSpeechAudioInput::hasDevice() const { return !QMediaDevices::defaultAudioInput().isNull(); }

bool QtSpeechAudioInput::start(std::function<void(QByteArrayView pcm)> onPcm,
                               std::function<void()> onFailed) {
  stop();
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  if (device.isNull()) return false;
  const QAudioFormat format = speechCaptureFormat();
  // The bytes are passed on without conversion, so a device that cannot record exactly this format
  // is refused.
  if (!device.isFormatSupported(format)) {
    printDiagnostic(QStringLiteral("speech input unavailable"),
                    QStringLiteral("%1 cannot record 16 kHz mono audio").arg(device.description()));
    return false;
  }
  auto* source = new QAudioSource(device, format);
  QIODevice* stream = source->start();
  if (!stream || source->error() != QAudio::NoError) {
    printDiagnostic(QStringLiteral("speech input unavailable"),
                    QStringLiteral("%1 did not start").arg(device.description()));
    delete source;
    return false;
  }
  // Both connections die with the source, so nothing arrives after stop().
  QObject::connect(stream, &QIODevice::readyRead, source, [stream, onPcm = std::move(onPcm)] {
    const QByteArray bytes = stream->readAll();
    if (!bytes.isEmpty()) onPcm(bytes);
  });
  QObject::connect(source, &QAudioSource::stateChanged, source,
                   [source, onFailed = std::move(onFailed)](QAudio::State state) {
                     // Only a stop with an error is reported; one without an error passes
                     // silently.
                     if (state == QAudio::StoppedState && source->error() != QAudio::NoError) {
                       onFailed();
                     }
                   });
  // Stored only after everything has succeeded, so a failed start leaves nothing for stop() to
  // end.
  source_ = source;
  stream_ = stream;
  return true;
}

void QtSpeechAudioInput::stop() {
  if (!source_) return;
  QAudioSource* source = source_;
  // Cleared first, so a second stop() returns at once and a new start() can set its own source
  // while this one waits for deletion.
  source_ = nullptr;
  // Nothing more reaches the recogniser from here on. The device itself goes once control is
  // back in the event loop, because this may run inside one of its own signals.
  source->disconnect();
  if (stream_) stream_->disconnect(source);
  source->deleteLater();
}

}  // namespace nolvex::plugins
