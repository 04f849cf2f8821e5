#include "theme/ThemePackManifest.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QUrl>

#include "core/Json.h"

namespace nolvex::ThemePackManifest {
namespace {

// Guides are frame-sized; anything past this many pixels is not a guide.
constexpr qint64 kMaxGuidePixels = 4096LL * 4096LL;

struct FormatError {
  QString message;
};

QString quoted(const QString& text) {
  return QLatin1Char('"') + text + QLatin1Char('"');
}

[[noreturn]] void fail(const QString& message) {
  throw FormatError{message};
}

// Reads one JSON object's keys by the manifest's rules; null counts as absent.
class ObjectReader {
 public:
  explicit ObjectReader(const Json& object) : object_(object) {}

  const Json* get(const char* key) const {
    auto it = object_.find(key);
    if (it == object_.end() || it->is_null()) return nullptr;
    return &*it;
  }

  std::optional<QString> text(const char* key) const {
    const Json* value = get(key);
    if (!value) return std::nullopt;
    if (!value->is_string()) fail(quoted(QString::fromLatin1(key)) + " must be a string.");
    return fromUtf8(value->get_ref<const std::string&>());
  }

  std::optional<double> number(const char* key) const {
    const Json* value = get(key);
    if (!value) return std::nullopt;
    if (!value->is_number()) fail(quoted(QString::fromLatin1(key)) + " must be a number.");
    return value->get<double>();
  }

  std::optional<ObjectReader> object(const char* key) const {
    const Json* value = get(key);
    if (!value) return std::nullopt;
    if (!value->is_object()) fail(quoted(QString::fromLatin1(key)) + " must be a JSON object.");
    return ObjectReader(*value);
  }

  std::optional<bool> boolean(const char* key) const {
    const Json* value = get(key);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) fail(quoted(QString::fromLatin1(key)) + " must be true or false.");
    return value->get<bool>();
  }

 private:
  const Json& object_;
};

QRgb parseColor(const Json& value, const QString& path) {
  if (!value.is_string()) {
    fail(path + " must be a \"#RRGGBB\" or \"#AARRGGBB\" string.");
  }
  const QString written = fromUtf8(value.get_ref<const std::string&>());
  QString digits = written.trimmed();
  if (digits.startsWith(QLatin1Char('#'))) digits.remove(0, 1);
  if (digits.size() != 6 && digits.size() != 8) {
    fail(path + " " + quoted(written) + " must be \"#RRGGBB\" or \"#AARRGGBB\".");
  }
  bool ok = false;
  const uint parsed = digits.toUInt(&ok, 16);
  const bool allHex = std::all_of(digits.begin(), digits.end(), [](QChar c) {
    return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
  });
  if (!ok || !allHex) fail(path + " " + quoted(written) + " isn't valid hex.");
  return digits.size() == 6 ? (0xFF000000u | parsed) : parsed;
}

std::optional<QRgb> optionalColor(const ObjectReader& reader, const char* key,
                                  const QString& path) {
  const Json* value = reader.get(key);
  if (!value) return std::nullopt;
  return parseColor(*value, path);
}

std::optional<std::array<QRgb, 2>> gradientPair(const ObjectReader& reader, const QString& path) {
  const Json* value = reader.get("gradientColors");
  if (!value) return std::nullopt;
  if (!value->is_array() || value->size() != 2) {
    fail(path + " must be a list of exactly 2 colours.");
  }
  return std::array<QRgb, 2>{parseColor((*value)[0], path), parseColor((*value)[1], path)};
}

bool isPlainFolderName(const QString& id) {
  return !id.contains(QLatin1Char('/')) && !id.contains(QLatin1Char('\\')) &&
         id != QLatin1String(".") && id != QLatin1String("..");
}

class ManifestReader {
 public:
  explicit ManifestReader(const QString& base) : base_(base), remote_(isRemote(base)) {}

