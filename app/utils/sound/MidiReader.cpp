#include "utils/sound/MidiReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace nolvex {
namespace {

constexpr double kMidiDefaultTempo = 500000.0;  // microseconds per quarter note: 120 bpm
constexpr int kMidiQuantityMaxBytes = 4;
constexpr std::uint8_t kMidiMetaTempo = 0x51;
constexpr std::uint8_t kMidiMetaEndOfTrack = 0x2F;
constexpr int kMidiNoStatus = -1;  // a track's first event has no status to repeat

struct MidiNoteEvent {
  std::int64_t tick = 0;
  std::uint8_t channel = 0;
  std::uint8_t key = 0;
  std::uint8_t velocity = 0;
  bool on = false;
};

struct MidiTempoChange {
  std::int64_t tick = 0;
  double microsPerQuarter = kMidiDefaultTempo;
};

// How reading one piece of a track went: on, the track is over (its end, or malformed content
// that ends it), or the bytes ran out (the whole file fails).
enum class MidiStep { ok, endTrack, cutShort };

// Reads the events of one track from a position in the file's bytes; every read is checked
// against the end of the bytes, not of the track, as a track's last event may run past its
// declared end.
class MidiTrackReader {
 public:
  MidiTrackReader(const QByteArray& bytes, std::vector<MidiNoteEvent>& notes,
                  std::vector<MidiTempoChange>& tempos)
      : data_(reinterpret_cast<const std::uint8_t*>(bytes.constData())),
        size_(bytes.size()),
        notes_(notes),
        tempos_(tempos) {}

  MidiStep readTrack(std::int64_t start, std::int64_t end) {
    position_ = start;
    tick_ = 0;
    runningStatus_ = kMidiNoStatus;
    while (position_ < end) {
      const MidiStep step = readEvent();
      if (step != MidiStep::ok) return step;
    }
    return MidiStep::ok;
  }

 private:
  MidiStep readByte(std::uint8_t& out) {
    if (position_ < 0 || position_ >= size_) return MidiStep::cutShort;
    out = data_[position_++];
    return MidiStep::ok;
  }

  // Seven bits a byte, most significant group first; a set top bit means another byte follows.
  // The file format allows four bytes (28 bits); a longer quantity is malformed.
  MidiStep readQuantity(std::int64_t& out) {
    out = 0;
    for (int i = 0; i < kMidiQuantityMaxBytes; ++i) {
      std::uint8_t byte = 0;
      if (const MidiStep step = readByte(byte); step != MidiStep::ok) return step;
      out = (out << 7) | (byte & 0x7F);
      if ((byte & 0x80) == 0) return MidiStep::ok;
    }
    return MidiStep::endTrack;
  }

  MidiStep skipBytes(int count) {
    std::uint8_t ignored = 0;
    for (int i = 0; i < count; ++i) {
      if (const MidiStep step = readByte(ignored); step != MidiStep::ok) return step;
    }
    return MidiStep::ok;
  }

  MidiStep readEvent() {
    std::int64_t delta = 0;
    if (const MidiStep step = readQuantity(delta); step != MidiStep::ok) return step;
    if (position_ < 0 || position_ >= size_) return MidiStep::cutShort;
    std::uint8_t status = data_[position_];
    if ((status & 0x80) != 0) {
      ++position_;
    } else if (runningStatus_ != kMidiNoStatus) {
      status = static_cast<std::uint8_t>(runningStatus_);
    } else {
      return MidiStep::endTrack;
    }
    tick_ += delta;
    if (const MidiStep step = handle(status); step != MidiStep::ok) return step;
    runningStatus_ = status;
    return MidiStep::ok;
  }

