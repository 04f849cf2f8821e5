/*
 * Drives the tool rail against a live board and checks both sides: what the rail shows, and what
 * reaches the board, the controller state or the stored task. A typical test opens a board, taps a
 * tool by its tooltip, answers the dialog or picker it brings up and reads the result back.
 * Changes reach the rail through the event loop, so drainEvents() has to stand between a change
 * and a check that depends on it, and pumpUntil() waits where picked files are being kept.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "MoodboardToolsFixture.h"
#include "data/DatabaseProvider.h"
#include "data/TaskQueries.h"
#include "models/board/BoardItemX.h"
#include "models/board/BoardLayout.h"
#include "models/board/BoardPlacement.h"
#include "models/task/TaskBlockX.h"
#include "state/board/BoardCells.h"
#include "state/board/MoodboardController.h"
#include "state/board/OpenBoard.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "support/RecordingClipboard.h"
#include "theme/ThemeColors.h"
#include "widgets/board/AskForText.h"
#include "widgets/board/BoardColourSheet.h"
#include "widgets/board/MoodboardCanvas.h"
#include "widgets/board/MoodboardLayersPanel.h"
#include "widgets/board/MoodboardTools.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/palette/StickerSheet.h"
#include "widgets/toolbar/TimelineToolbar.h"

namespace nolvex {
namespace {

using testing::drainEvents;

class MoodboardToolsTest : public testing::MoodboardToolsFixture {
 protected:
  // The colour most of a freshly drawn canvas of the open board shows.
  QRgb canvasBackground() {
    // Draws a canvas of its own into an image. Sampling one pixel in three both ways gives 134 x
    // 100 points to count.
    MoodboardCanvas canvas(container());
    canvas.resize(400, 300);
    canvas.show();
    drainEvents();
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.render(&image);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); y += 3) {
      for (int x = 0; x < image.width(); x += 3) ++counts[image.pixel(x, y)];
    }
    QRgb most = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
      // most starts at 0, and value() returns 0 for a colour that was not counted, so the first
      // entry takes over unless some pixels really had that colour. Unlike operator[], value()
      // inserts nothing, which keeps the iterator valid.
      if (it.value() > counts.value(most)) most = it.key();
    }
    return most;
  }
};

// These strings are lookup keys as well as expected text: button() finds a tool by its tooltip, so
// a reworded tooltip must be changed here too.
const QString kSelectTool = QStringLiteral("Select — move and resize");
const QString kLayersTool = QStringLiteral("Layers — everything on this board, by name");
const QString kGlobalBackground = QStringLiteral("Background — open a task's own board to set one");

TEST_F(MoodboardToolsTest, TheCreationRowShowsItsToolsInOrderOnEachBoard) {
  // Opened without a task id, the board has no task to hold pages or a background, so those tools
  // are shown but disabled.
  openBoard(container());
  drainEvents();
  EXPECT_EQ(tools->shownRow(), MoodboardRailRow::creation);
  EXPECT_EQ(shown(), QStringList({kSelectTool, "|", "Page", "|", "Note", "Comment",
                                  "Section — a labelled region to organise a cluster", "Images",
                                  "Sticker — animated, fetched from the web", "Link", "File",
                                  "Paste", "Connect", "|", kGlobalBackground, "|", "Zoom out",
                                  "Zoom in", "Fit everything", kLayersTool}));
  EXPECT_FALSE(button("Page")->isEnabled());
  EXPECT_FALSE(button(kGlobalBackground)->isEnabled());
  EXPECT_FALSE(button(kLayersTool)->isEnabled()) << "an empty board has no layers";
  EXPECT_TRUE(button(kSelectTool)->isChecked());

  openBoard(container(), taskId);
  drainEvents();
  EXPECT_TRUE(button("Page")->isEnabled());
  EXPECT_TRUE(button("Board background")->isEnabled());
  // Turn and Drop page are left out of the row, not disabled, until the layout holds a page.
  EXPECT_FALSE(button("Turn"));
  storePages({Artboard{.id = QStringLiteral("p1"), .position = {0, 0}}});
  card({0, 0}, taskId);
  drainEvents();
  const QStringList withPages = shown();
  // Entries 0 and 1 are the Select tool and its divider, so four entries from index 2 cover the
  // whole page group.
  EXPECT_EQ(withPages.mid(2, 4), QStringList({"Page", "Turn", "Drop page", "|"}));
  EXPECT_TRUE(withPages.contains("Select everything on this board"));
  EXPECT_TRUE(button(kLayersTool)->isEnabled());
}

TEST_F(MoodboardToolsTest, TheRowFollowsTheSelectionAsFoundOnTheBoard) {
  const BoardItem a = card({0, 0});
  const BoardItem b = card({400, 0});
  drainEvents();
  controller().selectItem(a.id);
  drainEvents();
  EXPECT_EQ(tools->shownRow(), MoodboardRailRow::selection);
  EXPECT_TRUE(button("Fit selection"));
  ASSERT_TRUE(boards().deleteBoardItem(a.id));
  drainEvents();
  EXPECT_EQ(tools->shownRow(), MoodboardRailRow::creation) << "the selected card is gone";

  // The card a was deleted above, so just b can be found. The row is still the multi-selection
  // one, because two ids are selected.
  controller().selectItems({a.id, b.id});
  drainEvents();
  EXPECT_EQ(tools->shownRow(), MoodboardRailRow::multiSelection);
  ASSERT_EQ(tools->finds().items.size(), 1u);
  EXPECT_EQ(tools->finds().items[0].id, b.id);
}

TEST_F(MoodboardToolsTest, SelectEndsConnectingOnlyAndConnectAndSelectAllActOnTheBoard) {
  const BoardItem a = card({0, 0});
  const BoardItem b = card({400, 0});
  drainEvents();
  // A copy of the whole state, so that a change to any compared part of it by the tap would show.
  const MoodboardState before = controller().state();
  tap(kSelectTool);
  EXPECT_EQ(controller().state(), before) << "outside connect mode Select does nothing";

  tap("Connect");
  EXPECT_TRUE(controller().state().connecting);
  // The tool's tooltip changes with the mode, so it has to be looked up again under its new name.
  EXPECT_TRUE(button("Connecting")->isChecked());
  EXPECT_FALSE(button(kSelectTool)->isChecked());
  tap(kSelectTool);
  EXPECT_FALSE(controller().state().connecting);

  tap("Select everything on this board");
  EXPECT_EQ(controller().state().selectedItemIds, QStringList({a.id, b.id}));
  EXPECT_EQ(tools->shownRow(), MoodboardRailRow::multiSelection);
}

TEST_F(MoodboardToolsTest, ZoomAndFitMoveTheView) {
  // One step is a factor of 1.25, starting from the scale of 1 that SetUp() leaves, and zooming
  // out takes the same step back.
  tap("Zoom in");
  EXPECT_DOUBLE_EQ(controller().state().viewport.scale, 1.25);
  tap("Zoom out");
  EXPECT_DOUBLE_EQ(controller().state().viewport.scale, 1.0);
  // Moves and scales the view first; otherwise the checks after the fit would pass even if it did
  // nothing.
  controller().panBy({120, 40});
  tap("Zoom in");
  tap("Fit everything");
  EXPECT_EQ(controller().state().viewport.offset, QPointF(0, 0)) << "an empty board";
  EXPECT_DOUBLE_EQ(controller().state().viewport.scale, 1.0);

  const BoardItem a = card({2000, 2000});
  drainEvents();
  controller().selectItem(a.id);
  drainEvents();
  tap("Fit selection");
  const BoardViewport view = controller().state().viewport;
  // A board position becomes a view position by scaling it and adding the offset. The card's
  // middle must land on the middle of the 800 x 600 view, within a pixel.
  const QPointF centre = BoardItemX::visualRect(a).center() * view.scale + view.offset;
  EXPECT_NEAR(centre.x(), 400, 1);
  EXPECT_NEAR(centre.y(), 300, 1);
}

TEST_F(MoodboardToolsTest, PasteAddsALinkOrANoteOfTheTrimmedTextOrSaysNothingIsThere) {
  auto clipboard = testing::installRecordingClipboard(container());
  struct Case {
    QString text;
    BoardItemKind kind;
    QString content;
  };
  // The text is trimmed before it is stored. A mailto: address becomes a note, so having a scheme
  // is not enough to make a link.
  const Case cases[] = {
      {" https://x.y ", BoardItemKind::link, "https://x.y"},
      {"mailto:a@b.c", BoardItemKind::note, "mailto:a@b.c"},
      {"  buy milk \n", BoardItemKind::note, "buy milk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    clipboard->setText(c.text);
    tap("Paste");
    const BoardItems items = onBoard();
    // The newest item is at the back, and back() must not be called on an empty list.
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(BoardItemX::itemKind(items.back()), c.kind);
    EXPECT_EQ(items.back().content, c.content);
  }
  const size_t count = onBoard().size();
  clipboard->setText(QStringLiteral("   "));
  tap("Paste");
  EXPECT_EQ(onBoard().size(), count);
  EXPECT_EQ(snack(), QStringLiteral("Nothing on the clipboard"));
}

TEST_F(MoodboardToolsTest, LinkAddsOnlyAWebAddress) {
  struct Case {
    const char* name;
    QString typed;
    bool save;
    size_t added;
    QString snack;
  };
  const Case cases[] = {
      {"cancel", "https://x.y", false, 0, ""},
      {"spaces", "   ", true, 0, ""},
      {"no scheme", "x.y/page", true, 0, "That does not look like a web link"},
      {"web link", "  https://x.y/page ", true, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Blanks the snack bar, or the message from "no scheme" could still be read in "web link",
    // which expects none.
    windowSnackBar(container(), tools).showMessage(QString(), 1);
    const size_t before = onBoard().size();
    tap("Link");
    // findChild returns the first match, so the dialog of the previous case has to be gone from
    // the window by now.
    auto* dialog = openDialog<AskTextDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Add a link"));
    EXPECT_EQ(dialog->field()->placeholderText(), QStringLiteral("https://…"));
    dialog->field()->setText(c.typed);
    (c.save ? dialog->saveButton() : dialog->cancelButton())->click();
    drainEvents();
    EXPECT_EQ(onBoard().size(), before + c.added);
    EXPECT_EQ(snack(), c.snack);
  }
  EXPECT_EQ(onBoard().back().content, QStringLiteral("https://x.y/page"));
}

TEST_F(MoodboardToolsTest, PickedImagesAndFilesAreKeptAndAimedOneStepApartInPickOrder) {
  openBoard(container(), taskId);
  drainEvents();
  auto picker = testing::installFakeFilePicker(container());
  struct Case {
    QString tool;
    FileKind asked;
    BoardItemKind kind;
    QStringList names;
  };
  const Case cases[] = {
      {"Images", FileKind::Image, BoardItemKind::image, {"one.png", "two.png", "three.png"}},
      {"File", FileKind::Any, BoardItemKind::file, {"plan.pdf", "notes.txt", "song.mp3"}},
  };
  const QString attachments = QDir(supportFolder()).filePath(QStringLiteral("attachments"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool.toStdString());
    // The originals lie outside the attachments folder, so a card that merely pointed at its
    // source would fail the path check below.
    QTemporaryDir source;
    QStringList picked;
    for (const QString& name : c.names) {
      // The file closes at the end of the loop body, which flushes its bytes before the tool is
      // tapped.
      QFile file(source.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("bytes");
      picked.append(file.fileName());
    }
    picker->openAnswer = picked;
    // The items and the drop point are read before the tap, because the replay below has to start
    // from the same board as the tool did.
    const BoardItems before = onBoard();
    const QPointF drop = controller().dropPoint();
    tap(c.tool);
    EXPECT_EQ(picker->pickedKinds.back(), c.asked);
    ASSERT_TRUE(testing::pumpUntil([&] { return onBoard().size() == before.size() + 3; }));

    // Replays the placement: file i aims at the drop point plus i times (24, 18), so the third
    // aims 48 right and 36 down, and freeSpotNear settles the final place. Each placed card joins
    // the list before the next is tried, because it takes up room too. Positions are compared
    // index by index, which ties the cards to the order of picking.
    std::vector<BoardItem> expected = before;
    const QSizeF size = BoardItemKindX::defaultSize(c.kind);
    for (int i = 0; i < 3; ++i) {
      BoardItem placed;
      const QPointF spot = freeSpotNear(expected, drop + QPointF(24, 18) * i, size);
      placed.x = spot.x();
      placed.y = spot.y();
      placed.width = size.width();
      placed.height = size.height();
      expected.push_back(placed);
    }
    const BoardItems items = onBoard();
    for (size_t i = before.size(); i < items.size(); ++i) {
      SCOPED_TRACE(i);
      // On the second pass the board already holds the three images, so the index into the picked
      // files has to be counted from the first new card.
      const size_t n = i - before.size();
      EXPECT_EQ(BoardItemX::itemKind(items[i]), c.kind);
      EXPECT_EQ(BoardItemX::position(items[i]), BoardItemX::position(expected[i]));
      const QFileInfo kept(items[i].content);
      EXPECT_EQ(kept.absolutePath(), QDir(attachments).absolutePath());
      // one.png is kept under the first eight characters of the task id, an underscore and "one";
      // the rest of the name is left open.
      EXPECT_TRUE(kept.fileName().startsWith(taskId.left(8) + QStringLiteral("_") +
                                             QFileInfo(picked[n]).baseName()));
      EXPECT_TRUE(kept.exists());
    }
  }
}

TEST_F(MoodboardToolsTest, APickedStickerIsKeptAndAddedAsAnImageAtTheDropPoint) {
  openBoard(container(), taskId);
  drainEvents();
  QTemporaryDir source;
  QFile sticker(source.filePath(QStringLiteral("party_popper.webp")));
  ASSERT_TRUE(sticker.open(QIODevice::WriteOnly));
  sticker.write("webp");
  // This file object lives until the test ends, so it is closed by hand; otherwise the bytes could
  // still be buffered when the sticker is picked.
  sticker.close();
  const QPointF drop = controller().dropPoint();
  tap("Sticker — animated, fetched from the web");
  StickerSheet* sheet = nullptr;
  // The search covers the whole application, so it does not matter which widget the sheet belongs
  // to.
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* found = qobject_cast<StickerSheet*>(widget)) sheet = found;
  }
  ASSERT_TRUE(sheet);
  // The pointer turns null if the sheet is deleted, so the last check can accept either a deleted
  // or a hidden sheet without touching freed memory.
  QPointer<StickerSheet> open(sheet);
  sheet->pick(sticker.fileName(), QStringLiteral("Party popper"));
  ASSERT_TRUE(testing::pumpUntil([&] { return onBoard().size() == 1; }));
  drainEvents();
  const BoardItem added = onBoard()[0];
  EXPECT_EQ(BoardItemX::itemKind(added), BoardItemKind::image);
  // The board was empty, so the drop point itself is free and no shift is expected.
  EXPECT_EQ(BoardItemX::position(added), drop);
  const QFileInfo kept(added.content);
  EXPECT_EQ(kept.absolutePath(),
            QDir(QDir(supportFolder()).filePath(QStringLiteral("attachments"))).absolutePath());
  // The kept name follows the file name, party_popper, and not the label "Party popper" passed
  // with it.
  EXPECT_TRUE(kept.fileName().startsWith(taskId.left(8) + QStringLiteral("_party_popper")));
  EXPECT_TRUE(kept.exists());
  EXPECT_TRUE(testing::pumpUntil([&] { return open.isNull() || !open->isVisible(); }))
      << "the sheet closes once the sticker is on the board";
}

TEST_F(MoodboardToolsTest, PageToolsShowAndHideWithThePages) {
  openBoard(container(), taskId);
  drainEvents();
  tap("Page");
  ASSERT_TRUE(button("Turn"));
  tap("Turn");
  // row() reads the task again, so this checks the stored layout and not just what the rail shows.
  EXPECT_TRUE(TaskBlockX::boardLayout(*row()).artboards[0].landscape);
  tap("Drop page");
  EXPECT_TRUE(TaskBlockX::boardLayout(*row()).artboards.isEmpty());
  EXPECT_FALSE(button("Turn"));
  EXPECT_FALSE(button("Drop page"));
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Board pages"));
}

TEST_F(MoodboardToolsTest, BackgroundSheetStoresClearsOrLeavesTheColour) {
  openBoard(container(), taskId);
  drainEvents();
  // Opens the sheet anew for each choice. The chooser must return a button, as its result is
  // clicked at once.
  const auto pick = [&](std::function<QAbstractButton*(BoardColourSheet*)> choose) {
    tap("Board background");
    auto* sheet = openDialog<BoardColourSheet>();
    ASSERT_TRUE(sheet);
    choose(sheet)->click();
    drainEvents();
  };
  const QRgb tone = kStudioTones[2];
  // The return type is spelled out because a swatch pointer and nullptr would not deduce to one
  // type.
  pick([&](BoardColourSheet* sheet) -> QAbstractButton* {
    for (BoardColourSwatch* swatch : sheet->swatches()) {
      if (swatch->colour() == tone) return swatch;
    }
    return nullptr;
  });
  EXPECT_EQ(TaskBlockX::boardLayout(*row()).backgroundColor, tone);
  EXPECT_EQ(canvasBackground(), tone) << "the canvas paints the stored tone";
  // Cancelling must leave the tone from the first pick in place.
  pick([](BoardColourSheet* sheet) { return sheet->cancelButton(); });
  EXPECT_EQ(TaskBlockX::boardLayout(*row()).backgroundColor, tone);
  // The last swatch stands for no colour: it clears the stored value, and the canvas goes back to
  // the theme's background.
  pick([](BoardColourSheet* sheet) -> QAbstractButton* { return sheet->swatches().back(); });
  EXPECT_EQ(TaskBlockX::boardLayout(*row()).backgroundColor, std::nullopt);
  EXPECT_EQ(canvasBackground(), container().read(themeColorsProvider).state().background);
}

TEST_F(MoodboardToolsTest, OnAnUnreadableLayoutThePageAndBackgroundToolsChangeNothing) {
  // The page is stored while the layout is still readable, so that Turn appears and shows that the
  // rail has taken the layout in before it is spoiled.
  storePages({Artboard{.id = QStringLiteral("p1"), .position = {0, 0}}});
  openBoard(container(), taskId);
  drainEvents();
  ASSERT_TRUE(button("Turn"));
  TaskBlock spoiled = *row();
  // The text breaks off inside the first page object, so it cannot be parsed as JSON. It is
  // written straight to the database, because setBoardLayout() takes a BoardLayout and not raw
  // text.
  spoiled.boardFrameJson = QStringLiteral(R"({"a":[{"id":"p1","x":0,)");
  ASSERT_TRUE(db().upsertBlock(spoiled.toCompanion()));
  drainEvents();
  for (const QString& name : {QStringLiteral("Page"), QStringLiteral("Board background")}) {
    SCOPED_TRACE(name.toStdString());
    tap(name);
    EXPECT_FALSE(openDialog<BoardColourSheet>()) << "no sheet over a layout that cannot be read";
    // The stored text must stay exactly as it was. A tool that treated it as an empty layout would
    // write a new one over it and lose the pages.
    EXPECT_EQ(row()->boardFrameJson, spoiled.boardFrameJson);
  }
}

TEST_F(MoodboardToolsTest, TheLayersPopoverListsTheBoardLiveAndKeepsOpenForItsButtons) {
  card({0, 0});
  card({0, 400}, std::nullopt, BoardItemKind::section);
  const BoardItem mid = card({400, 0}, std::nullopt, BoardItemKind::comment);
  const BoardItem top = card({800, 0});
  ASSERT_TRUE(boards().setBoardItemText(top.id, QStringLiteral("  Top card "), std::nullopt));
  drainEvents();
  tap(kLayersTool);
  AbovePopover* popover = tools->layersPopover();
  ASSERT_TRUE(popover);
  // Four cards at 40 each on top of the base of 60.
  EXPECT_EQ(popover->estimatedHeight(), 220);
  auto* panel = qobject_cast<LayersPanel*>(popover->child());
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->width(), 260);
  EXPECT_EQ(panel->headerText(), QStringLiteral("4 on this board"));
  const auto titles = [&] {
    QStringList list;
    for (LayerRow* row : panel->rows()) list.append(row->title());
    return list;
  };
  // Cards added later lie higher, so the list runs against the order of creation, except that the
  // section, added second, comes last.
  EXPECT_EQ(titles(), QStringList({"Top card", "Empty comment", "Empty note", "Section"}));

  LayerRow* lowRow = panel->rows()[2];
  lowRow->findChild<QPushButton*>(QStringLiteral("Bring to front"))->click();
  drainEvents();
  EXPECT_TRUE(tools->layersPopover()) << "the buttons keep the popover open";
  EXPECT_EQ(titles(), QStringList({"Empty note", "Top card", "Empty comment", "Section"}));
  // The rows are fetched again, since the note has moved from index 2 to index 0.
  panel->rows()[0]->findChild<QPushButton*>(QStringLiteral("Send to back"))->click();
  drainEvents();
  // Sending to the back stops short of the sections: the note becomes the last card, at index 2,
  // and the section stays below it.
  EXPECT_EQ(titles().back(), QStringLiteral("Section"));
  EXPECT_EQ(titles()[2], QStringLiteral("Empty note"));

  ASSERT_TRUE(boards().deleteBoardItem(mid.id));
  drainEvents();
  EXPECT_EQ(panel->headerText(), QStringLiteral("3 on this board"));

  {
    LayerRow* row = panel->rows()[0];
    // The id is copied before the click, because picking the row closes the popover that holds it.
    const QString id = row->itemId();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // The events go straight to the row, with no hit test on the way. Both are needed to make up a
    // full click.
    QApplication::sendEvent(row, &press);
    QApplication::sendEvent(row, &release);
    drainEvents();
    EXPECT_EQ(controller().state().selectedItemIds, QStringList({id}));
    EXPECT_FALSE(tools->layersPopover()) << "picking a row closes the popover";
  }
}

TEST_F(MoodboardToolsTest, TheLayersPopoverIsCappedAt360) {
  // Eight cards are the fewest that reach the cap: 60 + 8 * 40 = 380, while seven need 340.
  for (int i = 0; i < 8; ++i) card({i * 300.0, 0});
  drainEvents();
  tap(kLayersTool);
  ASSERT_TRUE(tools->layersPopover());
  EXPECT_EQ(tools->layersPopover()->estimatedHeight(), 360);
}

TEST_F(MoodboardToolsTest, AskForTextAnswersTheTypedTextUntrimmedOrNothing) {
  enum class Close { enter, save, cancel, dismiss };
  struct Case {
    Close close;
    std::optional<QString> answer;
  };
  const Case cases[] = {{Close::enter, QStringLiteral("  typed ")},
                        {Close::save, QStringLiteral("  typed ")},
                        {Close::cancel, std::nullopt},
                        {Close::dismiss, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.close));
    // The count shows that the callback runs exactly once, and the preset "unset" tells an answer
    // of nothing from no answer at all. Both are captured by reference, so the answer has to
    // arrive before this pass ends.
    int answers = 0;
    std::optional<QString> got = QStringLiteral("unset");
    askForText(container(), &window, QStringLiteral("hint"), QStringLiteral("Title"),
               [&](std::optional<QString> answer) {
                 ++answers;
                 got = answer;
               },
               QStringLiteral("start"));
    auto* dialog = openDialog<AskTextDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("start"));
    // Without a focused window in the application no field can have the focus, so the check counts
    // only when there is one.
    EXPECT_TRUE(dialog->field()->hasFocus() || !QApplication::focusWindow());
    dialog->field()->setText(QStringLiteral("  typed "));
    switch (c.close) {
      case Close::enter:
        // Emitting the signal stands in for the Enter key and does not depend on the keyboard
        // focus.
        emit dialog->field()->returnPressed();
        break;
      case Close::save:
        dialog->saveButton()->click();
        break;
      case Close::cancel:
        dialog->cancelButton()->click();
        break;
      case Close::dismiss:
        // Closes the dialog through its layer, without either button; this must answer like
        // Cancel.
        DialogLayer::of(dialog)->dismiss();
        break;
    }
    drainEvents();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(got, c.answer);
  }
}

TEST_F(MoodboardToolsTest, TheTimelineToolbarShowsTheRailWithItsOwnButtonsWhileTheBoardIsOpen) {
  TimelineToolbar toolbar(container());
  toolbar.resize(1200, 60);
  toolbar.show();
  drainEvents();
  EXPECT_FALSE(toolbar.findChild<MoodboardTools*>());
  openBoard(container(), taskId);
  drainEvents();
  // The fixture's window has a rail of its own, so the search is limited to the toolbar, whose
  // rail does not use the plain buttons.
  auto* rail = toolbar.findChild<MoodboardTools*>();
  ASSERT_TRUE(rail);
  EXPECT_TRUE(rail->isVisible());
  const BoardItem note = card({0, 0}, taskId);
  drainEvents();
  controller().selectItem(note.id);
  drainEvents();
  EXPECT_EQ(rail->shownRow(), MoodboardRailRow::selection);
  EXPECT_TRUE(rail->tool(QStringLiteral("Write in this note")));
  closeBoard(container());
  drainEvents();
  // Closing the board takes the rail out of the toolbar, so the rail pointer must not be used from
  // here on.
  EXPECT_FALSE(toolbar.findChild<MoodboardTools*>());
}

}  // namespace
}  // namespace nolvex
