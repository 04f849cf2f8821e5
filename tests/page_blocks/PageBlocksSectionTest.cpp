/*
 * Runs the page blocks section as a widget and checks how its cards, drop slots, add bar and
 * notice follow the block tree. Edits go through the section's tree, a simulated drop or the
 * published toolbar handle; the section then hands the whole block list to onChanged, which the
 * fixture records and answers with a status the test can change. The toolbar handle travels
 * through a container cell shared by the sections, and it is published and released on the event
 * loop, so tests drain events before reading it. Drag and hover events are built by hand and sent
 * straight to the widget.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "page_blocks/BlockTreeFixture.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/settings/SettingsBindings.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "support/AppFixture.h"
#include "support/FakeHttpClient.h"
#include "theme/TarpinColors.h"
#include "widgets/inspector/pageblocks/AddBlockBar.h"
#include "widgets/inspector/pageblocks/BlockCard.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/CardHeader.h"
#include "widgets/inspector/pageblocks/DropSlot.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/KindTile.h"
#include "widgets/inspector/pageblocks/PageBlocksSection.h"
#include "widgets/inspector/pageblocks/PageContents.h"

namespace nolvex {
namespace {

using testing::blockOf;
using testing::drainEvents;
using testing::frameOf;
using testing::outline;

// Drops the block of that id on a slot as a drag released over it would.
void dropOn(DropSlot* slot, const QString& id) {
  // The events keep just a pointer to this data, so it has to live until both have been sent. The
  // enter event goes first, as in a real drag, where a widget gets no drop without having accepted
  // the enter.
  QMimeData mime;
  mime.setData(kBlockDragMime, id.toUtf8());
  const QPointF at(slot->width() / 2.0, slot->height() / 2.0);
  QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(slot, &enter);
  QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(slot, &drop);
}

// Builds sections over the fixture's container and records what they report. The callbacks capture
// the fixture, so a section must not outlive it; the tests hold theirs in local variables.
class PageBlocksSectionTest : public testing::AppFixture {
 protected:
  // A section over blocks whose stores are recorded; answers with storeStatus.
  std::unique_ptr<PageBlocksSection> section(QList<PageBlock> blocks) {
    return sectionOver(Result<QList<PageBlock>>::success(std::move(blocks)));
  }
  // Takes a Result so that a test can also start from a page that failed to load.
  std::unique_ptr<PageBlocksSection> sectionOver(Result<QList<PageBlock>> blocks) {
    PageBlocksInput input;
    input.blocks = std::move(blocks);
    // The list is recorded before the status is returned, so stored also holds the lists whose
    // store failed. The status is read at the time of each store, which lets a test switch from
    // failure to success halfway.
    input.onChanged = [this](const QList<PageBlock>& stored) {
      this->stored.push_back(stored);
      return storeStatus;
    };
    input.onPartRemoved = [this](PageBlockKind kind) { removed.push_back(kind); };
    input.taskId = "task";
    input.newBlockId = testing::counterIds();
    auto made = std::make_unique<PageBlocksSection>(container(), std::move(input));
    made->resize(420, 600);
    return made;
  }
  // Reads the cell afresh on each call. After a selection change the answer is still the old one
  // until drainEvents has run.
  const std::optional<PageBlockToolbarController>& handle() {
    return container().read(pageBlockToolbarProvider);
  }
  static QStringList cardIds(const PageBlocksSection& s) {
    QStringList ids;
    for (BlockCard* card : s.cards()) ids.append(card->block().id);
    return ids;
  }

  // One entry per store attempt, each the full list, so size() counts attempts and back() is the
  // latest page.
  std::vector<QList<PageBlock>> stored;
  std::vector<PageBlockKind> removed;
  Status storeStatus = Status::success();
};

TEST_F(PageBlocksSectionTest, OneCardPerTopLevelBlockWithASlotAfterEach) {
  auto s = section({blockOf("a"), frameOf("f", {blockOf("b")}), blockOf("c")});
  EXPECT_EQ(cardIds(*s), QStringList({"a", "f", "c"}));
  for (const QString id : {"a", "f", "c"}) {
    ASSERT_TRUE(s->slotAfter(id));
    EXPECT_EQ(s->slotAfter(id)->input().afterId, id);
    // No frame id means that a drop here lands at the top level, even on the slot that follows a
    // frame.
    EXPECT_FALSE(s->slotAfter(id)->input().intoFrameId);
    EXPECT_EQ(s->slotAfter(id)->height(), 4);
  }
  // Starting from a widget inside a card, the lookup reaches the page's list. It counts a, f and
  // c; the nested b is not part of it.
  EXPECT_EQ(PageContents::of(s->card("a")->header()).size(), 3);
  EXPECT_EQ(PageContents::hostOf(s->addBar()), s->contents());
  EXPECT_EQ(s->addBar()->openButton()->text(), "Add to this page");
  auto empty = section({});
  EXPECT_TRUE(empty->cards().isEmpty());
  // The section was never shown, so isVisible() would be false here; isVisibleTo asks whether the
  // bar would appear once its parent does.
  EXPECT_TRUE(empty->addBar()->isVisibleTo(empty.get()));
}

TEST_F(PageBlocksSectionTest, TypingDoesNotRedrawAndMovesKeepCards) {
  auto s = section({blockOf("1"), blockOf("2"), blockOf("3")});
  BlockCard* one = s->card("1");
  BlockCard* three = s->card("3");
  const int reconciles = s->reconcileCount();
  PageBlock typed = blockOf("2");
  typed.body = "hello";
  s->tree().replace(typed);
  // Replacing a block's content is stored but must not rebuild the cards, or every keystroke would
  // disturb the field being typed in.
  EXPECT_EQ(s->reconcileCount(), reconciles);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored.back().at(1).body, "hello");
  s->tree().move("2", 1);
  EXPECT_EQ(cardIds(*s), QStringList({"1", "3", "2"}));
  // Comparing pointers shows that the cards were kept and put in a new order, not made again with
  // the same ids.
  EXPECT_EQ(s->card("1"), one);
  EXPECT_EQ(s->card("3"), three);
}

TEST_F(PageBlocksSectionTest, DropsReorderAndSelect) {
  auto s = section({blockOf("1"), blockOf("2"), blockOf("3")});
  dropOn(s->slotAfter("1"), "2");
  // Block 2 already follows 1, so this drop leaves the order alone, yet it still selects the
  // dropped block.
  EXPECT_EQ(cardIds(*s), QStringList({"1", "2", "3"}));
  EXPECT_TRUE(s->card("2")->selected());
  s->tree().select(std::nullopt);
  dropOn(s->slotAfter("3"), "2");
  EXPECT_EQ(cardIds(*s), QStringList({"1", "3", "2"}));
  EXPECT_TRUE(s->card("2")->selected());
  // Two drops make two stores; the selection changes in between add none.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(outline(stored.back()), "1 3 2");
}

TEST_F(PageBlocksSectionTest, HeaderAnnouncesItself) {
  PageBlock hidden = blockOf("h");
  hidden.hidden = true;
  auto s = section({hidden, blockOf("c", PageBlockKind::checklist)});
  s->show();
  CardHeader* header = s->card("h")->header();
  EXPECT_EQ(header->accessibleLabel(), "Text block, hidden from the PDF");
  // Qt caches and owns this interface, so the test does not delete it. The same pointer is asked
  // again after the selection to show that its state is read live.
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(header);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->role(), QAccessible::Button);
  EXPECT_EQ(face->text(QAccessible::Name), "Text block, hidden from the PDF");
  EXPECT_EQ(face->text(QAccessible::Description),
            "Tap to select and arrange. Drag to move, or use the arrange controls once "
            "selected.");
  EXPECT_FALSE(face->state().selected);
  s->tree().select(QString("h"));
  EXPECT_TRUE(face->state().selected);
  EXPECT_EQ(s->card("c")->header()->accessibleLabel(), "Checklist block");
}

TEST_F(PageBlocksSectionTest, SelectionShowsItsEndStateAtOnceWithMotionOff) {
  auto s = section({blockOf("a")});
  BlockCard* card = s->card("a");
  EXPECT_DOUBLE_EQ(card->fillOpacity(), 0.48);
  s->tree().select(QString("a"));
  // No frames have been run since the selection, so the share must have jumped straight to its
  // end.
  EXPECT_DOUBLE_EQ(card->selectionShare(), 1.0);
  EXPECT_DOUBLE_EQ(card->fillOpacity(), 0.68);
  EXPECT_DOUBLE_EQ(card->header()->hintOpacity(), 0.0);
}

TEST_F(PageBlocksSectionTest, SelectionEasesOnTheFrameTickerWithMotionOn) {
  container().set(motionEnabledProvider, true);
  auto s = section({blockOf("a")});
  BlockCard* card = s->card("a");
  s->tree().select(QString("a"));
  EXPECT_LT(card->selectionShare(), 1.0);
  // Time moves only as the test runs frames. At 60 ms the easing is under way, and after another
  // 80 ms, 140 in all, it must have reached exactly 1.
  frames().run(std::chrono::milliseconds(60));
  EXPECT_GT(card->selectionShare(), 0.0);
  EXPECT_LT(card->selectionShare(), 1.0);
  frames().run(std::chrono::milliseconds(80));
  EXPECT_DOUBLE_EQ(card->selectionShare(), 1.0);
}

TEST_F(PageBlocksSectionTest, HandOffPublishesAfterTheFrameAndReleases) {
  auto s = section({blockOf("a"), blockOf("b")});
  s->tree().select(QString("a"));
  // Publishing waits for the event loop, so the cell is still empty right after the selection.
  EXPECT_FALSE(handle());
  drainEvents();
  ASSERT_TRUE(handle());
  EXPECT_EQ(handle()->kind, PageBlockKind::text);
  EXPECT_FALSE(handle()->canMoveUp);
  handle()->deleteBlock();
  // The action changes the tree at once; it is the release of the handle that waits for the next
  // events.
  EXPECT_EQ(outline(s->tree().blocks()), "b");
  drainEvents();
  EXPECT_FALSE(handle());
  s->tree().select(QString("b"));
  drainEvents();
  ASSERT_TRUE(handle());
  handle()->deselect();
  drainEvents();
  EXPECT_FALSE(handle());
}

TEST_F(PageBlocksSectionTest, AGoneSelectionReleases) {
  auto s = section({blockOf("a"), blockOf("b")});
  s->tree().select(QString("a"));
  drainEvents();
  ASSERT_TRUE(handle());
  s->setBlocks(Result<QList<PageBlock>>::success({blockOf("b")}));
  drainEvents();
  EXPECT_FALSE(handle());
  // The tree keeps the selected id even though its block has gone, so a selected id does not prove
  // that the block exists. The handle is released all the same.
  EXPECT_EQ(s->tree().selectedId(), QString("a"));
}

TEST_F(PageBlocksSectionTest, TwoSectionsInTurn) {
  auto older = section({blockOf("a")});
  auto newer = section({blockOf("b")});
  older->tree().select(QString("a"));
  drainEvents();
  newer->tree().select(QString("b"));
  drainEvents();
  // The newer section has taken over the cell by now. The older one's release must leave that
  // handle in place, or closing one section would empty the toolbar of another.
  older.reset();
  drainEvents();
  ASSERT_TRUE(handle());
  EXPECT_EQ(handle()->kind, PageBlockKind::text);
  handle()->deselect();
  drainEvents();
  EXPECT_FALSE(handle());
}

TEST_F(PageBlocksSectionTest, SwitchingToAnotherPageLeavesTheCellEmpty) {
  auto first = section({blockOf("a")});
  first->tree().select(QString("a"));
  drainEvents();
  ASSERT_TRUE(handle());
  // The old section goes and the new one arrives before any events run, so a publish or release
  // still waiting at this point must not leave the old page's handle behind.
  first.reset();
  auto second = section({blockOf("z")});
  drainEvents();
  EXPECT_FALSE(handle());
}

TEST_F(PageBlocksSectionTest, AReleaseAfterTheContainerIsGoneDoesNothing) {
  QTemporaryDir folder;
  // A container of its own, because the test destroys it while the section is still alive, and the
  // fixture's has to last. It gets its own settings, folders and HTTP client for the same reason.
  auto other = std::make_unique<Container>();
  bindStoredSettings(*other);
  other->overrideWith(motionEnabledProvider, false);
  other->overrideWith(appFoldersProvider, std::shared_ptr<const AppFolders>(
                                              std::make_shared<RootedAppFolders>(folder.path())));
  other->overrideWith(httpClientProvider,
                      std::shared_ptr<HttpClient>(std::make_shared<testing::FakeHttpClient>()));
  PageBlocksInput input;
  input.blocks = Result<QList<PageBlock>>::success({blockOf("a")});
  auto s = std::make_unique<PageBlocksSection>(*other, std::move(input));
  s->tree().select(QString("a"));
  // The order is the point: the section's destructor and whatever it left on the event loop run
  // with the container already gone. The test passes by getting to its end without a crash.
  other.reset();
  s.reset();
  drainEvents();
  SUCCEED();
}

TEST_F(PageBlocksSectionTest, AFailedStoreIsShownOnceAndTheNextCommitStoresEverything) {
  auto s = section({blockOf("a")});
  storeStatus = Status::failure("disk full");
  ::testing::internal::CaptureStderr();
  // Both adds fail with the same message. The notice stays up, but the line on stderr is printed
  // for the first failure and not repeated.
  s->tree().add(blockOf("b"));
  s->tree().add(blockOf("c"));
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(s->notice(), "Could not save this page");
  EXPECT_EQ(QString::fromStdString(printed).count("Nolvex: could not save a page — disk full"), 1);
  storeStatus = Status::success();
  s->tree().move("c", -1);
  // Each store sends the whole page, so this one carries b and c, which the failed stores did not
  // save. Moving c by -1 turns a b c into a c b.
  EXPECT_EQ(outline(stored.back()), "a c b");
  EXPECT_EQ(s->notice(), "");
}

TEST_F(PageBlocksSectionTest, AnUnreadablePageIsReadOnly) {
  auto s = sectionOver(Result<QList<PageBlock>>::failure("bad json"));
  EXPECT_EQ(s->notice(), "This page could not be read");
  EXPECT_TRUE(s->cards().isEmpty());
  EXPECT_FALSE(s->addBar()->isVisibleTo(s.get()));
  // An add on a page that could not be read must not reach the store, since it would overwrite the
  // stored page with a list that lacks its blocks.
  s->tree().add(blockOf("x"));
  EXPECT_TRUE(stored.empty());
  // A later successful read ends the read-only state: the notice clears and the cards appear.
  s->setBlocks(Result<QList<PageBlock>>::success({blockOf("a")}));
  EXPECT_EQ(s->notice(), "");
  EXPECT_EQ(cardIds(*s), QStringList({"a"}));
}

TEST_F(PageBlocksSectionTest, DeletingAPagePartReportsIt) {
  auto s = section({blockOf("t"), frameOf("f", {blockOf("n", PageBlockKind::pageNotes)})});
  // The notes part sits inside a frame and still blocks its tile, so the whole tree is searched
  // and not just the top level.
  EXPECT_FALSE(s->addBar()->tile(PageBlockKind::pageNotes)->isEnabled());
  EXPECT_EQ(s->addBar()->tile(PageBlockKind::pageNotes)->toolTip(),
            "Notes here — already on this page");
  EXPECT_EQ(s->addBar()->tile(PageBlockKind::pageNotes)->accessibleName(),
            "Notes here, already on this page");
  s->tree().remove("t");
  // Removing an ordinary text block is not reported; the callback is for page parts, here even a
  // nested one.
  EXPECT_TRUE(removed.empty());
  s->tree().remove("n");
  EXPECT_EQ(removed, std::vector<PageBlockKind>{PageBlockKind::pageNotes});
  EXPECT_TRUE(s->addBar()->tile(PageBlockKind::pageNotes)->isEnabled());
  EXPECT_EQ(s->addBar()->tile(PageBlockKind::pageNotes)->toolTip(), "Notes here");
}

}  // namespace
}  // namespace nolvex

namespace nolvex {
namespace {

// How far a pixel is from a colour, summed over the channels.
int colourDistance(QRgb a, QRgb b) {
  // Alpha is left out. The sum runs from 0 for equal colours to 765, three times 255, for black
  // against white.
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

TEST_F(PageBlocksSectionTest, TheSelectedCardIsDrawnWithTheAccentBorder) {
  auto s = section({blockOf("a"), blockOf("b")});
  s->tree().select(QString("b"));
  s->show();
  drainEvents();
  const QRgb accent = blockColors(container()).accent;
  const auto leftEdge = [](BlockCard* card) {
    // The image is in device pixels, so the middle row is taken from the image's own height and
    // not from the card's, which differs on a scaled display.
    const QImage image = card->grab().toImage();
    return image.pixel(0, image.height() / 2);
  };
  EXPECT_LT(colourDistance(leftEdge(s->card("b")), accent), 60);
  // Compares the two cards with each other as well: if the selected edge is 40 away from the
  // accent, the other must be more than 100 away.
  EXPECT_GT(colourDistance(leftEdge(s->card("a")), accent),
            colourDistance(leftEdge(s->card("b")), accent) + 60);
}

TEST_F(PageBlocksSectionTest, EveryKindHasItsOwnIcon) {
  QSet<QString> icons;
  for (PageBlockKind kind : PageBlockKindX::all()) {
    const QString icon = PageBlockKindX::icon(kind);
    EXPECT_FALSE(icon.isEmpty()) << PageBlockKindX::name(kind).toStdString();
    icons.insert(icon);
  }
  // The set drops duplicates, so two kinds sharing an icon would make it smaller than the number
  // of kinds.
  EXPECT_EQ(icons.size(), PageBlockKindX::kindCount);
}

TEST_F(PageBlocksSectionTest, ASlotShowsItsBarWhileABlockHovers) {
  auto s = section({blockOf("a"), blockOf("b")});
  DropSlot* slot = s->slotAfter("a");
  QMimeData mime;
  mime.setData(kBlockDragMime, QByteArray("b"));
  QDragEnterEvent enter(QPoint(1, 1), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(slot, &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_TRUE(slot->hovering());
  QDragLeaveEvent leave;
  QApplication::sendEvent(slot, &leave);
  EXPECT_FALSE(slot->hovering());
  QMimeData other;
  // Plain text carries no block format, so the slot must not light up for it.
  other.setText("not a block");
  QDragEnterEvent foreign(QPoint(1, 1), Qt::MoveAction, &other, Qt::LeftButton, Qt::NoModifier);
  foreign.ignore();
  QApplication::sendEvent(slot, &foreign);
  EXPECT_FALSE(slot->hovering());
}

}  // namespace
}  // namespace nolvex

namespace nolvex {
namespace {

TEST_F(PageBlocksSectionTest, HoveringShowsTheHintUntilSelected) {
  auto s = section({blockOf("a")});
  BlockCard* card = s->card("a");
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(card, &enter);
  EXPECT_TRUE(card->hovered());
  EXPECT_DOUBLE_EQ(card->header()->hintOpacity(), 1.0);
  // Hovering lifts the fill to the same value as selecting does, so the fill alone does not tell
  // the two states apart.
  EXPECT_DOUBLE_EQ(card->fillOpacity(), 0.68);
  s->tree().select(QString("a"));
  // Selection wins over hover: the hint goes although the pointer is still on the card.
  EXPECT_DOUBLE_EQ(card->header()->hintOpacity(), 0.0);
  QEvent leave(QEvent::Leave);
  // The pointer has to leave as well, or hovering would hold the fill at 0.68 after the selection
  // is cleared.
  QApplication::sendEvent(card, &leave);
  s->tree().select(std::nullopt);
  EXPECT_DOUBLE_EQ(card->fillOpacity(), 0.48);
}

TEST_F(PageBlocksSectionTest, ContentsAnnounceANewListAndInsertAtTheTopLevel) {
  auto s = section({blockOf("a"), frameOf("f", {blockOf("b")})});
  int announced = 0;
  QObject::connect(s->contents(), &PageContents::contentsChanged, [&] { ++announced; });
  s->tree().select(QString("a"));
  // A selection leaves the list as it is, so nothing is announced.
  EXPECT_EQ(announced, 0);
  s->contents()->insertAfter("b", blockOf("x"));
  EXPECT_EQ(announced, 1);
  // b sits inside f, so the new block goes after f, the top-level block that holds it, and not
  // into the frame.
  EXPECT_EQ(outline(s->tree().blocks()), "a f[b] x");
  EXPECT_EQ(PageContents::of(nullptr).size(), 0);
}

}  // namespace
}  // namespace nolvex

namespace nolvex {
namespace {

TEST_F(PageBlocksSectionTest, PagePartsAreDrawnByThePartBuilder) {
  std::vector<PageBlockKind> asked;
  BlockEditorInput input;
  input.block = blockOf("n", PageBlockKind::pageNotes);
  // Without a part builder a page part has no editor, and the result is null.
  EXPECT_FALSE(editorForBlock(container(), input, nullptr));
  QWidget host;
  input.partBuilder = [&](PageBlockKind kind, QWidget* parent) -> QWidget* {
    asked.push_back(kind);
    return kind == PageBlockKind::pageNotes ? new QLabel("notes", parent) : nullptr;
  };
  QWidget* part = editorForBlock(container(), input, &host);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->parentWidget(), &host);
  input.block = blockOf("b", PageBlockKind::pageBoard);
  // The builder may decline a kind by returning null, and that null is passed on to the caller.
  // The kind is still recorded below, as it was asked for.
  EXPECT_FALSE(editorForBlock(container(), input, &host));
  EXPECT_EQ(asked,
            (std::vector<PageBlockKind>{PageBlockKind::pageNotes, PageBlockKind::pageBoard}));
  // A card of a page part holds the part's view under its header.
  PageBlocksInput sectionInput;
  sectionInput.blocks = Result<QList<PageBlock>>::success({blockOf("n", PageBlockKind::pageNotes)});
  sectionInput.partBuilder = input.partBuilder;
  PageBlocksSection s(container(), std::move(sectionInput));
  ASSERT_TRUE(s.card("n")->editor());
  EXPECT_EQ(qobject_cast<QLabel*>(s.card("n")->editor())->text(), "notes");
}

}  // namespace
}  // namespace nolvex

namespace nolvex {
namespace {

TEST_F(PageBlocksSectionTest, AFocusedFieldKeepsItsFocusAndCaretWhenItsCardMoves) {
  PageBlocksInput input;
  input.blocks = Result<QList<PageBlock>>::success(
      {blockOf("a"), blockOf("n", PageBlockKind::pageNotes), blockOf("c")});
  input.partBuilder = [](PageBlockKind, QWidget* parent) -> QWidget* {
    return new QLineEdit("typed words", parent);
  };
  PageBlocksSection s(container(), std::move(input));
  s.resize(420, 400);
  s.show();
  // Qt gives keyboard focus to widgets of the active window, so without this the setFocus below
  // might not take effect.
  QApplication::setActiveWindow(&s);
  auto* field = qobject_cast<QLineEdit*>(s.card("n")->editor());
  ASSERT_TRUE(field);
  field->setFocus();
  // Position 5 is just after "typed", neither the start nor the end, so a caret that was reset
  // would show.
  field->setCursorPosition(5);
  drainEvents();
  ASSERT_TRUE(field->hasFocus());
  s.tree().move("n", 1);
  drainEvents();
  EXPECT_EQ(outline(s.tree().blocks()), "a c n");
  // It must be the very same field: a rebuilt one would lose the caret, and hiding or reparenting
  // it during the move would cost it the focus.
  EXPECT_EQ(qobject_cast<QLineEdit*>(s.card("n")->editor()), field);
  EXPECT_TRUE(field->hasFocus());
  EXPECT_EQ(field->cursorPosition(), 5);
}

}  // namespace
}  // namespace nolvex
