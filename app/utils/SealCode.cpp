/*
 * Turns a seal's code into text for storage and checks a code against such text. The digest form
 * carries its scheme, iteration count and salt, so a check can repeat the derivation from the
 * stored text alone. Text without a dollar sign is compared as the short hash instead.
 */
#include "utils/SealCode.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QStringList>

#include "core/Ids.h"

namespace nolvex {

namespace {

constexpr auto kDigestScheme = "pbkdf2-sha256";
constexpr int kIterations = 120000;
// A stored form asking for more work than this is not one this program wrote.
constexpr int kMostIterations = 2000000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

QByteArray derive(const QString& code, const QByteArray& salt, int iterations) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, code.toUtf8(), salt,
                                            iterations, kKeyBytes);
}

// Compares without stopping at the first difference, so timing tells nothing of the key.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (qsizetype i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

QString hashSealCode(const QString& code) {
  quint64 h = 5381;
  // The remainder keeps h below 2^31, so the product fits easily in 64 bits. For "a": 5381 × 33 +
  // 97 = 177670, stored as "3t3a".
  for (const QChar c : code) h = (h * 33 + c.unicode()) % (quint64{1} << 31);
  return QString::number(h, 36);
}

QString sealCodeDigest(const QString& code) {
  const QByteArray salt = secureRandomBytes(kSaltBytes);
  return QStringList{QString::fromLatin1(kDigestScheme), QString::number(kIterations),
                     QString::fromLatin1(salt.toHex()),
                     QString::fromLatin1(derive(code, salt, kIterations).toHex())}
      .join(QLatin1Char('$'));
}

bool sealCodeMatches(const QString& stored, const QString& code) {
  if (stored.isEmpty()) return false;
  const QStringList parts = stored.split(QLatin1Char('$'));
  // Base 36 has no dollar sign, so a single part can't be a digest.
  if (parts.size() == 1) return sameBytes(stored.toLatin1(), hashSealCode(code).toLatin1());
  if (parts.size() != 4 || parts[0] != QLatin1String(kDigestScheme)) return false;
  bool numeric = false;
  // The stored count is used, not kIterations, so changing that constant leaves existing seals
  // readable.
  const int iterations = parts[1].toInt(&numeric);
  if (!numeric || iterations < 1 || iterations > kMostIterations) return false;
  const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
  const QByteArray key = QByteArray::fromHex(parts[3].toLatin1());
  // The derived key has 32 bytes, so another length could not match.
  if (salt.isEmpty() || key.size() != kKeyBytes) return false;
  return sameBytes(derive(code, salt, iterations), key);
}

}  // namespace nolvex
