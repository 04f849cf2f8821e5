#pragma once
// The bunny's sprite atlas: the regions of the sheet and the named animation sequences that
// show them, with the timing of a sequence.

#include <QString>
#include <chrono>
#include <map>
#include <optional>
#include <vector>

#include "core/Result.h"

namespace nolvex {

// A rectangle of the sheet and where its top-left corner goes inside the frame square.
struct AtlasRegion {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  int offX = 0;
  int offY = 0;

  bool operator==(const AtlasRegion&) const = default;
};

struct CompanionFrame {
  std::optional<QString> body;  // the region drawn; none or an unknown name draws nothing

  bool operator==(const CompanionFrame&) const = default;
};

struct CompanionSequence {
  int fps = 1;  // always above 0 in a parsed atlas
  bool loop = true;
  std::vector<CompanionFrame> frames;  // never empty in a parsed atlas

  // The frame shown after `elapsed` from the sequence's start.
  const CompanionFrame& frameAt(std::chrono::microseconds elapsed) const;
  // One pass: frames × 1,000,000 / fps microseconds, to the nearest microsecond.
  std::chrono::microseconds duration() const;
  // Whether a one-shot pass is over; a looping sequence never is.
  bool isComplete(std::chrono::microseconds elapsed) const;

  bool operator==(const CompanionSequence&) const = default;
};

struct CompanionAtlas {
  int frameSize = 0;  // side of the frame square in sheet pixels
  std::map<QString, AtlasRegion> regions;
  std::map<QString, CompanionSequence> sequences;

  // The atlas of a UTF-8 JSON text. Every listed integer must be present and a JSON integer,
  // "idle" must exist, and every sequence needs a positive rate and at least one frame;
  // anything else fails the whole text.
  static Result<CompanionAtlas> parse(const QByteArray& json);

  const CompanionSequence* sequence(const QString& name) const;
  const CompanionSequence& idle() const;
  // The region a frame draws, or none.
  const AtlasRegion* regionOf(const CompanionFrame& frame) const;
};

}  // namespace nolvex
