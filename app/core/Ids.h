#pragma once
// New ids (UUID version 4) and secrets from the operating system's secure random source.

#include <QByteArray>
#include <QString>

namespace nolvex {

// A fresh lower-case UUID version 4 without braces, e.g. "0f8c…-4…".
QString newId();

QByteArray secureRandomBytes(int count);

// count random bytes written as 2 × count lower-case hex digits.
QString secureHexToken(int count);

}  // namespace nolvex
