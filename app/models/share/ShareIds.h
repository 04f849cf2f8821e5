#pragma once
// The short public ids of share links: minted from the secure random source, and recognised.

#include <QString>
#include <functional>

namespace nolvex {

struct ShareIds {
  static constexpr int kLength = 12;
  // Lower-case letters without "i", "l" and "o", and the digits 2 to 9: 31 characters.
  static constexpr const char* kAlphabet = "abcdefghjkmnpqrstuvwxyz23456789";
  static constexpr int kAlphabetSize = 31;
  // Bytes from here up are drawn again, so that every character is equally likely.
  static constexpr int kFirstRejectedByte = 248;

  // A new id from QRandomGenerator::system().
  static QString mint();
  // The same from a source of random bytes (0 to 255), for tests of the drawing rule.
  static QString mintFrom(const std::function<int()>& nextByte);
  // Exactly 12 UTF-16 units, each in the alphabet.
  static bool looksReal(const QString& text);
};

}  // namespace nolvex
