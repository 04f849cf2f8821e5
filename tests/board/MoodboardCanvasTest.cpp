#include <gtest/gtest.h>

#include <QImage>

#include "BoardFixture.h"
#include "models/board/BoardLayout.h"
#include "state/board/BoardCells.h"
#include "state/board/MoodboardController.h"
#include "state/board/OpenBoard.h"
#include "state/repository/TaskStore.h"
#include "theme/ThemeColors.h"
#include "widgets/board/MoodboardCanvas.h"
#include "widgets/board/MoodboardLayers.h"
#include "widgets/board/SelectionChrome.h"

namespace nolvex {
namespace {

using testing::drainEvents;

TEST(MoodboardLayersTest, GridColumnsDotsAndZoomBadgeFollowTheScale) {
  EXPECT_TRUE(boardGridLines(0, 0.25, 1200).isEmpty()) << "10 px: background only";
  EXPECT_FALSE(boardGridLines(0, 0.3, 1200).isEmpty()) << "12 px: dots";
  EXPECT_TRUE(boardGridLines(0, 10.1, 1200).isEmpty()) << "over 400 px";
  const QList<double> columns = boardGridLines(-15, 1, 1200);
  ASSERT_GE(columns.size(), 4);
  EXPECT_EQ(columns.mid(1, 3), QList<double>({25, 65, 105}));

  const std::pair<double, double> radii[] = {{1, 1.1}, {0.5, 0.6}, {4, 1.8}};
  for (const auto& [scale, radius] : radii) {
    EXPECT_DOUBLE_EQ(boardGridDotRadius(scale), radius) << scale;
  }

  const std::pair<double, const char*> badges[] = {
      {1, nullptr}, {1.005, nullptr}, {1.02, "102%"}, {0.1, "10%"}, {1.5, "150%"}};
  for (const auto& [scale, text] : badges) {
    const std::optional<QString> badge = zoomBadgeText(scale);
    if (text) {
      EXPECT_EQ(badge, QString::fromLatin1(text)) << scale;
    } else {
      EXPECT_FALSE(badge) << scale;
    }
  }
}

class MoodboardCanvasTest : public testing::BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    canvas = std::make_unique<MoodboardCanvas>(container());
    canvas->setModifierSource([this] { return held; });
    canvas->resize(1200, 800);
    canvas->show();
    drainEvents();
  }
  void TearDown() override {
    canvas.reset();
    BoardFixture::TearDown();
  }
  MoodboardController& controller() { return container().read(moodboardControllerProvider); }
  const TarpinColors& colors() { return container().read(themeColorsProvider).state(); }
  QImage shot() {
    QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    canvas->render(&image);
    return image;
  }

  std::unique_ptr<MoodboardCanvas> canvas;
  Qt::KeyboardModifiers held = Qt::NoModifier;
};

TEST_F(MoodboardCanvasTest, AnEmptyBoardShowsTheHintAndFitsOnlyForItsFirstCard) {
  const BoardViewport before = controller().state().viewport;
  EXPECT_EQ(controller().state().viewSize, QSizeF(1200, 800));
  EXPECT_FALSE(canvas->canvasState()._fitted);
  const QImage empty = shot();
  EXPECT_NE(empty.pixel(600, 400 - 30), colors().background) << "the hint's circle";

  card({500, 300});
  drainEvents();
  EXPECT_TRUE(canvas->canvasState()._fitted);
  const BoardViewport fitted = controller().state().viewport;
  EXPECT_NE(fitted, before);
  card({2000, 2000});
  drainEvents();
  EXPECT_EQ(controller().state().viewport, fitted) << "later cards leave the view alone";
}

TEST_F(MoodboardCanvasTest, CardsComeFromTheCacheUntilTheirRowOrZoomChanges) {
  card({0, 0});
  card({300, 0});
  drainEvents();
  (void)shot();
  const int first = canvas->cardRenders();
  EXPECT_EQ(first, 2);
  (void)shot();
  EXPECT_EQ(canvas->cardRenders(), first) << "a repaint reuses both cards";
  controller().zoomAt({10, 10}, 1.5);
  drainEvents();
  (void)shot();
  EXPECT_EQ(canvas->cardRenders(), first + 2);
}

TEST_F(MoodboardCanvasTest, OneSelectedCardGetsItsChromeAndSeveralGetOutlinesOnly) {
  const BoardItem a = card({0, 0});
  const BoardItem b = card({400, 0});
  drainEvents();
  controller().fitTo(std::nullopt);
  controller().panBy(QPointF(100, 100) - controller().state().viewport.offset);
  const BoardViewport viewport = controller().state().viewport;
  ASSERT_EQ(viewport.offset, QPointF(100, 100));
  controller().selectItem(a.id);
  drainEvents();
  const QRectF grip = selectionGripRect(selectionOutlineRect(a, viewport));
  EXPECT_EQ(shot().pixel(grip.center().toPoint()), colors().raised);
  controller().selectItems({a.id, b.id});
  drainEvents();
  EXPECT_NE(shot().pixel(grip.center().toPoint()), colors().raised) << "no chrome";
  controller().selectItems({QStringLiteral("elsewhere")});
  drainEvents();
  (void)shot();
}

}  // namespace
}  // namespace nolvex
