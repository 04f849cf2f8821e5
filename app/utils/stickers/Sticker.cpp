/*
 * Tests a sticker against a search query by substring, stopping at the first hit, and builds the
 * path of an emoji's picture from its code.
 */
#include "utils/stickers/Sticker.h"

namespace nolvex {

bool Sticker::matches(const QString& query) const {
  const QString wanted = query.trimmed().toLower();
  if (wanted.isEmpty()) return true;
  if (name.toLower().contains(wanted)) return true;
  for (const QString& keyword : keywords) {
    if (keyword.contains(wanted)) return true;
  }
  return false;
}

QString stickerPicturePath(const QString& code) {
  return QStringLiteral("/s/e/notoemoji/latest/") + code + QStringLiteral("/512.webp");
}

}  // namespace nolvex
