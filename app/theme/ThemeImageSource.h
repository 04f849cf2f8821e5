#pragma once
// Turns a pack's image reference into a decoded picture: an asset, a file or an online address.

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/HttpClient.h"
#include "theme/ThemePack.h"

namespace nolvex {

struct ThemeImageSource {
  enum class Kind { asset, file, url };
  Kind kind;
  QString location;  // resource path, file path or address
};

// The source of the first place set (asset, file, address); throws std::logic_error for a
// reference with none set.
ThemeImageSource toProvider(const ThemeImageRef& ref);

// Decodes picture bytes, scaled to decodeWidth when given; a null image when the bytes are not a
// picture or would decode past the size limit.
QImage decodeThemeImage(const QByteArray& bytes, std::optional<int> decodeWidth);

// Loads the picture and calls done once on the main thread (a null image when it cannot be had).
// Online pictures are fetched over https only, with a time-out and a size cap.
void loadThemeImage(const ThemeImageSource& source, std::optional<int> decodeWidth,
                    const std::shared_ptr<HttpClient>& client, std::function<void(QImage)> done);

}  // namespace nolvex
