#pragma once
// Generated audio for the audio plug-in tests: a sine tone as PCM or as a WAV file, and what
// FFmpeg reads back from a file.

#include <QByteArray>
#include <QString>

namespace nolvex::testing {

// Interleaved signed 16-bit samples of a sine tone, the same in every channel.
QByteArray sineTonePcm(double frequency, double seconds, int sampleRate, int channels);
// Writes the tone as a 16-bit PCM WAV file; false when the file could not be written.
bool writeSineToneWav(const QString& path, double frequency, double seconds, int sampleRate,
                      int channels);

struct ProbedAudio {
  QString error;
  QString codec;
  QString profile;
  int sampleRate = 0;
  int channels = 0;
  double seconds = 0;
  long long bitRate = 0;
};

// The first audio stream of the file as libavformat reads it.
ProbedAudio probeAudioFile(const QString& path);

}  // namespace nolvex::testing
