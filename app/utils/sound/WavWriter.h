#pragma once
// The bytes of a WAV file of 16-bit mono samples at the synthesis rate.

#include <QByteArray>
#include <QtGlobal>
#include <span>

namespace nolvex {

// A 44-byte little-endian PCM header followed by the samples, little-endian.
QByteArray wav(std::span<const qint16> samples);

}  // namespace nolvex
