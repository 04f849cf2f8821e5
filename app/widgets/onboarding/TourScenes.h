#pragma once
// The ten tour scenes: each a pure function of the painter's loop position and canvas size.

namespace nolvex {

class DemoPainter;

// Draws the scene of the painter's demo; it keeps nothing between frames.
void paintTourScene(DemoPainter& painter);

}  // namespace nolvex
