#pragma once
// The toolkit colour scheme derived from a colour set: which colour sits on which.

#include <QRgb>

#include "theme/TarpinColors.h"

namespace nolvex {

struct TarpinScheme {
  Brightness brightness;
  QRgb primary, onPrimary, primaryContainer;
  QRgb secondary, onSecondary, secondaryContainer;
  QRgb error, onError, errorContainer;
  QRgb onContainer;  // on the primary, secondary, tertiary and error containers
  QRgb surface, surfaceDim, surfaceBright;
  QRgb onSurface, onSurfaceVariant, inverseSurface, onInverseSurface;
  QRgb outline;
  QRgb shadow;

  static TarpinScheme of(const TarpinColors& colors);

  // The darker of background and text (text on a tie), and the other one.
  static QRgb ink(const TarpinColors& colors);
  static QRgb paper(const TarpinColors& colors);
  // The readable colour to put on x: ink or paper when one reaches 3:1, else black or white.
  static QRgb onColor(const TarpinColors& colors, QRgb x);
};

// One of the eight fixed colours of the mini-games, by any integer.
QRgb gameColorFor(int n);

}  // namespace nolvex
