#pragma once
// Renders the calm pad and the meditation bed as seamless loops, WAV bytes in memory.

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "utils/sound/CalmBeat.h"

namespace nolvex {

// The calm pad's mix before the output stage: every pulse at 0.26 of its gain, with what rings
// past the loop's end folded back onto its start. round(seconds × rate) samples; none for a
// length that is not a positive number.
std::vector<float> mixCalm(const CalmBeat& beat);
// The calm pad of a score as a WAV file.
QByteArray renderCalm(const CalmBeat& beat);

// The meditation bed's mix before the output stage: the seed's 80-beat heartbeat at 0.15 of its
// gain, folded like the calm pad, over breathing band noise that swells every 9.2 seconds and
// is quietest at the loop point.
std::vector<float> mixMeditation(std::int64_t seed);
// The meditation bed of a seed as a WAV file; the output stage runs over the loop twice and
// keeps the second pass, so the loop point has no filter transient.
QByteArray renderMeditation(std::int64_t seed);

}  // namespace nolvex
