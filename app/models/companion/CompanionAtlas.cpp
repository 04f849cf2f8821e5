/*
 * Turns a JSON sprite atlas into typed regions and sequences, and answers which frame and region
 * belong to a moment of an animation. The helpers in the unnamed namespace each check one level of
 * the JSON and throw at the first bad value; parse catches that and returns the message as a
 * failed Result. A caller then takes a sequence by name, asks it for the frame at an elapsed time
 * and looks up that frame's region. The timing methods do not check the rate or the frame count
 * themselves: they rely on the positive rate and non-empty list that parsing enforces.
 */
#include "models/companion/CompanionAtlas.h"

#include <QByteArray>
#include <limits>

#include "core/Json.h"

namespace nolvex {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;

// Thrown inside the parse and turned into its failure.
struct AtlasParseError {
  QString what;
};

[[noreturn]] void failAtlas(const QString& what) {
  throw AtlasParseError{what};
}

// The result refers into parent, so parent must outlive it. The where text only names the place in
// the error message.
const Json& atlasObject(const Json& parent, const char* key, const QString& where) {
  const auto found = parent.find(key);
  if (found == parent.end() || !found->is_object()) {
    failAtlas(where + QStringLiteral(": \"%1\" must be an object").arg(key));
  }
  return *found;
}

int atlasInt(const Json& object, const char* key, const QString& where) {
  const auto found = object.find(key);
  if (found == object.end()) failAtlas(where + QStringLiteral(": \"%1\" is missing").arg(key));
  if (!found->is_number_integer()) {
    failAtlas(where + QStringLiteral(": \"%1\" must be an integer").arg(key));
  }
  // The JSON library keeps unsigned and signed integers apart. A value such as
  // 18446744073709551615 would become -1 if read as signed and pass the range check, so unsigned
  // values are compared in their own type first.
  if (found->is_number_unsigned()) {
    const auto value = found->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      failAtlas(where + QStringLiteral(": \"%1\" is out of range").arg(key));
    }
    return static_cast<int>(value);
  }
  const auto value = found->get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    failAtlas(where + QStringLiteral(": \"%1\" is out of range").arg(key));
  }
  return static_cast<int>(value);
}

AtlasRegion atlasRegion(const Json& object, const QString& where) {
  if (!object.is_object()) failAtlas(where + QStringLiteral(" must be an object"));
  return {atlasInt(object, "x", where),    atlasInt(object, "y", where),
          atlasInt(object, "w", where),    atlasInt(object, "h", where),
          atlasInt(object, "offX", where), atlasInt(object, "offY", where)};
}

CompanionFrame atlasFrame(const Json& object, const QString& where) {
  if (!object.is_object()) failAtlas(where + QStringLiteral(" must be an object"));
  // The value is dropped; the call is made for its check, so a frame without an integer "ground"
  // fails the parse.
  atlasInt(object, "ground", where);
  const auto body = object.find("body");
  // A missing and a null "body" both mean a frame that draws nothing.
  if (body == object.end() || body->is_null()) return {};
  if (!body->is_string()) failAtlas(where + QStringLiteral(": \"body\" must be text or null"));
  return {fromUtf8(body->get_ref<const std::string&>())};
}

CompanionSequence atlasSequence(const Json& object, const QString& where) {
  if (!object.is_object()) failAtlas(where + QStringLiteral(" must be an object"));
  CompanionSequence sequence;
  sequence.fps = atlasInt(object, "fps", where);
  if (sequence.fps <= 0) failAtlas(where + QStringLiteral(": \"fps\" must be above 0"));
  // "loop" is optional: when absent, the sequence keeps its default and loops.
  const auto loop = object.find("loop");
  if (loop != object.end()) {
    if (!loop->is_boolean()) failAtlas(where + QStringLiteral(": \"loop\" must be true or false"));
    sequence.loop = loop->get<bool>();
  }
  const auto frames = object.find("frames");
  if (frames == object.end() || !frames->is_array() || frames->empty()) {
    failAtlas(where + QStringLiteral(": \"frames\" must list at least one frame"));
  }
  // Frames are numbered from 0 in error messages, as in "sequence idle frame 0".
  int index = 0;
  for (const Json& frame : *frames) {
    sequence.frames.push_back(atlasFrame(frame, where + QStringLiteral(" frame %1").arg(index++)));
  }
  return sequence;
}

}  // namespace

