/*
 * Drives the add bar through its faces (closed, kinds, size, templates) and checks which blocks
 * come out of it. The bar reports through one callback for a single block and one for a batch, and
 * the fixture feeds both into the same list. Tests click tiles or call the bar's pick functions,
 * then read that list and the face the bar ended on. The last test measures the ghost button on
 * its own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "page_blocks/BlockTreeFixture.h"
#include "support/AppFixture.h"
#include "widgets/inspector/pageblocks/AddBlockBar.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/KindTile.h"

namespace nolvex {
namespace {

class AddBlockBarTest : public testing::AppFixture {
 protected:
  // With templates false, onAddMany stays unset, and that is how the bar learns that it has no
  // templates to offer.
  std::unique_ptr<AddBlockBar> bar(bool templates = true) {
    AddBlockBarInput input;
    input.onAdd = [this](const PageBlock& block) { added.append(block); };
    if (templates) input.onAddMany = [this](const QList<PageBlock>& blocks) { added += blocks; };
    input.label = "Add to this page";
    auto made = std::make_unique<AddBlockBar>(container(), std::move(input));
    made->resize(420, 500);
    return made;
  }
  // Both callbacks append here and nothing empties the list between picks, so a test with several
  // picks sees the sum unless it clears the list itself.
  QList<PageBlock> added;
};

TEST_F(AddBlockBarTest, KindPanelGroupsTheKindsInTableOrder) {
  auto b = bar();
  EXPECT_EQ(b->face(), AddBlockBar::Face::closed);
  b->openButton()->click();
  EXPECT_EQ(b->face(), AddBlockBar::Face::kinds);
  const QMap<QString, int> counts = b->tilesByHeading();
  EXPECT_EQ(counts.value("WRITE"), 18);
  EXPECT_EQ(counts.value("SHOW"), 13);
  EXPECT_EQ(counts.value("SIGN"), 3);
  EXPECT_EQ(counts.value("PAGE PARTS"), 7);
  QStringList write;
  // The order checked is that of tiles() itself, filtered to one group; the 18 names match the
  // count under WRITE.
  for (KindTile* tile : b->tiles()) {
    if (PageBlockKindX::group(tile->kind()) == PageBlockGroup::write) write.append(tile->text());
  }
  EXPECT_EQ(write,
            QStringList({"Title & text", "Subtitle", "Text", "Checklist", "Links", "Code",
                         "Callout", "Quote", "Divider", "Space", "Bullets", "Numbered", "Contents",
                         "Group", "Toggle", "Button", "Synced block", "Equation"}));
  EXPECT_EQ(b->tile(PageBlockKind::quote)->toolTip(), "Quote");
  EXPECT_EQ(b->tile(PageBlockKind::quote)->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(AddBlockBarTest, PickingAKindAddsABlankBlockAndCloses) {
  auto b = bar();
  b->setFace(AddBlockBar::Face::kinds);
  b->tile(PageBlockKind::checklist)->click();
  ASSERT_EQ(added.size(), 1);
  EXPECT_EQ(added.first().kind, PageBlockKind::checklist);
  EXPECT_EQ(added.first().checks.size(), 1);
  EXPECT_EQ(b->face(), AddBlockBar::Face::closed);
}

TEST_F(AddBlockBarTest, SizePrompt) {
  struct Case {
    QString text;
    std::optional<std::pair<int, int>> size;
  };
  // Columns come first, then rows. A size that is too large is cut to 12 × 60, so 20x100 gives
  // (12, 60). A zero or a 1000 is refused instead of being brought into range, and so is a single
  // number. Blanks around the numbers and the sign × are accepted.
  const Case cases[] = {
      {"3x2", std::pair(3, 2)}, {" 4 × 5 ", std::pair(4, 5)}, {"20x100", std::pair(12, 60)},
      {"0x3", std::nullopt},    {"1000x2", std::nullopt},     {"3", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    added.clear();
    // Each case gets a new bar, since an accepted size stays in its field and would hide the 3x2 a
    // bar starts with.
    auto b = bar();
    EXPECT_EQ(b->sizeField()->text(), "3x2");
    b->setFace(AddBlockBar::Face::kinds);
    // A table is not added on the pick: the bar asks for its size first and adds the block on
    // Enter.
    b->pickKind(PageBlockKind::table);
    ASSERT_EQ(b->face(), AddBlockBar::Face::size);
    b->sizeField()->setText(c.text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(b->sizeField(), &enter);
    if (!c.size) {
      EXPECT_TRUE(added.isEmpty());
      EXPECT_EQ(b->face(), AddBlockBar::Face::size);
      continue;
    }
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first().kind, PageBlockKind::table);
    EXPECT_EQ(added.first().columnCount(), c.size->first);
    EXPECT_EQ(added.first().rowCount(), c.size->second);
    EXPECT_EQ(b->face(), AddBlockBar::Face::closed);
    // The typed size stays for the next table.
    EXPECT_EQ(b->sizeField()->text(), c.text);
  }
}

TEST_F(AddBlockBarTest, TemplatesAppendFreshBlocksAndClose) {
  auto b = bar();
  b->setFace(AddBlockBar::Face::templates);
  ASSERT_EQ(b->face(), AddBlockBar::Face::templates);
  b->pickTemplate("Weekly planner");
  ASSERT_EQ(added.size(), 4);
  EXPECT_EQ(added.at(0).kind, PageBlockKind::heading);
  EXPECT_EQ(added.at(0).title, "This week");
  EXPECT_EQ(added.at(1).links, QStringList({"", "", ""}));
  EXPECT_EQ(added.at(2).cells.first(),
            QStringList({"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
  EXPECT_EQ(added.at(2).cells.at(1), QStringList(7, QString()));
  EXPECT_EQ(added.at(3).checks.size(), 1);
  EXPECT_FALSE(added.at(3).checks.first().done);
  EXPECT_EQ(b->face(), AddBlockBar::Face::closed);
  QSet<QString> ids;
  for (const PageBlock& block : added) ids.insert(block.id);
  EXPECT_EQ(ids.size(), 4);
  b->setFace(AddBlockBar::Face::templates);
  b->pickTemplate("Meeting notes");
  // The list still holds the planner's 4 blocks, so the meeting notes bring 5.
  EXPECT_EQ(added.size(), 9);
}

TEST_F(AddBlockBarTest, NoTemplatesWithoutAnAddManyFunction) {
  auto b = bar(false);
  // Asking for templates lands on the kinds instead of leaving the bar closed.
  b->setFace(AddBlockBar::Face::templates);
  EXPECT_EQ(b->face(), AddBlockBar::Face::kinds);
}

TEST_F(AddBlockBarTest, GhostButtonSizesHoverAndTap) {
  int taps = 0;
  GhostButton compact(container(), "add", "Add", true, [&] { ++taps; });
  GhostButton normal(container(), "add", "Add", false, [&] { ++taps; });
  // Padding 11 × 9 against 7 × 4, icon 15 against 13, label 12.5 against 11.
  EXPECT_GE(normal.sizeHint().width() - compact.sizeHint().width(), 2 * (11 - 7) + (15 - 13));
  // The padding alone makes 2 × 5 = 10; the larger icon and label may add more, hence a lower
  // bound.
  EXPECT_GE(normal.sizeHint().height() - compact.sizeHint().height(), 2 * (9 - 4));
  EXPECT_EQ(normal.cursor().shape(), Qt::PointingHandCursor);
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(&normal, &enter);
  EXPECT_TRUE(normal.hovered());
  compact.click();
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace nolvex
