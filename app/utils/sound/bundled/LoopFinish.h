#pragma once
// Turns the mixes of bundled sounds into WAV files at their shared levels.

#include <QByteArray>
#include <cstddef>
#include <span>
#include <vector>

namespace nolvex {

// Every bundled recording's root-mean-square level (about −20 dBFS), so switching between
// them never jumps.
inline constexpr double kRecordingRms = 0.1;
// The loudest sample of an interface sound: below −4 dBFS, under the −3 dBFS ceiling.
inline constexpr double kEffectPeak = 0.6;

// Where a closed loop should begin: among points 10 ms apart, one where the 100 ms before and
// after carry the most similar energy and the step between neighbours is an ordinary one, so
// the file's last and first samples meet like any two inside it.
std::size_t quietSeam(std::span<const float> loop);

// The loop turned to begin at its quiet seam, brought to the recording level and written
// through the output stage, which runs over the loop once before it writes, so its filter
// carries the end into the start.
QByteArray finishRecording(std::vector<float> loop);

// A one-shot sound: faded in and out over 2 ms, its peak brought to `kEffectPeak`, written
// through the output stage from rest.
QByteArray finishEffect(std::vector<float> mix);

}  // namespace nolvex
