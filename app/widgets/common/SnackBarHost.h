#pragma once
// The window's one snack bar, over the whole window and reachable from any view in it.

#include <QString>

class QWidget;

namespace nolvex {

class Container;
class SnackBar;

// How long a message stays when nothing else is said.
inline constexpr int kSnackBarDefaultMs = 4000;

// The snack bar of from's window, made there on first use.
SnackBar& windowSnackBar(Container& container, QWidget* from);

// One short sentence at the bottom of from's window for that long; it replaces the one shown.
void showSnackBar(Container& container, QWidget* from, const QString& message,
                  int milliseconds = kSnackBarDefaultMs);

}  // namespace nolvex
