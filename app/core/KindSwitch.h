#pragma once
// Included by a file that switches over a growing kind (page blocks, dashboard tiles): there a
// switch names every kind and has no default, so a kind the switch forgets does not build.

#pragma GCC diagnostic error "-Wswitch"
