/*
 * Lays out a WAV file in one allocation, the header first and the samples right behind it. The
 * size fields are derived from the sample count before any sample exists, so the count given to
 * wavWithRoomFor must be the number finally written.
 */
#include "utils/sound/WavWriter.h"

#include <QtEndian>
#include <cstring>

#include "utils/sound/SoundFormat.h"

namespace nolvex {
namespace {

constexpr int kWavHeaderBytes = 44;

void putTag(char* at, const char (&tag)[5]) {
  std::memcpy(at, tag, 4);
}

void putUint32(char* at, quint32 value) {
  qToLittleEndian(value, at);
}

void putUint16(char* at, quint16 value) {
  qToLittleEndian(value, at);
}

}  // namespace

// The sample area starts uninitialized and has to be filled completely. Three samples make 6 data
// bytes, a RIFF size of 42 (everything after the first eight bytes) and a 50-byte file.
QByteArray wavWithRoomFor(std::size_t count) {
  const auto dataBytes = static_cast<quint32>(count * 2);
  QByteArray bytes(kWavHeaderBytes + static_cast<qsizetype>(dataBytes), Qt::Uninitialized);
  char* out = bytes.data();
  putTag(out, "RIFF");
  putUint32(out + 4, 36 + dataBytes);
  putTag(out + 8, "WAVE");
  putTag(out + 12, "fmt ");
  putUint32(out + 16, 16);
  putUint16(out + 20, 1);
  putUint16(out + 22, 1);
  putUint32(out + 24, kSoundSampleRate);
  putUint32(out + 28, kSoundSampleRate * 2);
  putUint16(out + 32, 2);
  putUint16(out + 34, 16);
  putTag(out + 36, "data");
  putUint32(out + 40, dataBytes);
  return bytes;
}

char* wavSamplesOf(QByteArray& wav) {
  return wav.data() + kWavHeaderBytes;
}

QByteArray wav(std::span<const qint16> samples) {
  QByteArray bytes = wavWithRoomFor(samples.size());
  qToLittleEndian<qint16>(samples.data(), static_cast<qsizetype>(samples.size()),
                          wavSamplesOf(bytes));
  return bytes;
}

}  // namespace nolvex
