#pragma once
// The arithmetic of the canvas's audio and video cards, without a screen: the waveform's seeded
// bars and their heights, progress, the loop range, the seek bar's parts and the time label.

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

namespace nolvex {

namespace CanvasMediaMath {

inline constexpr int kWaveformBars = 28;
// Each bar's slot is this many bar widths: the bar and a gap of 0.6 of it.
inline constexpr double kWaveformSlot = 1.6;

// 32-bit FNV-1a of the id's UTF-8 bytes: the same on every machine and build.
quint32 waveformSeed(const QString& id);
// The 28 heights as fractions of the full height, each 0.25 + 0.75 × u with u uniform in [0, 1)
// from a SplitMix64 generator seeded with seed (the top 53 bits × 2⁻⁵³).
QList<double> waveformHeights(quint32 seed);

struct WaveformBar {
  QRectF rect;
  bool played = false;
};
// The bars in an area of width × height: w = W ÷ 44.8, bar i at x = i × 1.6 × w, heights
// r × H swelling between 75 % and 100 % with phase while playing, clamped to 3 … H, centred.
// Nothing for an empty area.
QList<WaveformBar> waveformBars(const QList<double>& heights, double width, double height,
                                double progress, bool playing, double phase);

// position ÷ length clamped to 0 … 1, or 0 while the length is under 1 ms.
double progress(qint64 positionMs, qint64 lengthMs);

// A loop needs both ends and an end after its start; anything else is no loop.
bool hasLoop(std::optional<qint64> startMs, std::optional<qint64> endMs);

// Under an hour "mm:ss", from an hour on "h:mm:ss"; whole seconds, rounded down.
QString formatTime(qint64 ms);
// "position / length".
QString timeLabel(qint64 positionMs, qint64 lengthMs);

// The seek track of width W: the loop band (x, width) when there is a loop and a length, and the
// knob's left edge for a knob of knobSize kept inside the track.
std::optional<std::pair<double, double>> loopBand(double width, qint64 lengthMs,
                                                  std::optional<qint64> startMs,
                                                  std::optional<qint64> endMs);
double knobLeft(double width, double progress, double knobSize);

}  // namespace CanvasMediaMath

}  // namespace nolvex
