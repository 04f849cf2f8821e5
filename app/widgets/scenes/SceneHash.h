#pragma once
// The hash behind every random-looking value of the painted scenes: the same integers give the
// same value on every run and every machine.

namespace nolvex::scene {

// The fractional part of sin(127.1 a + 311.7 b) × 43758.5453123 in double precision; in [0, 1).
double hash(int a, int b);

// x − floor(x): the fractional part, in [0, 1) also for negative x.
double fractionOf(double x);

// x modulo m for a positive m, in [0, m) also for negative x.
double wrapInto(double x, double m);

}  // namespace nolvex::scene
