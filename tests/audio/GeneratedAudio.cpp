/*
 * Makes sound of a known pitch and length and reads back what became of it, so the audio tests
 * need no recorded files. The tone is built as raw 16-bit samples, and the WAV writer sets a
 * header before those same bytes. The probe opens a finished file with libavformat and reports its
 * format and length. Failures come back as false or as a filled error field.
 */
#include "audio/GeneratedAudio.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <numbers>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace nolvex::testing {

QByteArray sineTonePcm(double frequency, double seconds, int sampleRate, int channels) {
  // Rounded, since a product such as 0.9 x 44,100 may land just below 39,690 and lose a frame if
  // cut.
  const int frames = static_cast<int>(std::lround(seconds * sampleRate));
  QByteArray pcm;
  pcm.reserve(frames * channels * 2);
  for (int i = 0; i < frames; ++i) {
    const double value = 0.4 * std::sin(2 * std::numbers::pi * frequency * i / sampleRate);
    // The peak is 0.4 x 32767, about 13,107, well inside the 16-bit range.
    const auto sample = static_cast<qint16>(std::lround(value * 32767));
    for (int c = 0; c < channels; ++c) {
      pcm.append(reinterpret_cast<const char*>(&sample), 2);
    }
  }
  return pcm;
}

bool writeSineToneWav(const QString& path, double frequency, double seconds, int sampleRate,
                      int channels) {
  const QByteArray pcm = sineTonePcm(frequency, seconds, sampleRate, channels);
  QByteArray wav;
  auto u32 = [&wav](quint32 value) {
    const quint32 le = qToLittleEndian(value);
    wav.append(reinterpret_cast<const char*>(&le), 4);
  };
  auto u16 = [&wav](quint16 value) {
    const quint16 le = qToLittleEndian(value);
    wav.append(reinterpret_cast<const char*>(&le), 2);
  };
  wav.append("RIFF");
  // Counts all that follows this field: 36 header bytes and the samples. Two seconds of 44.1 kHz
  // stereo give 36 + 352,800 = 352,836.
  u32(static_cast<quint32>(36 + pcm.size()));
  wav.append("WAVEfmt ");
  u32(16);
  u16(1);
  u16(static_cast<quint16>(channels));
  u32(static_cast<quint32>(sampleRate));
  u32(static_cast<quint32>(sampleRate * channels * 2));
  u16(static_cast<quint16>(channels * 2));
  u16(16);
  wav.append("data");
  u32(static_cast<quint32>(pcm.size()));
  wav.append(pcm);
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

ProbedAudio probeAudioFile(const QString& path) {
  ProbedAudio probed;
  AVFormatContext* format = nullptr;
  // With the protocol spelled out, a colon in the path is not taken for the end of a protocol
  // name.
  const QByteArray url = QByteArrayLiteral("file:") + QFile::encodeName(path);
  if (avformat_open_input(&format, url.constData(), nullptr, nullptr) < 0) {
    probed.error = QStringLiteral("could not open");
    return probed;
  }
  if (avformat_find_stream_info(format, nullptr) < 0) {
    probed.error = QStringLiteral("no stream info");
  }
  const int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (index < 0) {
    probed.error = QStringLiteral("no audio stream");
  } else {
    const AVCodecParameters* codec = format->streams[index]->codecpar;
    probed.codec = QString::fromUtf8(avcodec_get_name(codec->codec_id));
    if (const char* profile = avcodec_profile_name(codec->codec_id, codec->profile)) {
      probed.profile = QString::fromUtf8(profile);
    }
    probed.sampleRate = codec->sample_rate;
    probed.channels = codec->ch_layout.nb_channels;
    probed.bitRate = codec->bit_rate;
    // The container's duration is in microseconds, so 1,000,000 becomes 1.0.
    probed.seconds = static_cast<double>(format->duration) / AV_TIME_BASE;
  }
  avformat_close_input(&format);
  return probed;
}

}  // namespace nolvex::testing
