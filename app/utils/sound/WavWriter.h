#pragma once
// The bytes of a WAV file of 16-bit mono samples at the synthesis rate.

#include <QByteArray>
#include <QtGlobal>
#include <span>

namespace nolvex {

// A 44-byte little-endian PCM header followed by the samples, little-endian.
QByteArray wav(std::span<const qint16> samples);

// The header of a WAV file of `count` samples followed by room for them, so that a render can
// write its samples in place (through `wavSamplesOf`) instead of keeping a second copy.
QByteArray wavWithRoomFor(std::size_t count);
// Where the samples of a file made by `wavWithRoomFor` begin.
char* wavSamplesOf(QByteArray& wav);

}  // namespace nolvex