  MidiStep handle(std::uint8_t status) {
    if (status <= 0x9F) return readNote(status);
    if (status <= 0xBF || (status >= 0xE0 && status <= 0xEF)) return skipBytes(2);
    if (status <= 0xDF) return skipBytes(1);
    if (status == 0xF0 || status == 0xF7) {
      std::int64_t length = 0;
      if (const MidiStep step = readQuantity(length); step != MidiStep::ok) return step;
      position_ += length;
      return MidiStep::ok;
    }
    if (status == 0xFF) return readMeta();
    return MidiStep::endTrack;
  }

  MidiStep readNote(std::uint8_t status) {
    std::uint8_t key = 0;
    std::uint8_t velocity = 0;
    if (const MidiStep step = readByte(key); step != MidiStep::ok) return step;
    if (const MidiStep step = readByte(velocity); step != MidiStep::ok) return step;
    // A byte with its top bit set is a status, never a key or a velocity: the stream is broken.
    if (key > 127 || velocity > 127) return MidiStep::endTrack;
    const bool on = status >= 0x90 && velocity > 0;
    notes_.push_back({tick_, static_cast<std::uint8_t>(status & 0x0F), key, velocity, on});
    return MidiStep::ok;
  }

  MidiStep readMeta() {
    std::uint8_t type = 0;
    if (const MidiStep step = readByte(type); step != MidiStep::ok) return step;
    std::int64_t length = 0;
    if (const MidiStep step = readQuantity(length); step != MidiStep::ok) return step;
    if (type == kMidiMetaTempo && length == 3) {
      std::array<std::uint8_t, 3> value{};
      for (std::uint8_t& byte : value) {
        if (const MidiStep step = readByte(byte); step != MidiStep::ok) return step;
      }
      const auto micros = (std::uint32_t{value[0]} << 16) | (std::uint32_t{value[1]} << 8) |
                          std::uint32_t{value[2]};
      tempos_.push_back({tick_, static_cast<double>(micros)});
      return MidiStep::ok;
    }
    position_ += length;
    return type == kMidiMetaEndOfTrack ? MidiStep::endTrack : MidiStep::ok;
  }

  const std::uint8_t* data_;
  std::int64_t size_;
  std::vector<MidiNoteEvent>& notes_;
  std::vector<MidiTempoChange>& tempos_;
  std::int64_t position_ = 0;
  std::int64_t tick_ = 0;
  int runningStatus_ = kMidiNoStatus;
};

// Seconds of a tick under the tempo changes of all tracks. The sum up to each change is kept, in
// the order in which a walk over the changes would add it, so a lookup gives the walk's result
// bit for bit without walking.
class MidiTempoMap {
 public:
  MidiTempoMap(std::vector<MidiTempoChange> changes, int division)
      : changes_(std::move(changes)), division_(division) {
    std::stable_sort(changes_.begin(), changes_.end(),
                     [](const MidiTempoChange& a, const MidiTempoChange& b) { return a.tick < b.tick; });
    sums_.reserve(changes_.size() + 1);
    double sum = 0.0;
    std::int64_t lastTick = 0;
    double tempo = kMidiDefaultTempo;
    sums_.push_back(sum);
    for (const MidiTempoChange& change : changes_) {
      sum += span(change.tick - lastTick, tempo);
      tempo = change.microsPerQuarter;
      lastTick = change.tick;
      sums_.push_back(sum);
    }
  }

  double seconds(std::int64_t tick) const {
    const auto before = std::lower_bound(
        changes_.begin(), changes_.end(), tick,
        [](const MidiTempoChange& change, std::int64_t t) { return change.tick < t; });
    const auto count = static_cast<std::size_t>(before - changes_.begin());
    const std::int64_t lastTick = count == 0 ? 0 : changes_[count - 1].tick;
    const double tempo = count == 0 ? kMidiDefaultTempo : changes_[count - 1].microsPerQuarter;
    return sums_[count] + span(tick - lastTick, tempo);
  }

 private:
  double span(std::int64_t ticks, double tempo) const {
    return static_cast<double>(ticks) / division_ * (tempo / 1000000.0);
  }

