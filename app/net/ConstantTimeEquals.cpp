/*
 * Collects the differing bits of every character pair without stopping early, so a single mismatch
 * leaves difference nonzero.
 */
#include "net/ConstantTimeEquals.h"

namespace nolvex {

bool constantTimeEquals(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  char16_t difference = 0;
  for (qsizetype i = 0; i < a.size(); ++i) difference |= a.at(i).unicode() ^ b.at(i).unicode();
  return difference == 0;
}

}  // namespace nolvex
