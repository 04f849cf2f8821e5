/*
 * Paints strings between in-memory cards into a transparent 500 by 200 image and judges them by
 * pixel colour, opacity and the number of painted pixels. The painter holds pointers to the
 * fixture's connections and cards, so a test changes those containers in place and calls render()
 * again. Label boxes are checked through connectionLabelBox without painting, and ropes off the
 * device through a recorded QPicture.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include "widgets/board/ConnectionPainter.h"

namespace nolvex {
namespace {

BoardItem connectionCard(const QString& id, double x, double y, double w = 100, double h = 100) {
  BoardItem item;
  item.id = id;
  item.kind = QStringLiteral("note");
  item.x = x;
  item.y = y;
  item.width = w;
  item.height = h;
  return item;
}

BoardConnection joining(const QString& id, const QString& from, const QString& to,
                        const QString& style = QStringLiteral("straight")) {
  BoardConnection connection;
  connection.id = id;
  connection.fromItemId = from;
  connection.toItemId = to;
  connection.style = style;
  return connection;
}

class ConnectionPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cards are 100 by 100, with centres at (50, 50) and (350, 50), so a straight string
    // between them runs along y = 50 and passes (200, 50).
    items.insert(QStringLiteral("a"), connectionCard(QStringLiteral("a"), 0, 0));
    items.insert(QStringLiteral("b"), connectionCard(QStringLiteral("b"), 300, 0));
    painter.connections = &connections;
    painter.itemsById = &items;
    painter.cordColour = QColor(80, 80, 80, 140);
    painter.accentColour = QColor(20, 90, 240);
    painter.labelInk = Qt::black;
    painter.labelFill = Qt::white;
  }
  QImage render() const {
    QImage image(500, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    painter.paint(p);
    return image;
  }
  // Any opacity above zero counts, so faint edge pixels are included; the tests therefore compare
  // against loose limits.
  static int paintedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
  }

  // Declared before painter, which points at both, so they are destroyed after it.
  QHash<QString, BoardItem> items;
  std::vector<BoardConnection> connections;
  ConnectionPainter painter;
};

TEST_F(ConnectionPainterTest, LabelsAreOneLineAndBlankLabelsHaveNoPill) {
  EXPECT_FALSE(connectionLabelBox(QStringLiteral("   "), {0, 0}));
  const auto longBox = connectionLabelBox(QString(200, QLatin1Char('w')), {100, 50});
  ASSERT_TRUE(longBox);
  EXPECT_TRUE(longBox->text.endsWith(QChar(0x2026)));
  // 150 + 12 caps the pill at 162 wide, and the height below comes to 12.1 + 7 = 19.1 for one
  // line.
  EXPECT_LE(longBox->pill.width(), 150 + 12);
  EXPECT_EQ(longBox->pill.center(), QPointF(100, 50));
  EXPECT_NEAR(longBox->pill.height(), 11 * 1.1 + 7, 1e-9);
  const auto shortBox = connectionLabelBox(QStringLiteral(" next "), {0, 0});
  ASSERT_TRUE(shortBox);
  EXPECT_EQ(shortBox->text, QStringLiteral("next"));
}

TEST_F(ConnectionPainterTest, ASelectedConnectionIsAccentOverItsHaloWhateverItsColour) {
  BoardConnection red = joining(QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b"));
  red.colorValue = static_cast<qint64>(qRgb(230, 20, 20));
  connections = {red};
  const QImage plain = render();
  EXPECT_EQ(QColor(plain.pixel(200, 50)).red(), 230) << "its own colour when not selected";
  // Two pixels below the line's centre lies outside the plain cord yet inside the halo, so this
  // point tells the two apart.
  EXPECT_EQ(qAlpha(plain.pixel(200, 52)), 0) << "no halo when not selected";
  painter.selectedConnectionId = QStringLiteral("c");
  const QImage selected = render();
  EXPECT_EQ(QColor(selected.pixel(200, 50)), painter.accentColour);
  const QRgb halo = selected.pixel(200, 52);
  EXPECT_GT(qAlpha(halo), 30);
  EXPECT_LT(qAlpha(halo), 90);
}

TEST_F(ConnectionPainterTest, DrawsNothingForMissingCardsOrAZeroLengthArrow) {
  connections = {joining(QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("elsewhere"))};
  EXPECT_EQ(paintedPixels(render()), 0) << "a card of another board";

  // insert replaces the card under b. It now begins at x = 100, where a ends, so the straight
  // string has no length and no direction to point an arrowhead.
  items.insert(QStringLiteral("b"), connectionCard(QStringLiteral("b"), 100, 0));
  connections = {joining(QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b"))};
  EXPECT_LT(paintedPixels(render()), 12) << "touching cards: at most the round cap, no arrowhead";

  connections = {joining(QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b"),
                         QStringLiteral("bezier"))};
  EXPECT_GT(paintedPixels(render()), 60) << "a bezier always has its loop and arrowhead";
}

TEST_F(ConnectionPainterTest, ThePendingLineNeedsACursorAwayFromTheStartCard) {
  painter.pendingFrom = QPointF(50, 50);
  EXPECT_EQ(paintedPixels(render()), 0) << "no cursor";
  // 0.5 across and 0.3 down is about 0.58 pixels, below the one pixel needed to draw.
  painter.pendingTo = QPointF(50.5, 50.3);
  EXPECT_EQ(paintedPixels(render()), 0) << "under a pixel away";
  painter.pendingTo = QPointF(250, 50);
  const QImage dashed = render();
  EXPECT_GT(qAlpha(dashed.pixel(53, 50)), 200) << "inside the first dash";
  EXPECT_EQ(qAlpha(dashed.pixel(60, 50)), 0) << "the first gap";
  EXPECT_GT(qAlpha(dashed.pixel(65, 50)), 200) << "the second dash";
}

TEST_F(ConnectionPainterTest, RopesOffTheDeviceAreLeftOutAndRopesCrossingItAreDrawn) {
  items.insert(QStringLiteral("far1"), connectionCard(QStringLiteral("far1"), 3000, 3000));
  items.insert(QStringLiteral("far2"), connectionCard(QStringLiteral("far2"), 3400, 3000));
  items.insert(QStringLiteral("across"), connectionCard(QStringLiteral("across"), 3000, 0));
  for (const char* style : {"bezier", "elbow"}) {
    connections = {joining(QStringLiteral("c"), QStringLiteral("far1"), QStringLiteral("far2"),
                           QString::fromLatin1(style))};
    // An image could not tell a skipped rope from one drawn out of sight, as both leave it
    // transparent. The picture records the drawing itself, and the clip stands for the device's
    // 500 by 200 area.
    QPicture picture;
    {
      // The painter has to finish before the picture's bounds are read, hence the scope.
      QPainter p(&picture);
      p.setClipRect(QRect(0, 0, 500, 200));
      painter.paint(p);
    }
    EXPECT_TRUE(picture.boundingRect().isEmpty()) << style;
    connections = {joining(QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("across"),
                           QString::fromLatin1(style))};
    EXPECT_GT(paintedPixels(render()), 100) << style << ": a rope to a card off the device";
  }
}

}  // namespace
}  // namespace nolvex
