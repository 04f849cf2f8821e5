#pragma once
// One built-in animated emoji sticker: its id, name, picture address and search keywords.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace nolvex {

struct Sticker {
  QString id;  // "noto-" followed by the emoji's code
  QString name;
  QUrl url;  // the animated picture on the sticker image host
  QStringList keywords;  // lower case

  // The query trimmed and lower-cased: empty matches; otherwise the lower-cased name or a
  // keyword (as stored) must contain it.
  bool matches(const QString& query) const;
};

// The path of an emoji's animated picture on the image host, from its code (code points in
// lower-case hexadecimal joined by "_").
QString stickerPicturePath(const QString& code);

}  // namespace nolvex
