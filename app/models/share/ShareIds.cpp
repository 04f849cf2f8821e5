/*
 * Draws random bytes until an id is full and checks whether a text has the form of such an id;
 * both work from the same alphabet and length.
 */
#include "models/share/ShareIds.h"

#include <QRandomGenerator>
#include <cstring>

namespace nolvex {

QString ShareIds::mint() {
  return mintFrom([] { return static_cast<int>(QRandomGenerator::system()->generate() & 0xFF); });
}

QString ShareIds::mintFrom(const std::function<int()>& nextByte) {
  QString id;
  id.reserve(kLength);
  while (id.size() < kLength) {
    const int byte = nextByte();
    // 248 is 8 times 31, so each character has exactly 8 bytes that lead to it.
    if (byte < 0 || byte >= kFirstRejectedByte) continue;
    id.append(QLatin1Char(kAlphabet[byte % kAlphabetSize]));
  }
  return id;
}

bool ShareIds::looksReal(const QString& text) {
  if (text.size() != kLength) return false;
  for (const QChar c : text) {
    // strchr also finds the closing zero of the alphabet, so a zero unit must be ruled out first.
    if (c.unicode() > 0x7F || c.unicode() == 0 || !std::strchr(kAlphabet, c.toLatin1())) {
      return false;
    }
  }
  return true;
}

}  // namespace nolvex
