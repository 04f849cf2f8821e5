// The glass pictures of the dashboard over a plain dark picture, with white cards standing in
// for tiles: which surfaces get a picture of their own, and that the tiles under a surface show
// in its blur while tiles beside it, or scrolled out of view, do not.
#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>
#include <optional>

#include "widgets/hero/HeroGlassPictures.h"

namespace nolvex {
namespace {

constexpr double kScale = 0.25;
constexpr QRgb kDark = 0xFF202020;

// A tile stand-in: a white card filling its widget.
class WhiteCard final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

struct Placed {
  QRect geometry;
  // Where it can be seen in the panel; its geometry when unset.
  std::optional<QRect> visible;
};

struct Case {
  const char* name;
  std::vector<Placed> tiles;
  std::optional<QRect> dock;
  // Which surfaces (tiles by index, the dock as -1) get a picture of their own.
  std::vector<int> own;
  // A point of the panel where the last surface's picture shows white, or stays dark.
  QPoint probe;
  bool whiteAtProbe;
};

class HeroGlassPicturesTest : public ::testing::TestWithParam<Case> {};

TEST_P(HeroGlassPicturesTest, EachSurfaceBlursWhatLiesBehindIt) {
  const Case& c = GetParam();
  QWidget panel;
  panel.resize(400, 240);
  std::vector<QWidget*> tiles;
  std::vector<GlassSurface> surfaces;
  for (const Placed& placed : c.tiles) {
    auto* tile = new WhiteCard(&panel);
    tile->setGeometry(placed.geometry);
    tiles.push_back(tile);
    surfaces.push_back({tile, placed.visible.value_or(placed.geometry), 6, false});
  }
  auto* dock = new QWidget(&panel);
  if (c.dock) {
    dock->setGeometry(*c.dock);
    surfaces.push_back({dock, *c.dock, 14, true});
  }
  panel.show();
  QImage under(100, 60, QImage::Format_ARGB32_Premultiplied);
  under.fill(kDark);

  HeroGlassPictures pictures(kScale, 6);
  pictures.compose(under, panel, surfaces);
  ASSERT_TRUE(pictures.shared());
  EXPECT_EQ(pictures.shared()->size(), QSize(100, 60));
  EXPECT_EQ(pictures.shared()->pixel(50, 30), kDark) << "the tiles stay out of the shared picture";

  std::vector<int> own;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (pictures.ownPictureOf(tiles[i])) own.push_back(static_cast<int>(i));
  }
  if (pictures.ownPictureOf(dock)) own.push_back(-1);
  EXPECT_EQ(own, c.own) << c.name;

  // What the last surface samples at the probe, found from a widget inside it.
  QWidget* last = c.dock ? dock : tiles.back();
  auto* inside = new QWidget(last);
  inside->move(3, 2);
  const GlassBehind behind = pictures.behind(panel, inside);
  ASSERT_TRUE(behind.picture);
  const QPointF inPicture =
      (QPointF(c.probe) - QPointF(last->pos() + inside->pos()) + behind.surfaceAt) * kScale;
  const QRgb seen = behind.picture->pixel(inPicture.toPoint());
  if (c.whiteAtProbe) {
    EXPECT_GT(qRed(seen), 0xC0) << c.name;
  } else {
    EXPECT_LE(qRed(seen), qRed(kDark) + 1) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, HeroGlassPicturesTest,
    ::testing::Values(
        Case{"a tile under the dock whitens the dock's glass over it",
             {{QRect(120, 120, 120, 80)}}, QRect(60, 170, 280, 50), {-1}, QPoint(180, 180), true},
        Case{"a tile away from the dock leaves its glass dark",
             {{QRect(120, 10, 120, 80)}}, QRect(60, 170, 280, 50), {-1}, QPoint(180, 190), false},
        Case{"beside a tile it covers, the dock's glass stays dark",
             {{QRect(20, 120, 60, 80)}}, QRect(60, 170, 340, 50), {-1}, QPoint(300, 190), false},
        Case{"a tile dropped onto another blurs the one under it",
             {{QRect(20, 20, 160, 100)}, {QRect(100, 60, 160, 100)}}, std::nullopt, {1},
             QPoint(140, 90), true},
        Case{"tiles side by side share the one picture",
             {{QRect(20, 20, 100, 100)}, {QRect(140, 20, 100, 100)}}, std::nullopt, {},
             QPoint(190, 70), false},
        Case{"a tile scrolled half out of view shows under the dock only where it is seen",
             {{QRect(120, 100, 120, 120), QRect(120, 100, 120, 60)}}, QRect(60, 150, 280, 60),
             {-1}, QPoint(180, 200), false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace nolvex
