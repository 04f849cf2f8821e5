// Draws the seven app icon pictures at 512 px from the one mark
// (assets/app_icons/source/mark.svg), each in its own colouring, as OUT/<id>.png.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

namespace {

// The id becomes the file name; the other four are pasted as they stand into the SVG text, so each
// must be a colour that SVG understands.
struct IconColouring {
  const char* id;
  const char* top;
  const char* bottom;
  const char* mark;
  const char* spark;
};

constexpr IconColouring kIconColourings[] = {
    {"default", "#C9B5FF", "#7C5CE8", "#FFFFFF", "#FFF3B0"},
    {"midnight", "#3A3F7A", "#0D0F24", "#D9D4FF", "#FFD86B"},
    {"pastel", "#FFD9EC", "#BFE3FF", "#6E5CB8", "#FFFFFF"},
    {"ocean", "#6FD3FF", "#145DB8", "#FFFFFF", "#C8F4FF"},
    {"rose", "#FFB3C4", "#D4336A", "#FFFFFF", "#FFE3EA"},
    {"mint", "#B8F5DA", "#23A57E", "#FFFFFF", "#F4FFF9"},
    {"sunset", "#FFC56E", "#EE4F73", "#FFFFFF", "#FFF1C2"},
};

constexpr int kIconArtSize = 512;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s MARK.svg OUT\n", argv[0]);
    return EXIT_FAILURE;
  }
  QGuiApplication app(argc, argv);
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "Nolvex: icon mark unreadable — %s\n", argv[1]);
    return EXIT_FAILURE;
  }
  const QByteArray mark = source.readAll();
  const QString out = QString::fromLocal8Bit(argv[2]);
  for (const IconColouring& colouring : kIconColourings) {
    // Each icon starts from a fresh copy, because the replacement uses up the placeholders.
    QByteArray svg = mark;
    // replace edits the copy in place and returns it, so the four calls chain on one buffer.
    svg.replace("@TOP@", colouring.top)
        .replace("@BOTTOM@", colouring.bottom)
        .replace("@MARK@", colouring.mark)
        .replace("@SPARK@", colouring.spark);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
      std::fprintf(stderr, "Nolvex: icon mark not valid — %s\n", colouring.id);
      return EXIT_FAILURE;
    }
    QImage picture(kIconArtSize, kIconArtSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and what the mark leaves uncovered has to be
    // transparent.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without a target rectangle the drawing is stretched to fill the whole 512 × 512 picture.
    renderer.render(&painter);
    // Finishes the painting before the picture is saved.
    painter.end();
    // The folder must exist already; a failed save ends the run and leaves the earlier pictures in
    // place.
    const QString path = QStringLiteral("%1/%2.png").arg(out, QString::fromLatin1(colouring.id));
    if (!picture.save(path, "PNG")) {
      std::fprintf(stderr, "Nolvex: icon not written — %s\n", qPrintable(path));
      return EXIT_FAILURE;
    }
  }
  return EXIT_SUCCESS;
}
