// Renders every card background (the twelve luxe designs and the other kinds) into a folder of
// PNGs, plus one contact sheet of them all, to look at.
//
//   share_cards_harness OUT_FOLDER [RATIO] [PHOTO]
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <vector>

#include "widgets/share/CardBackdrop.h"
#include "widgets/share/LuxeDesigns.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: share_cards_harness OUT_FOLDER [RATIO] [PHOTO]\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  const double ratio = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
  const QString photo = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
  std::vector<std::pair<QString, nolvex::CardBackground>> backgrounds;
  for (int design = 0; design < nolvex::kLuxeDesignCount; ++design) {
    backgrounds.emplace_back(nolvex::luxeComboAt(design).id,
                             nolvex::CardLuxeBackground{design, 0x5eed});
  }
  backgrounds.emplace_back("gradient", nolvex::CardGradientBackground{});
  backgrounds.emplace_back("pattern", nolvex::CardPatternBackground{1234});
  backgrounds.emplace_back("glass", nolvex::CardGlassBackground{1234});
  backgrounds.emplace_back("japan", nolvex::CardJapanBackground{});
  backgrounds.emplace_back("transparent", nolvex::CardTransparentBackground{});
  if (!photo.isEmpty()) {
    backgrounds.emplace_back("photo", nolvex::CardPhotoBackground{photo, false});
    backgrounds.emplace_back("scene_still", nolvex::CardPhotoBackground{photo, true});
  }
  const QSize card(static_cast<int>(360 * ratio), static_cast<int>(640 * ratio));
  constexpr int kSheetColumns = 6;
  const int rows = (static_cast<int>(backgrounds.size()) + kSheetColumns - 1) / kSheetColumns;
  QImage sheet(kSheetColumns * 180, rows * 320, QImage::Format_ARGB32_Premultiplied);
  QPainter sheetPainter(&sheet);
  nolvex::paintTransparencyCheckerboard(sheetPainter, sheet.size());
  int place = 0;
  for (const auto& [name, background] : backgrounds) {
    QImage image(card, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.scale(ratio, ratio);
      nolvex::paintCardBackdrop(painter, QSizeF(360, 640), background, QColor(0xE7, 0x6F, 0x51),
                                QColor(0x2A, 0x9D, 0x8F));
    }
    image.save(out.filePath(name + QStringLiteral(".png")));
    sheetPainter.drawImage(QRectF((place % kSheetColumns) * 180, (place / kSheetColumns) * 320,
                                  180, 320),
                           image);
    ++place;
  }
  sheetPainter.end();
  sheet.save(out.filePath(QStringLiteral("sheet.png")));
  return 0;
}