  ThemePack read(const ObjectReader& top) const {
    ThemePack pack;
    pack.id = requiredText(top, "id");
    if (!isPlainFolderName(pack.id)) {
      fail(
          QStringLiteral("\"id\" must be a plain folder name: no \"/\" or \"\\\", and not "
                         "\".\" or \"..\"."));
    }
    pack.name = requiredText(top, "name");
    pack.tagline = top.text("tagline").value_or(QString());
    if (auto backdrop = top.object("backdrop")) readBackdrop(*backdrop, pack.backdrop);
    if (auto wordmark = top.object("wordmark")) pack.wordmark = readWordmark(*wordmark);
    if (auto chrome = top.object("blockChrome")) checkBlockChrome(*chrome);
    pack.iconTint = optionalColor(top, "iconTint", QStringLiteral("iconTint"));
    if (auto edges = top.object("heroEdges")) {
      pack.heroEdgeTop.image = imageRef(*edges, "top", QStringLiteral("heroEdges.top"));
      pack.heroEdgeBottom.image = imageRef(*edges, "bottom", QStringLiteral("heroEdges.bottom"));
    }
    pack.topBarBackground.image = imageRef(top, "topBarBackground");
    pack.toolbarBackground.image = imageRef(top, "toolbarBackground");
    pack.timelineBackground.image = imageRef(top, "timelineBackground");
    if (auto depth = top.object("buttonDepth")) {
      pack.buttonDepth.highlightOpacity = depth->number("highlightOpacity").value_or(0.18);
      pack.buttonDepth.shadowOpacity = depth->number("shadowOpacity").value_or(0.35);
    }
    if (auto popup = top.object("popup")) pack.popup = readFill(*popup, "popup");
    if (auto button = top.object("buttonBackground")) {
      pack.buttonBackground = readFill(*button, "buttonBackground");
    }
    pack.blockTextureTint =
        optionalColor(top, "blockTextureTint", QStringLiteral("blockTextureTint"));
    pack.blockTextureAlpha = top.number("blockTextureAlpha").value_or(0.055);
    return pack;
  }

 private:
  static QString requiredText(const ObjectReader& top, const char* key) {
    const Json* value = top.get(key);
    if (!value || !value->is_string() || value->get_ref<const std::string&>().empty()) {
      fail("theme.json is missing a non-empty " + quoted(QString::fromLatin1(key)) + ".");
    }
    return fromUtf8(value->get_ref<const std::string&>());
  }

  void readBackdrop(const ObjectReader& reader, HeroBackdrop& backdrop) const {
    backdrop.image = imageRef(reader, "image", QStringLiteral("backdrop.image"));
    backdrop.imageDarken = reader.number("imageDarken").value_or(backdrop.imageDarken);
    if (auto pair = gradientPair(reader, QStringLiteral("backdrop.gradientColors"))) {
      backdrop.gradientColors = std::vector<QRgb>(pair->begin(), pair->end());
    }
  }

  static WordmarkStyle readWordmark(const ObjectReader& reader) {
    const Json* color = reader.get("color");
    reader.text("fontFamily");
    WordmarkStyle style;
    if (color) style.color = parseColor(*color, QStringLiteral("wordmark.color"));
    reader.boolean("italic");
    return style;
  }

  SurfaceFill readFill(const ObjectReader& reader, const QString& key) const {
    SurfaceFill fill;
    fill.image = imageRef(reader, "image", key + ".image");
    fill.imageDarken = reader.number("imageDarken").value_or(fill.imageDarken);
    fill.gradientColors = gradientPair(reader, key + ".gradientColors");
    return fill;
  }

  void checkBlockChrome(const ObjectReader& reader) const {
    const auto frame = reader.text("frame");
    const auto guide = reader.text("sliceGuide");
    if (guide && remote_) {
      fail(QStringLiteral("An online pack sets blockChrome.sliceInsets instead of a sliceGuide."));
    }
    if (!guide) {
      if (const Json* insets = reader.get("sliceInsets")) {
        const bool fourNumbers = insets->is_array() && insets->size() == 4 &&
                                 std::all_of(insets->begin(), insets->end(),
                                             [](const Json& v) { return v.is_number(); });
        if (!fourNumbers)
          fail(QStringLiteral("blockChrome.sliceInsets must be [left, top, right, bottom]."));
      }
    } else {
      const ThemeImageRef guideRef = localRef(*guide, QStringLiteral("blockChrome.sliceGuide"));
      auto insets = sliceInsetsFromGuide(*guideRef.file);
      if (!insets) fail(insets.error());
    }
    if (frame) resolveRef(*frame, QStringLiteral("blockChrome.frame"));
  }

