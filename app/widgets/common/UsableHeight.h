#pragma once
// The height a view may fill: its window's height less what an on-screen keyboard covers.

class QWidget;

namespace nolvex {

// In logical pixels; never below zero.
double usableHeight(const QWidget& view);

}  // namespace nolvex
