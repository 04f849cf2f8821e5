/*
 * Lays out two grids on one image, both six cells wide: texture samples in rows of 70 pixels, then
 * pack cards in rows of 130 pixels. The two drawing helpers share a single painter, so each sets
 * the pen, brush and font it needs instead of relying on what the other left. The drawing code is
 * the widgets' own static paint functions, called without creating any widget.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "theme/BlockTexturePainter.h"
#include "theme/BuiltInThemePacks.h"
#include "theme/BundledFonts.h"
#include "theme/ColorMath.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/theme/ThemedButtonChrome.h"
#include "widgets/theme/ThemedPopupSurface.h"

namespace nolvex {
namespace {

// Cell width in both grids; the row heights differ and are written out where they are used.
constexpr int kCell = 150;

void drawTextures(QPainter& p) {
  int i = 0;
  for (BlockTextureKind kind : allBlockTextureKinds()) {
    // Index 7 falls in column 1, row 1, so its block starts at x = 158, y = 78 and is 134 by 54.
    const QRectF block((i % 6) * kCell + 8, (i / 6) * 70 + 8, kCell - 16, 54);
    p.fillRect(block, QColor(0x2A, 0x3B, 0x55));
    // The clip is set in sheet coordinates before the origin moves to the block. Without the
    // restore, both would carry over to the label and the next block.
    p.save();
    p.setClipRect(block);
    p.translate(block.topLeft());
    BlockTexturePainter(kind, 0xFFFFFFFF, 0.18).paint(p, block.size());
    p.restore();
    p.setPen(Qt::white);
    p.drawText(block.adjusted(4, 0, 0, -2), Qt::AlignLeft | Qt::AlignBottom,
               blockTextureKindName(kind));
    ++i;
  }
}

void drawPack(QPainter& p, const ThemePack& pack, QRectF cell) {
  const TarpinColors& c = pack.colorsOrDefault();
  p.fillRect(cell, QColor::fromRgba(c.background));
  // The larger bottom margin leaves room for the button, which starts 4 pixels below the panel.
  const QRectF panel = cell.adjusted(8, 8, -8, -34);
  ThemedPopupSurface::paintSurface(p, panel, 10, pack.popup, c, QImage(), 0.2);
  QFont font = p.font();
  font.setPixelSize(12);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor::fromRgba(c.text));
  p.drawText(panel.adjusted(8, 6, 0, 0), Qt::AlignLeft | Qt::AlignTop, pack.name);
  font.setBold(false);
  p.setFont(font);
  p.setPen(QColor::fromRgba(c.textSecondary));
  p.drawText(panel.adjusted(8, 24, 0, 0), Qt::AlignLeft | Qt::AlignTop, "Secondary text");
  p.setPen(QColor::fromRgba(c.textMuted));
  p.drawText(panel.adjusted(8, 40, 0, 0), Qt::AlignLeft | Qt::AlignTop, "Muted hint");
  const QRectF button(cell.left() + 8, cell.bottom() - 30, 26, 26);
  ThemedButtonChrome::paintChrome(p, button, pack, withAlphaF(0xFF000000, 0.22).rgba(), 8,
                                  QImage());
  ThemedIcon::paintGlyph(p, button, "palette", 16,
                         QColor::fromRgba(ThemedIcon::tintFor(pack, c.textSecondary)));
  for (int k = 0; k < 4; ++k) {
    const QRgb swatch = std::array<QRgb, 4>{c.accent, c.accent2, c.success, c.danger}[k];
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(swatch));
    // Centres lie 50, 68, 86 and 104 pixels from the left edge, level with the middle of the
    // button.
    p.drawEllipse(QPointF(cell.left() + 50 + k * 18, cell.bottom() - 17), 6, 6);
  }
}

// Renders every texture kind and every built-in pack's surfaces into one picture for a person to
// look at; the test checks only that the sheet was written.
TEST(ThemeSheetTest, WritesTheTextureAndPackSheet) {
  registerBundledFonts();
  const auto& packs = builtInThemePacks();
  // Rounds up to whole rows: 6 packs need 1 row, 7 need 2.
  const int rows = static_cast<int>((packs.size() + 5) / 6);
  // The fixed 3 rows of 70 hold 18 textures. The offset 3 * 70 + 16 appears again where the cards
  // are placed, so the two must change together.
  QImage sheet(6 * kCell, 3 * 70 + 16 + rows * 130, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(0xFF101014);
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);
  drawTextures(p);
  for (std::size_t i = 0; i < packs.size(); ++i) {
    drawPack(p, packs[i], QRectF((i % 6) * kCell, 3 * 70 + 16 + (i / 6) * 130, kCell, 130));
  }
  // Painting has to be finished before the image is saved.
  p.end();
  const QString path = QDir::current().filePath("theme_sheet.png");
  ASSERT_TRUE(sheet.save(path, "PNG"));
  EXPECT_TRUE(QFileInfo::exists(path));
}

}  // namespace
}  // namespace nolvex