  // The image reference under key, checked against the pack's base; the key is the path when
  // no other path is given.
  std::optional<ThemeImageRef> imageRef(const ObjectReader& reader, const char* key,
                                        const QString& path = {}) const {
    const auto ref = reader.text(key);
    if (!ref) return std::nullopt;
    return resolveRef(*ref, path.isEmpty() ? QString::fromLatin1(key) : path);
  }

  ThemeImageRef resolveRef(const QString& ref, const QString& path) const {
    return remote_ ? remoteRef(ref, path) : localRef(ref, path);
  }

  ThemeImageRef localRef(const QString& ref, const QString& path) const {
    const QString folder = QFileInfo(base_).canonicalFilePath();
    const QFileInfo target(QDir(base_).filePath(ref));
    const QString canonical = target.canonicalFilePath();
    const bool inside = !folder.isEmpty() && !canonical.isEmpty() && target.isFile() &&
                        canonical.startsWith(folder + QLatin1Char('/'));
    if (!inside) {
      fail(path + " points at " + quoted(ref) + ", which isn't in the pack folder.");
    }
    ThemeImageRef image;
    image.file = QDir::cleanPath(QDir(base_).absoluteFilePath(ref));
    return image;
  }

  ThemeImageRef remoteRef(const QString& ref, const QString& path) const {
    QString cleaned = ref;
    cleaned.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The decoded form is what a server sees, so it must pass the same tests.
    QString decoded = QUrl::fromPercentEncoding(cleaned.toUtf8());
    decoded.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const auto unusable = [](const QString& text) {
      return text.isEmpty() || text.contains(QLatin1String("..")) ||
             text.startsWith(QLatin1Char('/')) || text.contains(QLatin1Char(':'));
    };
    if (unusable(cleaned) || unusable(decoded)) {
      fail(path + " points at " + quoted(ref) + ", which an online pack cannot use.");
    }
    ThemeImageRef image;
    image.url = (base_.endsWith(QLatin1Char('/')) ? base_ : base_ + QLatin1Char('/')) + cleaned;
    return image;
  }

  QString base_;
  bool remote_;
};

}  // namespace

bool isRemote(const QString& base) {
  return base.startsWith(QLatin1String("https://")) || base.startsWith(QLatin1String("http://"));
}

Result<ThemePack> parse(const QString& text, const QString& base) {
  QString jsonError;
  const Json document = parseJson(text, &jsonError);
  if (document.is_discarded()) {
    return Result<ThemePack>::failure("theme.json is not valid JSON: " + jsonError);
  }
  if (!document.is_object()) {
    return Result<ThemePack>::failure(QStringLiteral("theme.json must be a JSON object."));
  }
  try {
    return Result<ThemePack>::success(ManifestReader(base).read(ObjectReader(document)));
  } catch (const FormatError& error) {
    return Result<ThemePack>::failure(error.message);
  }
}

Result<QMarginsF> sliceInsetsFromGuide(const QString& file) {
  QFile guide(file);
  if (!guide.open(QIODevice::ReadOnly)) return Result<QMarginsF>::failure(guide.errorString());
  QByteArray bytes = guide.readAll();
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer);
  const QSize declared = reader.size();
  QImage image;
  if (!declared.isValid() || qint64(declared.width()) * declared.height() <= kMaxGuidePixels) {
    image = reader.read();
  }
  if (image.isNull()) {
    return Result<QMarginsF>::failure("Could not read " + quoted(file) + " as an image.");
  }
  image = image.convertToFormat(QImage::Format_ARGB32);
  const int w = image.width();
  const int h = image.height();
  int minX = w, maxX = -1, minY = h, maxY = -1;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb pixel = row[x];
      if (qAlpha(pixel) != 0 && qRed(pixel) == 0 && qGreen(pixel) == 255 && qBlue(pixel) == 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
  }
  if (maxX == -1) {
    return Result<QMarginsF>::failure(quoted(file) +
                                      " has no marker-coloured pixels (looking for rgb(0,255,0)) — "
                                      "nothing is marked as stretchy.");
  }
  return Result<QMarginsF>::success(QMarginsF(minX, minY, w - maxX - 1, h - maxY - 1));
}

}  // namespace nolvex::ThemePackManifest
