#pragma once
// Test helpers: Standard MIDI File bytes put together by hand, chunk by chunk.

#include <QByteArray>
#include <cstdint>
#include <initializer_list>

namespace nolvex::testing {

inline QByteArray midiRaw(std::initializer_list<int> values) {
  QByteArray out;
  for (const int value : values) out.append(static_cast<char>(value & 0xFF));
  return out;
}

inline QByteArray midiBigEndian(std::uint32_t value, int bytes) {
  QByteArray out;
  for (int i = bytes - 1; i >= 0; --i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

// "MThd" with the given length field and the format, track count and division after it.
inline QByteArray midiHeader(int format, int tracks, int division, std::uint32_t length = 6) {
  return QByteArray("MThd") + midiBigEndian(length, 4) + midiBigEndian(format, 2) +
         midiBigEndian(tracks, 2) + midiBigEndian(division, 2);
}

// A chunk of the given type around the events, its length field counting them.
inline QByteArray midiChunk(const char* type, const QByteArray& events) {
  return QByteArray(type, 4) + midiBigEndian(static_cast<std::uint32_t>(events.size()), 4) + events;
}

inline QByteArray midiTrack(const QByteArray& events) {
  return midiChunk("MTrk", events);
}

}  // namespace nolvex::testing
