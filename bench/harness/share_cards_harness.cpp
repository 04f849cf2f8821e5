// Renders every card background (the twelve luxe designs and the other kinds) into a folder of
// PNGs, plus one contact sheet of them all, to look at; then the task share card and the recap
// card's two layouts over a few of them, and a contact sheet of those.
//
//   share_cards_harness OUT_FOLDER [RATIO] [PHOTO]
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <vector>

#include <chrono>

#include "data/tables/TaskBlocks.h"
#include "models/recap/Recap.h"
#include "models/share/TaskFlexFigures.h"
#include "widgets/share/CardBackdrop.h"
#include "widgets/share/CardExport.h"
#include "widgets/share/RecapCard.h"
#include "widgets/share/LuxeDesigns.h"

namespace {

// Draws each card in a 360 by 640 logical space scaled by the ratio, saves it as its own PNG, and
// shrinks the same image into a 180 by 320 cell of a contact sheet. It runs in two passes: bare
// backdrops first, then three card faces over a shorter list of backgrounds, fed by fixed sample
// figures. Both passes share the folder, the ratio and the optional photo, whose path adds entries
// to each list.
nolvex::Recap harnessRecap() {
  nolvex::Recap recap;
  recap.period = nolvex::RecapPeriod::week;
  recap.from = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
  recap.to = QDateTime(QDate(2026, 3, 8), QTime(0, 0));
  recap.inRange = 14;
  recap.finished = 11;
  recap.allFinished = 1284;
  recap.focused = std::chrono::hours(412);
  recap.ratio = 0.83;
  recap.days = 96;
  recap.bestStreak = 9;
  recap.topRepeat = nolvex::RecapRepeat{QStringLiteral("Morning run"), std::chrono::hours(5)};
  for (int day = 0; day < 7; ++day) {
    // Day 3 keeps a default cell while the others climb evenly from 0 on the first day to 1 on the
    // last, so the sample shows a gap as well as a range of levels.
    recap.cells.push_back(day == 3 ? nolvex::RecapCell{} : nolvex::RecapCell{day / 6.0});
  }
  return recap;
}

nolvex::TaskFlexFigures harnessFlexFigures() {
  nolvex::TaskFlexFigures figures;
  figures.date = QStringLiteral("Mar 5");
  figures.icon = QStringLiteral("📚");
  figures.title = QStringLiteral("Finish the quarterly planning report for the team");
  figures.hero = {nolvex::TaskFlexHeroKind::duration, "2", "hours", "spent on this", 0};
  figures.stats = {{"4/5", "rating"}, {"High priority", ""}};
  return figures;
}

// Makes a grid with one row per background and one column per face. The recap and the figures are
// built once, so cards in a column differ only by their background.
void paintCardFaces(const QDir& out, double ratio, const QString& photo) {
  std::vector<std::pair<QString, nolvex::CardBackground>> backgrounds = {
      {"luxe", nolvex::CardLuxeBackground{0, 0}},
      {"glass", nolvex::CardGlassBackground{1234}},
      {"transparent", nolvex::CardTransparentBackground{}},
  };
  if (!photo.isEmpty()) backgrounds.emplace_back("photo", nolvex::CardPhotoBackground{photo, false});
  const nolvex::Recap recap = harnessRecap();
  const nolvex::TaskFlexFigures figures = harnessFlexFigures();
  // Three faces across and one background per row: with a photo there are four rows, giving 540 by
  // 1280 pixels. A fourth face would need a wider sheet.
  QImage sheet(3 * 180, static_cast<int>(backgrounds.size()) * 320,
               QImage::Format_ARGB32_Premultiplied);
  QPainter sheetPainter(&sheet);
  nolvex::paintTransparencyCheckerboard(sheetPainter, sheet.size());
  int row = 0;
  for (const auto& [name, background] : backgrounds) {
    const nolvex::CardLook look{background, QColor(0xE7, 0x6F, 0x51), QColor(0x2A, 0x9D, 0x8F),
                                nolvex::CardMarkScope{}, nullptr};
    // The painters capture by reference, including this iteration's look, so the list is rebuilt
    // for each background and must not outlive the loop body.
    const std::vector<std::pair<QString, std::function<void(QPainter&)>>> faces = {
        {"flex", [&](QPainter& p) { nolvex::paintTaskFlexCard(p, figures, look); }},
        {"recap_poster",
         [&](QPainter& p) { nolvex::paintRecapCard(p, recap, look, nolvex::RecapTemplate::poster); }},
        {"recap_stack",
         [&](QPainter& p) { nolvex::paintRecapCard(p, recap, look, nolvex::RecapTemplate::stack); }},
    };
    int column = 0;
    for (const auto& [face, paint] : faces) {
      QImage image(QSize(static_cast<int>(360 * ratio), static_cast<int>(640 * ratio)),
                   QImage::Format_ARGB32_Premultiplied);
      // A new QImage holds uninitialised pixels, so it is cleared; otherwise the transparent card
      // would show leftover memory.
      image.fill(Qt::transparent);
      {
        // The inner block ends the painter before the image is saved and drawn onto the sheet.
        QPainter painter(&image);
        painter.scale(ratio, ratio);
        paint(painter);
      }
      // The face comes first in the name, as in flex_glass.png, so these files don't overwrite the
      // plain backdrops, such as glass.png, in the same folder.
      image.save(out.filePath(face + QLatin1Char('_') + name + QStringLiteral(".png")));
      // The target rectangle is fixed, so the sheet keeps its size whatever the ratio: at ratio 2
      // a 720 by 1280 card is reduced to a quarter of its width.
      sheetPainter.drawImage(QRectF(column * 180, row * 320, 180, 320), image);
      ++column;
    }
    ++row;
  }
  // The painter must let go of the sheet before it is saved.
  sheetPainter.end();
  sheet.save(out.filePath(QStringLiteral("cards.png")));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: share_cards_harness OUT_FOLDER [RATIO] [PHOTO]\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // Creates missing parent folders as well, and an existing folder is fine.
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
  // The same photo goes in twice, with the flag off and on, under two names so that each gets its
  // own PNG.
  if (!photo.isEmpty()) {
    backgrounds.emplace_back("photo", nolvex::CardPhotoBackground{photo, false});
    backgrounds.emplace_back("scene_still", nolvex::CardPhotoBackground{photo, true});
  }
  const QSize card(static_cast<int>(360 * ratio), static_cast<int>(640 * ratio));
  constexpr int kSheetColumns = 6;
  // Rounds up to whole rows: 17 backgrounds give 22 / 6 = 3 rows, and the two photo entries make
  // it 19, so 24 / 6 = 4.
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
    // Fills from left to right, then down: place 7 is column 1, row 1, so its corner is at 180,
    // 320.
    sheetPainter.drawImage(QRectF((place % kSheetColumns) * 180, (place / kSheetColumns) * 320,
                                  180, 320),
                           image);
    ++place;
  }
  sheetPainter.end();
  sheet.save(out.filePath(QStringLiteral("sheet.png")));
  paintCardFaces(out, ratio, photo);
  return 0;
}
