/*
 * Turns timed notes into the bytes of a MIDI file. writeStandardMidi converts seconds to ticks,
 * collects a start and an end event per note under its channel, and appends the header, the
 * conductor track and the channel tracks in that order. Track bodies are built in memory first
 * because a chunk states its length ahead of its content.
 */
#include "StandardMidiWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "utils/sound/ChipSong.h"

namespace nolvex::tools {
namespace {

constexpr int kWriterDivision = 480;

struct WriterEvent {
  std::int64_t tick = 0;
  bool on = false;
  int key = 0;
  int velocity = 0;
};

void appendBigEndian(QByteArray& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Splits the value into groups of seven bits, lowest first, and writes them highest first with the
// top bit set on all but the last: 480 is 3 × 128 + 96, so it becomes 83 60 in hex. Four groups
// hold at most 0x0FFFFFFF.
void appendQuantity(QByteArray& out, std::uint32_t value) {
  std::uint8_t groups[4];
  int count = 0;
  do {
    groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0 && count < 4);
  for (int i = count - 1; i >= 0; --i) {
    out.append(static_cast<char>(groups[i] | (i > 0 ? 0x80 : 0x00)));
  }
}

QByteArray chunk(const char* type, const QByteArray& body) {
  QByteArray out(type, 4);
  appendBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
  return out + body;
}

QByteArray conductorTrack(int bpm, const QString& title) {
  QByteArray body;
  const QByteArray name = title.toUtf8();
  body.append('\0');
  body.append(static_cast<char>(0xFF));
  body.append(static_cast<char>(0x03));
  appendQuantity(body, static_cast<std::uint32_t>(name.size()));
  body.append(name);
  body.append('\0');
  body.append(static_cast<char>(0xFF));
  body.append(static_cast<char>(0x51));
  body.append(static_cast<char>(0x03));
  // Microseconds per quarter note in three bytes: 120 bpm gives 500000, or 07 A1 20 in hex. The
  // tempo must not be zero.
  appendBigEndian(body, static_cast<std::uint32_t>(std::lround(60000000.0 / bpm)), 3);
  body.append('\0');
  body.append(static_cast<char>(0xFF));
  body.append(static_cast<char>(0x2F));
  body.append('\0');
  return chunk("MTrk", body);
}

QByteArray channelTrack(int channel, std::vector<WriterEvent> events) {
  std::stable_sort(events.begin(), events.end(), [](const WriterEvent& a, const WriterEvent& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    return !a.on && b.on;
  });
  QByteArray body;
  // The channel fills the low four bits, so it has to lie in 0 to 15.
  const auto status = static_cast<std::uint8_t>(0x90 | channel);
  bool statusSent = false;
  std::int64_t tick = 0;
  for (const WriterEvent& event : events) {
    appendQuantity(body, static_cast<std::uint32_t>(event.tick - tick));
    tick = event.tick;
    if (!statusSent) body.append(static_cast<char>(status));
    statusSent = true;
    body.append(static_cast<char>(event.key));
    body.append(static_cast<char>(event.on ? event.velocity : 0));
  }
  body.append('\0');
  body.append(static_cast<char>(0xFF));
  body.append(static_cast<char>(0x2F));
  body.append('\0');
  return chunk("MTrk", body);
}

}  // namespace

QByteArray writeStandardMidi(const ChipSong& song, int bpm, const QString& title) {
  const double ticksPerSecond = kWriterDivision * bpm / 60.0;
  std::map<int, std::vector<WriterEvent>> byChannel;
  for (const ChipNote& note : song.notes) {
    const std::int64_t start = std::llround(note.start * ticksPerSecond);
    // A note lasts at least one tick, since an end on its own start's tick would sort ahead of it.
    // At 120 bpm a second is 960 ticks, so a note from 0.5 to 0.5004 s runs from 480 to 481.
    const std::int64_t end = std::max<std::int64_t>(start + 1, std::llround(note.end * ticksPerSecond));
    auto& events = byChannel[note.channel];
    events.push_back({start, true, note.pitch, note.velocity});
    events.push_back({end, false, note.pitch, 0});
  }
  QByteArray file("MThd", 4);
  appendBigEndian(file, 6, 4);
  appendBigEndian(file, 1, 2);
  // The extra one is the conductor track.
  appendBigEndian(file, static_cast<std::uint32_t>(byChannel.size() + 1), 2);
  appendBigEndian(file, kWriterDivision, 2);
  file += conductorTrack(bpm, title);
  for (auto& [channel, events] : byChannel) file += channelTrack(channel, std::move(events));
  return file;
}

}  // namespace nolvex::tools