  std::vector<MidiTempoChange> changes_;
  std::vector<double> sums_;
  int division_;
};

std::uint32_t midiBigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

int midiBigEndian16(const std::uint8_t* p) {
  return (int{p[0]} << 8) | int{p[1]};
}

// Pairs each note-off with the pending note-on of its channel and key, in the events' order.
std::vector<ChipNote> pairMidiNotes(const std::vector<MidiNoteEvent>& events,
                                    const MidiTempoMap& tempo) {
  struct Pending {
    std::int64_t tick = 0;
    int velocity = 0;
  };
  std::vector<std::optional<Pending>> pending(16 * 128);
  std::vector<ChipNote> notes;
  notes.reserve(events.size() / 2);
  for (const MidiNoteEvent& event : events) {
    std::optional<Pending>& slot = pending[static_cast<std::size_t>(event.channel * 128 + event.key)];
    if (event.on) {
      slot = Pending{event.tick, event.velocity};
      continue;
    }
    if (!slot) continue;
    const double start = tempo.seconds(slot->tick);
    const double end = tempo.seconds(event.tick);
    if (end > start) notes.push_back({start, end, event.key, event.channel, slot->velocity});
    slot.reset();
  }
  const auto byStart = [](const ChipNote& a, const ChipNote& b) { return a.start < b.start; };
  if (!std::is_sorted(notes.begin(), notes.end(), byStart)) {
    std::stable_sort(notes.begin(), notes.end(), byStart);
  }
  return notes;
}

}  // namespace

Result<ChipSong> parseMidi(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  const std::int64_t size = bytes.size();
  if (size < 14 || std::memcmp(data, "MThd", 4) != 0) {
    return Result<ChipSong>::failure(QStringLiteral("not a MIDI file"));
  }
  const std::int64_t headerLength = midiBigEndian32(data + 4);
  const int format = midiBigEndian16(data + 8);
  const int trackCount = midiBigEndian16(data + 10);
  const int division = midiBigEndian16(data + 12);
  if ((division & 0x8000) != 0) {
    return Result<ChipSong>::failure(QStringLiteral("SMPTE timing is not supported"));
  }
  if (format != 0 && format != 1) {
    return Result<ChipSong>::failure(QStringLiteral("MIDI format %1 is not supported").arg(format));
  }
  // Ticks of no length would put every event at an infinite or undefined time.
  if (division == 0) return Result<ChipSong>::failure(QStringLiteral("not a MIDI file"));

  // A note event takes at least three bytes (a delta and two data bytes under running status).
  std::vector<MidiNoteEvent> events;
  events.reserve(static_cast<std::size_t>(size / 3));
  std::vector<MidiTempoChange> tempos;
  MidiTrackReader reader(bytes, events, tempos);
  std::int64_t offset = 8 + headerLength;
  for (int track = 0; track < trackCount; ++track) {
    if (size - offset < 8 || std::memcmp(data + offset, "MTrk", 4) != 0) break;
    const std::int64_t start = offset + 8;
    const std::int64_t end = start + midiBigEndian32(data + offset + 4);
    if (reader.readTrack(start, end) == MidiStep::cutShort) {
      return Result<ChipSong>::failure(QStringLiteral("MIDI file ends early"));
    }
    offset = end;
  }

  // A stable sort keeps events of one tick in file order, and tracks in their order.
  const auto byTick = [](const MidiNoteEvent& a, const MidiNoteEvent& b) { return a.tick < b.tick; };
  if (!std::is_sorted(events.begin(), events.end(), byTick)) {
    std::stable_sort(events.begin(), events.end(), byTick);
  }
  const MidiTempoMap tempo(std::move(tempos), division);
  ChipSong song;
  song.notes = pairMidiNotes(events, tempo);
  song.seconds = events.empty() ? 0.0 : tempo.seconds(events.back().tick);
  return Result<ChipSong>::success(std::move(song));
}

}  // namespace nolvex
