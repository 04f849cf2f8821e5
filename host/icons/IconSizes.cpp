// Build step: scales the app icon picture to the hicolor theme's sizes, as
// OUT/<n>x<n>/apps/nolvex.png for each size n given.

#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstdlib>

// Needs a picture, an output folder and at least one size. Sizes are handled in order and the
// first failure stops the run, leaving the icons already written in place.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s PICTURE OUT SIZE...\n", argv[0]);
    return EXIT_FAILURE;
  }
  const QImage picture(QString::fromLocal8Bit(argv[1]));
  if (picture.isNull()) {
    std::fprintf(stderr, "Nolvex: icon picture unreadable — %s\n", argv[1]);
    return EXIT_FAILURE;
  }
  const QString root = QString::fromLocal8Bit(argv[2]);
  for (int i = 3; i < argc; ++i) {
    bool ok = false;
    // Both "16px" and "0" are refused here.
    const int size = QString::fromLatin1(argv[i]).toInt(&ok);
    if (!ok || size <= 0) {
      std::fprintf(stderr, "Nolvex: icon size not a whole number — %s\n", argv[i]);
      return EXIT_FAILURE;
    }
    // One arg(size) fills both places of %2.
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
    const QString path = folder + QStringLiteral("/nolvex.png");
    // Each size is scaled from the full picture, so blur does not build up. Proportions are kept:
    // 200 × 100 at size 16 becomes 16 × 8.
    const QImage scaled = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!QDir().mkpath(folder) || !scaled.save(path, "PNG")) {
      std::fprintf(stderr, "Nolvex: icon not written — %s\n", qPrintable(path));
      return EXIT_FAILURE;
    }
  }
  return EXIT_SUCCESS;
}