const CompanionFrame& CompanionSequence::frameAt(std::chrono::microseconds elapsed) const {
  if (frames.size() == 1) return frames.front();
  // Multiplying before dividing keeps the part below a second: at 10 fps, 250,000 µs gives
  // 2,500,000 / 1,000,000 = frame 2.
  const std::int64_t index = elapsed.count() * fps / kMicrosPerSecond;
  // A negative elapsed time also shows the first frame, which keeps negative indexes away from the
  // casts below.
  if (index <= 0) return frames.front();
  const auto count = static_cast<std::int64_t>(frames.size());
  // With three frames and index 12, a loop shows frame 12 % 3 = 0, while a one-shot stays on its
  // last frame, 2.
  if (loop) return frames[static_cast<std::size_t>(index % count)];
  return frames[static_cast<std::size_t>(std::min(index, count - 1))];
}

std::chrono::microseconds CompanionSequence::duration() const {
  const auto count = static_cast<std::int64_t>(frames.size());
  // Adding half the divisor rounds to the nearest microsecond: two frames at 3 fps give 2,000,001
  // / 3 = 666,667, where plain division would give 666,666.
  return std::chrono::microseconds((count * kMicrosPerSecond + fps / 2) / fps);
}

bool CompanionSequence::isComplete(std::chrono::microseconds elapsed) const {
  return !loop && elapsed >= duration();
}

Result<CompanionAtlas> CompanionAtlas::parse(const QByteArray& json) {
  QString jsonError;
  const Json root = parseJson(std::string_view(json.constData(), json.size()), &jsonError);
  if (root.is_discarded()) {
    return Result<CompanionAtlas>::failure(jsonError.isEmpty() ? QStringLiteral("not JSON")
                                                               : jsonError);
  }
  try {
    if (!root.is_object()) failAtlas(QStringLiteral("the atlas must be an object"));
    CompanionAtlas atlas;
    atlas.frameSize = atlasInt(atlasObject(root, "meta", "atlas"), "frameSize", "meta");
    if (atlas.frameSize <= 0) failAtlas(QStringLiteral("meta: \"frameSize\" must be above 0"));
    for (const auto& [name, region] : atlasObject(root, "regions", "atlas").items()) {
      // Frame bodies are not checked against these names; a body with no matching region still
      // parses, and regionOf answers null for it.
      atlas.regions[fromUtf8(name)] = atlasRegion(region, "region " + fromUtf8(name));
    }
    for (const auto& [name, sequence] : atlasObject(root, "sequences", "atlas").items()) {
      atlas.sequences[fromUtf8(name)] = atlasSequence(sequence, "sequence " + fromUtf8(name));
    }
    // idle() reads the map with at(), which throws when the key is absent, so this check is what
    // lets callers use it on a parsed atlas.
    if (!atlas.sequence(QStringLiteral("idle"))) {
      failAtlas(QStringLiteral("the atlas has no \"idle\" sequence"));
    }
    return Result<CompanionAtlas>::success(std::move(atlas));
  } catch (const AtlasParseError& error) {
    return Result<CompanionAtlas>::failure(error.what);
  }
}

// The pointer refers into the map, so it lasts only as long as the atlas and that entry do.
const CompanionSequence* CompanionAtlas::sequence(const QString& name) const {
  const auto found = sequences.find(name);
  return found == sequences.end() ? nullptr : &found->second;
}

const CompanionSequence& CompanionAtlas::idle() const {
  return sequences.at(QStringLiteral("idle"));
}

const AtlasRegion* CompanionAtlas::regionOf(const CompanionFrame& frame) const {
  if (!frame.body) return nullptr;
  const auto found = regions.find(*frame.body);
  return found == regions.end() ? nullptr : &found->second;
}

}  // namespace nolvex
