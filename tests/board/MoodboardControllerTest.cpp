/*
 * Checks the board's view state on its own, with no canvas, container or store. Each test calls
 * controller operations and compares the immutable state they publish, covering selection, the
 * edited card, connect mode and the viewport. Card and connection ids are plain strings here, and
 * the controller accepts them without any board behind it. The fixture counts change signals,
 * which lets one test tell a silent call from a published one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "state/board/MoodboardController.h"

namespace nolvex {
namespace {

class MoodboardControllerTest : public ::testing::Test {
 protected:
  MoodboardControllerTest() {
    QObject::connect(&controller, &Notifier::changed, [this] { ++published; });
  }
  const MoodboardState& state() const { return controller.state(); }

  MoodboardController controller;
  int published = 0;
};

TEST_F(MoodboardControllerTest, CopyWithClearsNoneableFieldsOnlyWhenGivenNone) {
  MoodboardState s;
  s.editingId = "a";
  s.cursor = QPointF(3, 4);
  s.connecting = true;
  // Fields that may be empty are wrapped twice: leaving one out keeps its value, and passing an
  // empty inner optional clears it. Without that distinction, changing the selection would wipe
  // the edited card and cursor.
  const MoodboardState kept = s.copyWith({.selectedItemIds = QStringList{"a"}});
  EXPECT_EQ(kept.editingId, std::optional<QString>("a"));
  EXPECT_EQ(kept.cursor, std::optional<QPointF>(QPointF(3, 4)));
  EXPECT_TRUE(kept.connecting);
  const MoodboardState cleared =
      s.copyWith({.editingId = std::optional<QString>(), .cursor = std::optional<QPointF>()});
  EXPECT_FALSE(cleared.editingId);
  EXPECT_FALSE(cleared.cursor);
  EXPECT_TRUE(cleared.connecting);
}

TEST_F(MoodboardControllerTest, DerivedValuesFollowTheSelection) {
  EXPECT_FALSE(state().hasSelection());
  // The repeated "a" is dropped and the first order kept. With two cards selected there is no
  // single selected id, so selectedItemId() stays empty until exactly one card is left.
  controller.selectItems({"a", "b", "a"});
  EXPECT_EQ(state().selectedItemIds, QStringList({"a", "b"}));
  EXPECT_TRUE(state().isMultiSelect());
  EXPECT_FALSE(state().selectedItemId());
  controller.selectItem("b");
  EXPECT_EQ(state().selectedItemId(), std::optional<QString>("b"));
  // A selected connection counts as a selection, but never supplies a selectedItemId().
  controller.selectConnection("c1");
  EXPECT_TRUE(state().hasSelection());
  EXPECT_FALSE(state().selectedItemId());
}

// Each case starts from a state where "a" is edited with "a" and "b" selected, then runs the
// steps; the selection and edited card that result are compared.
TEST_F(MoodboardControllerTest, SelectionOperationsKeepOrDropTheEditedCard) {
  struct Case {
    const char* name;
    std::function<void(MoodboardController&)> steps;
    QStringList selected;
    std::optional<QString> connection;
    std::optional<QString> editing;
  };
  const std::vector<Case> cases{
      {"selectItem of the edited card keeps the edit",
       [](MoodboardController& m) { m.selectItem("a"); },
       {"a"},
       {},
       QString("a")},
      {"selectItem of another card ends it",
       [](MoodboardController& m) { m.selectItem("b"); },
       {"b"},
       {},
       {}},
      {"toggling another card keeps the edit",
       [](MoodboardController& m) { m.toggleItemSelection("b"); },
       {"a"},
       {},
       QString("a")},
      {"toggling the edited card off ends it",
       [](MoodboardController& m) { m.toggleItemSelection("a"); },
       {"b"},
       {},
       {}},
      {"toggling the only, edited card leaves nothing",
       [](MoodboardController& m) {
         m.selectItem("a");
         m.toggleItemSelection("a");
       },
       {},
       {},
       {}},
      {"selectConnection after a multi-selection empties the cards",
       [](MoodboardController& m) { m.selectConnection("c1"); },
       {},
       QString("c1"),
       {}},
      {"selectItems after selectConnection clears the connection",
       [](MoodboardController& m) {
         m.selectConnection("c1");
         m.selectItems({"b", "c"});
       },
       {"b", "c"},
       {},
       {}},
      {"beginEditing keeps the selected connection",
       [](MoodboardController& m) {
         m.selectConnection("c1");
         m.beginEditing("c");
       },
       {"c"},
       QString("c1"),
       QString("c")},
      {"endEditing keeps the selection",
       [](MoodboardController& m) { m.endEditing(); },
       {"a", "b"},
       {},
       {}},
      {"clearSelection", [](MoodboardController& m) { m.clearSelection(); }, {}, {}, {}},
  };
  for (const Case& c : cases) {
    MoodboardController m;
    m.selectItems({"a", "b"});
    // beginEditing narrows the selection to "a" alone, so the toggle after it adds "b" again and
    // does not remove it. Swapping these two calls would leave only "a" selected.
    m.beginEditing("a");
    m.toggleItemSelection("b");
    // Guards the starting point: if the toggle had ended the edit, the cases that expect no edited
    // card would pass without testing anything.
    ASSERT_EQ(m.state().editingId, std::optional<QString>("a")) << c.name;
    c.steps(m);
    EXPECT_EQ(m.state().selectedItemIds, c.selected) << c.name;
    EXPECT_EQ(m.state().selectedConnectionId, c.connection) << c.name;
    EXPECT_EQ(m.state().editingId, c.editing) << c.name;
  }
}

TEST_F(MoodboardControllerTest, ConnectModeStartsAndEndsWithoutAStartCardOrPointer) {
  controller.toggleConnecting();
  controller.setConnectFrom(QString("a"));
  controller.setCursor(QPointF(5, 6));
  EXPECT_TRUE(state().connecting);
  EXPECT_EQ(state().connectFrom, std::optional<QString>("a"));
  // Leaving connect mode has to clear the start card and pointer as well, or the next connection
  // would begin from a stale card.
  controller.toggleConnecting();
  EXPECT_FALSE(state().connecting);
  EXPECT_FALSE(state().connectFrom);
  EXPECT_FALSE(state().cursor);
}

TEST_F(MoodboardControllerTest, EveryOperationPublishesButAnUnchangedViewSize) {
  controller.setViewSize({800, 600});
  EXPECT_EQ(published, 1);
  const MoodboardState before = state();
  controller.setViewSize({800, 600});
  EXPECT_EQ(published, 1);
  // Nothing is selected at this point, yet the call still publishes; only a repeated view size is
  // held back.
  controller.clearSelection();
  EXPECT_EQ(published, 2);
  controller.setViewSize({801, 600});
  EXPECT_EQ(published, 3);
  // Putting the old width back makes the state equal to the earlier one, so the new size changed
  // nothing else.
  EXPECT_EQ(state().copyWith({.viewSize = QSizeF(800, 600)}), before);
}

TEST_F(MoodboardControllerTest, DropPointIsTheBoardPointAtTheViewsCentre) {
  controller.setViewSize({800, 600});
  controller.panBy({100, 50});
  // The zoom is centred on (100, 50), the screen place of the board's origin after the pan, so the
  // offset stays and only the scale doubles.
  controller.zoomAt({100, 50}, 2);
  ASSERT_EQ(state().viewport, (BoardViewport{{100, 50}, 2}));
  // The view's centre is (400, 300), and (400 - 100) / 2 = 150 by (300 - 50) / 2 = 125.
  EXPECT_EQ(controller.dropPoint(), QPointF(150, 125));
}

TEST_F(MoodboardControllerTest, ViewportOperations) {
  controller.setViewSize({400, 300});
  controller.zoomFromCentre(2);
  EXPECT_EQ(state().viewport.scale, 2);
  // The centre of a 400 by 300 view showed board point (200, 150) before the zoom and must still
  // show it afterwards.
  EXPECT_EQ(state().viewport.screenToBoard({200, 150}), QPointF(200, 150));
  controller.fitTo(std::nullopt);
  // Fitting to nothing, as on an empty board, returns to the default viewport and does not keep
  // the current one.
  EXPECT_EQ(state().viewport, BoardViewport());
  controller.fitTo(QRectF(0, 0, 100, 50));
  EXPECT_EQ(state().viewport, BoardViewport::fit(QRectF(0, 0, 100, 50), {400, 300}));
}

TEST_F(MoodboardControllerTest, ResetKeepsOnlyTheViewport) {
  controller.setViewSize({400, 300});
  controller.panBy({30, 40});
  controller.beginEditing("a");
  controller.selectConnection("c1");
  controller.toggleConnecting();
  controller.setCursor(QPointF(1, 1));
  controller.reset();
  // Default-built except for the viewport, so the 400 by 300 view size, the selection and connect
  // mode all have to return to their defaults.
  MoodboardState expected;
  expected.viewport = BoardViewport{{30, 40}, 1};
  EXPECT_EQ(state(), expected);
}

}  // namespace
}  // namespace nolvex
