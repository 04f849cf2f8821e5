// Renders the emoji the bunny's lines can show, each named by its code point, from the colour
// emoji font of Debian's fonts-noto-color-emoji (SIL Open Font License), and writes them as
// WebP pictures through Qt's image-format plug-ins. Run once by hand; the pictures are
// committed as assets.
//
//   write_companion_emoji app/widgets/companion/resources/assets/companion/emoji
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSet>
#include <cstdio>

#include "models/companion/BunnyLineBook.h"

namespace {

constexpr int kEmojiSide = 72;
constexpr int kEmojiGlyphPixels = 60;
const char* const kEmojiFontFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_companion_emoji FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  const int fontId = QFontDatabase::addApplicationFont(QString::fromLatin1(kEmojiFontFile));
  if (fontId < 0) {
    std::fprintf(stderr, "cannot load %s (install fonts-noto-color-emoji)\n", kEmojiFontFile);
    return 1;
  }
  QFont font(QFontDatabase::applicationFontFamilies(fontId).value(0));
  font.setPixelSize(kEmojiGlyphPixels);

  const nolvex::BunnyLineBook& book = nolvex::bunnyLineBook();
  QStringList codes;
  for (const QStringList& set : book.emoji) codes += set;
  codes += book.celebrationEmoji;
  codes.removeDuplicates();
  for (const QString& code : codes) {
    bool ok = false;
    const char32_t point = code.toUInt(&ok, 16);
    if (!ok) {
      std::fprintf(stderr, "not a code point: %s\n", qPrintable(code));
      return 1;
    }
    QImage picture(kEmojiSide, kEmojiSide, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
      QPainter painter(&picture);
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.setFont(font);
      painter.drawText(picture.rect(), Qt::AlignCenter, QString::fromUcs4(&point, 1));
    }
    QImageWriter writer(folder.filePath(code + QStringLiteral(".webp")), "webp");
    writer.setQuality(100);
    if (!writer.write(picture)) {
      std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(code),
                   qPrintable(writer.errorString()));
      return 1;
    }
  }
  std::printf("%lld pictures\n", static_cast<long long>(codes.size()));
  return 0;
}
