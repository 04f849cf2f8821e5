#pragma once
// The hash under which a sealed task keeps its code: a salted, slow digest for new seals, and the
// short hash of earlier versions, still accepted when reading.

#include <QString>

namespace nolvex {

// The earlier stored form: h = 5381, then h = (h × 33 + c) mod 2^31 per UTF-16 unit; base 36.
QString hashSealCode(const QString& code);

// The stored form of a new seal, "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>", with a fresh
// random salt.
QString sealCodeDigest(const QString& code);

// Whether the code matches a stored form of either kind; false for an empty or unknown form.
bool sealCodeMatches(const QString& stored, const QString& code);

}  // namespace nolvex
