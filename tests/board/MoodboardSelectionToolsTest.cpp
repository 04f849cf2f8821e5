/*
 * Drives the toolbar row that appears for a selected card, several cards or a string. A test
 * selects something through the controller, drains the event loop so the row is rebuilt, finds a
 * button by its text and taps it, then checks the stored rows, the undo history and the selection.
 * Button texts carry state such as the angle, the string's shape or the number of cards, so
 * finding a button is often a check in itself. Links, file reveals and sound go to recorders or
 * fakes installed in the container.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <numbers>

#include "MoodboardToolsFixture.h"
#include "models/board/BoardConnectionStyle.h"
#include "models/board/BoardItemX.h"
#include "models/board/BoardPlacement.h"
#include "platform/LinkLauncher.h"
#include "platform/PlatformCells.h"
#include "state/board/OpenBoard.h"
#include "state/sound/BoardAudioController.h"
#include "support/FakeAudio.h"
#include "widgets/board/AskForText.h"
#include "widgets/board/BoardColourSheet.h"
#include "widgets/common/FileReveal.h"

namespace nolvex {
namespace {

using testing::drainEvents;

const QString kRemoveCard = QStringLiteral("Remove from board");
const QString kRemoveString = QStringLiteral("Remove this string");
const QString kLockTool = QStringLiteral("Lock in place");
const QString kLockedTool = QStringLiteral("Locked — tap to let it move again");

double degreesOf(double radians) {
  return radians * 180.0 / std::numbers::pi;
}

class MoodboardSelectionToolsTest : public testing::MoodboardToolsFixture {
 protected:
  // The tools between the rail's Select and zoom parts: the middle row alone.
  QStringList middleRow() {
    const QStringList all = shown();
    // Drops the two entries at the front and the one just before "Zoom out". With "Zoom out" at
    // index 12, mid(2, 9) returns the entries 2 to 10 and leaves out the separator-side entry at
    // 11.
    return all.mid(2, all.indexOf(QStringLiteral("Zoom out")) - 3);
  }
  // Draining is part of selecting: the row is rebuilt from the published state, so its buttons
  // match the new selection only after the events have run.
  void select(const BoardItem& item) {
    controller().selectItem(item.id);
    drainEvents();
  }
  // Two things can go wrong: the call can fail, or it can succeed without giving a connection.
  // Both are reported, and a default connection is returned because ASSERT macros do not work in a
  // function that returns a value.
  BoardConnection join(const BoardItem& from, const BoardItem& to, const QString& label = {}) {
    auto joined = boards().connectBoardItems(from.id, to.id, label);
    EXPECT_TRUE(joined && joined.value());
    drainEvents();
    return joined && joined.value() ? *joined.value() : BoardConnection();
  }
  // Reads the strings afresh on each call, so a test sees what was stored and not its own earlier
  // copy. A failed read and an unknown id both give no value.
  std::optional<BoardConnection> storedString(const QString& id) {
    auto all = boards().boardConnections();
    if (!all) return std::nullopt;
    for (const BoardConnection& connection : *all) {
      if (connection.id == id) return connection;
    }
    return std::nullopt;
  }
  size_t stringCount() { return boards().boardConnections().valueOr({}).size(); }
  QString undoLabel() { return undo().state().undoLabel.value_or(QString()); }
  // Returns the sheet while it is still open, so the caller has to finish it with a swatch or with
  // Cancel. The title is searched among all labels because the sheet is shared by cards, strings
  // and multi-selections and differs only there.
  BoardColourSheet* tapForSheet(const QString& tool, const QString& title) {
    tap(tool);
    auto* sheet = openDialog<BoardColourSheet>();
    EXPECT_TRUE(sheet);
    if (!sheet) return nullptr;
    bool titled = false;
    for (QLabel* label : sheet->findChildren<QLabel*>()) titled |= label->text() == title;
    EXPECT_TRUE(titled) << title.toStdString();
    return sheet;
  }
  // Returns null when the sheet offers no such colour. Only swatches are returned, which is what
  // lets a caller cast the button back to a swatch.
  static QAbstractButton* swatchOf(BoardColourSheet* sheet, QRgb colour) {
    for (BoardColourSwatch* swatch : sheet->swatches()) {
      if (swatch->colour() == colour) return swatch;
    }
    return nullptr;
  }
  BoardItem fileCard(const QString& path) {
    auto added = boards().addBoardItem({0, 0}, std::nullopt, BoardItemKind::file, path);
    EXPECT_TRUE(added);
    drainEvents();
    return added.valueOr({});
  }
  // Creates a real file, since some tools appear only when the file exists. Its content is a few
  // plain bytes, so the tools cannot depend on valid audio or PDF data.
  QString writeFile(const QString& name) {
    QFile file(files.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("bytes");
    return file.fileName();
  }

  // Lives as long as the fixture and deletes its files when destroyed, so paths stored on cards
  // stay valid throughout a test.
  QTemporaryDir files;
};

TEST_F(MoodboardSelectionToolsTest, TheSelectionRowShowsEachCardsToolsInOrder) {
  storePages({Artboard{.id = QStringLiteral("p1"), .position = {0, 0}}});
  const QString pdf = writeFile(QStringLiteral("plan.pdf"));
  // The expected row is put together in display order: this start, the page tool on a task board,
  // the turning tools, the tools for the kind of card, and removal last.
  const QStringList common = {"Done", "|", "Colour"};
  const QStringList turning = {kLockTool, "Duplicate (Ctrl+D)", "Rotate left", "Rotate right"};
  struct Case {
    const char* name;
    bool taskBoard;
    BoardItemKind kind;
    QString content;
    QStringList kindTools;
  };
  const Case cases[] = {
      {"note on the moodboard", false, BoardItemKind::note, "", {"Write in this note"}},
      {"link", false, BoardItemKind::link, "https://x.y", {"Open in browser"}},
      {"image", false, BoardItemKind::image, "/gone.png", {}},
      {"existing file", false, BoardItemKind::file, pdf, {"Show in file manager"}},
      {"note on a paged task board", true, BoardItemKind::note, "", {"Write in this note"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<QString> board =
        c.taskBoard ? std::optional<QString>(taskId) : std::nullopt;
    openBoard(container(), board);
    drainEvents();
    auto added = boards().addBoardItem({0, 0}, board, c.kind, c.content);
    ASSERT_TRUE(added);
    drainEvents();
    // Earlier cases may leave their cards on the same board; selecting only the new one keeps them
    // out of the row.
    select(added.value());
    QStringList expected = common;
    if (c.taskBoard) expected.append("Align to page");
    expected += turning;
    expected += c.kindTools;
    expected.append(kRemoveCard);
    EXPECT_EQ(middleRow(), expected);
  }

  const BoardItem a = card({0, 0});
  const BoardItem b = card({400, 0});
  const BoardConnection string = join(a, b);
  controller().selectConnection(string.id);
  drainEvents();
  // A string has neither a position nor an angle of its own, so its row has no lock, turn or
  // duplicate tools. A new string starts as a bezier.
  EXPECT_EQ(middleRow(), QStringList({"Done", "|", "Colour", "Shape: bezier — tap for straight",
                                      "Name this string", kRemoveString}));
}

TEST_F(MoodboardSelectionToolsTest, LockTogglesWithItsOwnUndoLabels) {
  const BoardItem a = card({0, 0});
  select(a);
  tap(kLockTool);
  EXPECT_TRUE(stored(a.id)->locked);
  EXPECT_EQ(undoLabel(), QStringLiteral("Lock card"));
  // The same tool changes its text with the card's state, so the old text must no longer be found.
  ASSERT_TRUE(button(kLockedTool));
  EXPECT_FALSE(button(kLockTool));
  tap(kLockedTool);
  EXPECT_FALSE(stored(a.id)->locked);
  EXPECT_EQ(undoLabel(), QStringLiteral("Unlock card"));
  EXPECT_TRUE(button(kLockTool));
}

TEST_F(MoodboardSelectionToolsTest, RotationTurnsByFifteenDegreesIntoOneTurnAndStraightens) {
  const BoardItem a = card({0, 0});
  select(a);
  EXPECT_FALSE(button("Straighten"));
  tap("Rotate left");
  // 0 - 15 degrees is stored as 345 and not as -15: 345 * pi / 180 = 6.0214.
  EXPECT_NEAR(stored(a.id)->angle, 6.0214, 1e-4) << "345 degrees, within one turn";
  EXPECT_EQ(undoLabel(), QStringLiteral("Rotate card"));
  EXPECT_TRUE(button("Rotate right (345°)"));
  EXPECT_TRUE(button("Straighten"));
  tap("Straighten");
  EXPECT_EQ(stored(a.id)->angle, 0);

  // rotateBoardItem sets the angle outright and does not add to it, so this starts again from
  // exactly 30 degrees.
  ASSERT_TRUE(boards().rotateBoardItem(a.id, 30 * std::numbers::pi / 180));
  drainEvents();
  EXPECT_TRUE(button("Rotate right (30°)"));
  tap("Rotate left");
  tap("Rotate left");
  // Two steps of 15 degrees taken from 30 in radians may leave a tiny remainder. Without the snap
  // to 0, Straighten would stay visible on a card that looks upright.
  EXPECT_EQ(stored(a.id)->angle, 0) << "a turn within a millionth of 0 is stored as 0";
  EXPECT_FALSE(button("Straighten"));
  EXPECT_TRUE(button("Rotate right"));
  tap("Rotate right");
  EXPECT_NEAR(degreesOf(stored(a.id)->angle), 15, 1e-9);

  ASSERT_TRUE(boards().rotateBoardItem(a.id, 0.3 * std::numbers::pi / 180));
  drainEvents();
  // The text rounds to whole degrees, so 0.3 shows no number, while Straighten goes by the stored
  // angle and remains.
  EXPECT_TRUE(button("Rotate right"));
  EXPECT_TRUE(button("Straighten")) << "0.3 degrees is still turned";

  QPushButton* left = button("Rotate left");
  // Both clicks happen before any event is handled, so the second must start from the stored
  // angle: 0.3 - 15 - 15 gives 330.3. An angle remembered when the row was built would give 345.3.
  left->click();
  left->click();
  drainEvents();
  EXPECT_NEAR(degreesOf(stored(a.id)->angle), 330.3, 1e-9) << "taps before the row is rebuilt";
}

TEST_F(MoodboardSelectionToolsTest, AlignToPageMovesTheCardOntoTheLastPage) {
  // The page used is the last in the list, not the nearest or the first: with the page at (2000,
  // 2000) the results below would lie far from 24.
  storePages({Artboard{.id = QStringLiteral("far"), .position = {2000, 2000}},
              Artboard{.id = QStringLiteral("last"), .position = {0, 0}}});
  openBoard(container(), taskId);
  drainEvents();
  const BoardItem wide = boards().addBoardItem({5000, 300}, taskId, BoardItemKind::note).value();
  ASSERT_TRUE(boards().resizeBoardItem(wide.id, {600, 120}, BoardItemKind::note));
  const BoardItem small = boards().addBoardItem({9000, -400}, taskId, BoardItemKind::note).value();
  ASSERT_TRUE(boards().resizeBoardItem(small.id, {100, 100}, BoardItemKind::note));
  drainEvents();

  select(*stored(wide.id));
  tap("Align to page");
  // At 600 wide the card has no room between the page's margins, so it is placed at the left
  // margin of 24.
  EXPECT_EQ(stored(wide.id)->x, 24);
  EXPECT_EQ(undoLabel(), QStringLiteral("Move card"));
  select(*stored(small.id));
  tap("Align to page");
  // The card comes from far to the right and above. 471.28 + 100 + 24 = 595.28, so its right edge
  // stops a margin of 24 before that bound, and y is raised from -400 to 24.
  EXPECT_NEAR(stored(small.id)->x, 471.28, 1e-9);
  EXPECT_EQ(stored(small.id)->y, 24);

  openBoard(container());
  drainEvents();
  select(card({0, 0}));
  EXPECT_FALSE(button("Align to page")) << "the moodboard has no pages";
}

TEST_F(MoodboardSelectionToolsTest, DuplicateSelectsTheCopyAndDoesNothingForAVanishedCard) {
  const BoardItem a = card({0, 0});
  select(a);
  tap("Duplicate (Ctrl+D)");
  const BoardItems items = onBoard();
  ASSERT_EQ(items.size(), 2u);
  // Picks the copy by ruling out the known id, so the test does not depend on the order in which
  // the board lists its cards.
  const BoardItem copy = items[0].id == a.id ? items[1] : items[0];
  EXPECT_EQ(controller().state().selectedItemIds, QStringList({copy.id}));
  EXPECT_FALSE(BoardItemX::visualRect(copy).intersects(BoardItemX::visualRect(a)));

  QPushButton* duplicate = button("Duplicate (Ctrl+D)");
  ASSERT_TRUE(duplicate);
  ASSERT_TRUE(boards().deleteBoardItem(copy.id));
  // The button is fetched and clicked without draining, so the row still shows a card that the
  // store has already lost. The click must add nothing and leave the selection as it is.
  duplicate->click();
  EXPECT_EQ(controller().state().selectedItemIds, QStringList({copy.id}));
  drainEvents();
  EXPECT_EQ(onBoard().size(), 1u);
}

TEST_F(MoodboardSelectionToolsTest, TheMultiSelectionRowShowsDistributeFromThreeCards) {
  const BoardItem a = card({0, 0});
  const BoardItem b = card({400, 100});
  const BoardItem c = card({900, 40});
  const QStringList aligns = {"Align left", "Align centre", "Align right",
                              "Align top",  "Align middle", "Align bottom"};
  controller().selectItems({a.id, b.id});
  drainEvents();
  EXPECT_EQ(middleRow(), QStringList({"Done", "|"}) + aligns +
                             QStringList({"|", "Group these 2 — they move and align as one",
                                          "Colour all", "Remove 2 from board"}));
  // Distributing evens out the gaps between cards, and two cards have only one gap, so these tools
  // wait for a third card.
  controller().selectItems({a.id, b.id, c.id});
  drainEvents();
  EXPECT_EQ(middleRow(), QStringList({"Done", "|"}) + aligns +
                             QStringList({"|", "Distribute horizontally", "Distribute vertically",
                                          "|", "Group these 3 — they move and align as one",
                                          "Colour all", "Remove 3 from board"}));
}

TEST_F(MoodboardSelectionToolsTest, AlignAndDistributeMoveEveryCardInOneStepNamedForTheTool) {
  const BoardItem a = card({0, 0});
  const BoardItem b = card({400, 100});
  const BoardItem third = card({1200, 40});
  const std::vector<BoardItem> listed = {a, b, third};
  struct Case {
    QString tool;
    BoardPositions expected;
  };
  const Case cases[] = {
      {"Align left", alignedPositions(listed, BoardAlign::left)},
      {"Align bottom", alignedPositions(listed, BoardAlign::bottom)},
      {"Distribute horizontally", distributedPositions(listed, BoardDistribute::horizontal)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool.toStdString());
    // Each case starts from the listed positions again, because the expected ones were worked out
    // from them and the previous tool has moved the stored cards.
    for (const BoardItem& item : listed) {
      ASSERT_TRUE(boards().moveBoardItem(item.id, BoardItemX::position(item)));
    }
    controller().selectItems({a.id, b.id, third.id});
    drainEvents();
    // Counted after the cards are put back, so those moves do not hide how many steps the tool
    // itself adds.
    const int steps = undo().undoCount();
    tap(c.tool);
    EXPECT_EQ(undo().undoCount(), steps + 1);
    EXPECT_EQ(undoLabel(), c.tool);
    // The expected positions come from the same placement functions the board model offers; this
    // test checks that each result is stored for the right card, not the formulas.
    for (const auto& [id, at] : c.expected) EXPECT_EQ(BoardItemX::position(*stored(id)), at);
  }
}

TEST_F(MoodboardSelectionToolsTest, GroupSelectsTheGroupAndUngroupDissolvesWholeGroups) {
  const BoardItem a = card({0, 0});
  const BoardItem b = card({400, 0});
  const BoardItem c = card({800, 0});
  const BoardItem d = card({1200, 0});
  const BoardItem e = card({1600, 0});
  controller().selectItems({a.id, b.id, c.id});
  drainEvents();
  tap("Group these 3 — they move and align as one");
  EXPECT_EQ(undoLabel(), QStringLiteral("Group cards"));
  EXPECT_EQ(controller().state().selectedItemIds, QStringList({a.id, b.id, c.id}));
  const std::optional<QString> group = stored(a.id)->groupId;
  // The id must not be empty, because an empty group id means the same as none, as the later
  // checks show.
  ASSERT_TRUE(group && !group->isEmpty());
  EXPECT_EQ(stored(b.id)->groupId, group);
  EXPECT_EQ(stored(c.id)->groupId, group);
  EXPECT_TRUE(button("Ungroup"));

  controller().selectItems({a.id, b.id, c.id, d.id});
  drainEvents();
  tap("Group these 4 — they move and align as one");
  // Only d belongs to the group here; e has none, and a, b and c are not selected. Ungroup must
  // still release all four, or the three left out would remain grouped without d.
  controller().selectItems({d.id, e.id});
  drainEvents();
  tap("Ungroup");
  EXPECT_EQ(undoLabel(), QStringLiteral("Ungroup cards"));
  for (const BoardItem& item : {a, b, c, d}) {
    const auto groupId = stored(item.id)->groupId;
    EXPECT_TRUE(!groupId || groupId->isEmpty()) << "every member of the group of four";
  }
  EXPECT_FALSE(button("Ungroup"));

  controller().selectItems({a.id, b.id});
  drainEvents();
  tap("Group these 2 — they move and align as one");
  // Selects a by itself through the controller, so b is released only because it shares a group
  // with a.
  select(*stored(a.id));
  tap("Ungroup");
  EXPECT_TRUE(stored(b.id)->groupId.value_or(QString()).isEmpty()) << "one card's Ungroup";
}

TEST_F(MoodboardSelectionToolsTest, StringToolsCycleTheShapeAndNameOrClearTheLabel) {
  const BoardItem a = card({0, 0});
  const BoardItem b = card({400, 0});
  const BoardConnection string = join(a, b, QStringLiteral("cites"));
  controller().selectConnection(string.id);
  drainEvents();
  // Each text names the current shape and the next one. The following tap works only if the
  // previous one moved the cycle on, so the loop checks the order and ends at bezier again.
  for (const char* shape : {"Shape: bezier — tap for straight", "Shape: straight — tap for elbow",
                            "Shape: elbow — tap for bezier"}) {
    tap(QString::fromUtf8(shape));
  }
  EXPECT_EQ(storedString(string.id)->style, QStringLiteral("bezier"));
  tap("Shape: bezier — tap for straight");
  EXPECT_EQ(BoardConnectionStyleX::connectionStyle(*storedString(string.id)),
            BoardConnectionStyle::straight);

  struct Case {
    QString typed;
    bool save;
    QString stored;
    QString tool;
  };
  // The cases build on one another: the first cancels and keeps "cites", the second stores the
  // typed text without its outer spaces, and the third, only spaces, clears the label and brings
  // back the tool for an unnamed string.
  const Case cases[] = {
      {"  led to ", false, "cites", "Rename \"cites\""},
      {"  led to ", true, "led to", "Rename \"led to\""},
      {"   ", true, "", "Name this string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    const QString before = storedString(string.id)->label;
    tap(before.isEmpty() ? QStringLiteral("Name this string")
                         : QStringLiteral("Rename \"%1\"").arg(before));
    auto* dialog = openDialog<AskTextDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Name this string"));
    EXPECT_EQ(dialog->field()->placeholderText(), QStringLiteral("cites, contradicts, led to…"));
    // The field opens with the current label, so saving without typing keeps the name.
    EXPECT_EQ(dialog->field()->text(), before);
    dialog->field()->setText(c.typed);
    (c.save ? dialog->saveButton() : dialog->cancelButton())->click();
    drainEvents();
    EXPECT_EQ(storedString(string.id)->label, c.stored);
    EXPECT_TRUE(button(c.tool));
  }
}

TEST_F(MoodboardSelectionToolsTest, FileCardsOfferPlayOrShowInFileManagerByKindAndPresence) {
  QStringList revealed;
  // Replaces the real file manager with a recorder that reports success, so nothing opens during
  // the test and the requested path can be compared.
  container().overrideWith(fileRevealerProvider, FileRevealer([&](const QString& path) {
                             revealed.append(path);
                             return true;
                           }));
  const QString pdf = writeFile(QStringLiteral("plan.pdf"));
  const QString gone = writeFile(QStringLiteral("gone.pdf"));
  struct Case {
    QString path;
    bool play;
    bool reveal;
  };
  // An audio path offers Play even when the file is missing, while Show in file manager needs the
  // file to be there. A missing file that is not audio therefore offers neither.
  const Case cases[] = {
      {files.filePath(QStringLiteral("missing.mp3")), true, false},
      {pdf, false, true},
      {gone, false, false},
  };
  // The file is written and then deleted, so this path differs from the PDF case only in the
  // file's absence.
  ASSERT_TRUE(QFile::remove(gone));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    select(fileCard(c.path));
    EXPECT_EQ(bool(button("Play this audio")), c.play);
    EXPECT_EQ(bool(button("Show in file manager")), c.reveal);
  }
  const BoardItems items = onBoard();
  const auto pdfCard = std::find_if(items.begin(), items.end(),
                                    [&](const BoardItem& item) { return item.content == pdf; });
  ASSERT_NE(pdfCard, items.end());
  select(*pdfCard);
  tap("Show in file manager");
  EXPECT_EQ(revealed, QStringList({pdf}));
}

TEST_F(MoodboardSelectionToolsTest, PlayReadsStopWhileThisClipPlays) {
  testing::FakeAudio audio = testing::installFakeAudio(container());
  const BoardItem clip = fileCard(writeFile(QStringLiteral("birds.mp3")));
  const BoardItem other = fileCard(writeFile(QStringLiteral("rain.ogg")));
  select(clip);
  tap("Play this audio");
  ASSERT_TRUE(button("Stop"));
  EXPECT_TRUE(button("Stop")->isChecked());
  EXPECT_EQ(container().read(boardAudioProvider).state(), clip.id);

  // Reports the end of the clip as a player would, without anyone tapping Stop. The button has to
  // follow the player's state and not only its own clicks.
  audio.players->last().state(PlayerState::Completed);
  drainEvents();
  EXPECT_TRUE(button("Play this audio")) << "the clip ended";
  EXPECT_FALSE(button("Play this audio")->isChecked());

  tap("Play this audio");
  // Starts the other card's clip directly through the controller, while the row still belongs to
  // the first card. Only one clip is current, so this row must return to Play.
  ASSERT_TRUE(container().read(boardAudioProvider).toggle(other.id, other.content));
  drainEvents();
  EXPECT_TRUE(button("Play this audio")) << "another clip plays";
  // The other clip is playing now, so this tap switches to the selected card's clip and does not
  // stop the sound. The second tap then stops it and leaves no current clip.
  tap("Play this audio");
  tap("Stop");
  EXPECT_EQ(container().read(boardAudioProvider).state(), std::nullopt);
}

TEST_F(MoodboardSelectionToolsTest, ColourSheetsStoreClearOrLeaveTheColour) {
  const BoardItem a = card({0, 0});
  const BoardItem b = card({400, 0});
  const BoardItem c = card({800, 0});
  const BoardConnection string = join(a, b);
  const QRgb tone = kStudioTones[4];
  const auto cardColour = [&](const BoardItem& item) { return stored(item.id)->colorValue; };
  const auto stringColour = [&] { return storedString(string.id)->colorValue; };

  select(a);
  BoardColourSheet* sheet = tapForSheet("Colour", "Card colour");
  ASSERT_TRUE(sheet);
  swatchOf(sheet, tone)->click();
  drainEvents();
  // The stored colour is a signed 64-bit value, wide enough for a QRgb with its alpha bits set, so
  // the tone compares equal without turning negative.
  EXPECT_EQ(cardColour(a), std::optional<qint64>(tone));
  sheet = tapForSheet("Colour", "Card colour");
  ASSERT_TRUE(sheet);
  // Reopening the sheet marks the colour the card already has, and cancelling from there must
  // leave it untouched.
  EXPECT_TRUE(static_cast<BoardColourSwatch*>(swatchOf(sheet, tone))->isSelected());
  sheet->cancelButton()->click();
  drainEvents();
  EXPECT_EQ(cardColour(a), std::optional<qint64>(tone));
  sheet = tapForSheet("Colour", "Card colour");
  // The last swatch stands for no colour: choosing it clears the stored value and does not write
  // another tone.
  sheet->swatches().back()->click();
  drainEvents();
  EXPECT_EQ(cardColour(a), std::nullopt);

  controller().selectConnection(string.id);
  drainEvents();
  sheet = tapForSheet("Colour", "String colour");
  ASSERT_TRUE(sheet);
  swatchOf(sheet, tone)->click();
  drainEvents();
  EXPECT_EQ(stringColour(), std::optional<qint64>(tone));
  // The string ends at card a, so this catches a sheet that writes to the card instead of the
  // selected string.
  EXPECT_EQ(cardColour(a), std::nullopt);
  sheet = tapForSheet("Colour", "String colour");
  sheet->swatches().back()->click();
  drainEvents();
  EXPECT_EQ(stringColour(), std::nullopt);

  controller().selectItems({a.id, c.id});
  drainEvents();
  sheet = tapForSheet("Colour all", "Colour all");
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->swatches().back()->isSelected()) << "no current colour";
  swatchOf(sheet, tone)->click();
  drainEvents();
  EXPECT_EQ(cardColour(a), std::optional<qint64>(tone));
  EXPECT_EQ(cardColour(c), std::optional<qint64>(tone));
  // Card b lies between the selected cards but is not selected itself, so it must keep having no
  // colour.
  EXPECT_EQ(cardColour(b), std::nullopt);
  sheet = tapForSheet("Colour all", "Colour all");
  sheet->cancelButton()->click();
  drainEvents();
  EXPECT_EQ(cardColour(c), std::optional<qint64>(tone));
}

TEST_F(MoodboardSelectionToolsTest, RemovingCardsIsOneUndoStepThatBringsBackTheirStrings) {
  const BoardItem a = card({0, 0});
  const BoardItem b = card({400, 0});
  const BoardItem c = card({800, 0});
  const BoardItem d = card({1200, 0});
  // Strings a–b, c–a and c–d: removing a takes the first two, whichever end it is on, and leaves
  // only c–d.
  join(a, b);
  join(c, a);
  join(c, d);
  select(a);
  tap(kRemoveCard);
  EXPECT_FALSE(stored(a.id));
  EXPECT_EQ(stringCount(), 1u) << "the card's two strings go with it";
  EXPECT_FALSE(controller().state().hasSelection());
  ASSERT_TRUE(undo().undo());
  drainEvents();
  EXPECT_TRUE(stored(a.id));
  EXPECT_EQ(stringCount(), 3u);

  controller().selectItems({a.id, b.id, c.id});
  drainEvents();
  tap("Remove 3 from board");
  EXPECT_EQ(onBoard().size(), 1u);
  EXPECT_EQ(stringCount(), 0u);
  EXPECT_FALSE(controller().state().hasSelection());
  // Three cards and three strings vanish with one tap. A single undo must restore them together,
  // or the board could be left with cards that lost their strings.
  ASSERT_TRUE(undo().undo());
  drainEvents();
  EXPECT_EQ(onBoard().size(), 4u);
  EXPECT_EQ(stringCount(), 3u) << "one undo brings back every card and string";
}

TEST_F(MoodboardSelectionToolsTest, RemovingAStringRecordsNoUndoStep) {
  const BoardItem a = card({0, 0});
  const BoardItem b = card({400, 0});
  const BoardConnection string = join(a, b);
  controller().selectConnection(string.id);
  drainEvents();
  // Counted after the string was joined, so the comparison covers the removal alone, whether or
  // not joining records a step.
  const int steps = undo().undoCount();
  tap(kRemoveString);
  EXPECT_EQ(stringCount(), 0u);
  EXPECT_EQ(undo().undoCount(), steps);
  EXPECT_FALSE(controller().state().hasSelection());
  EXPECT_TRUE(stored(a.id));
}

// Stands in for the system's link opener: it keeps each URL and reports success, so the test can
// see what was requested without a browser starting.
class BoardLinkRecorder final : public LinkLauncher {
 public:
  bool isAvailable() const override { return true; }
  bool openUrl(const QUrl& url) override {
    urls.append(url);
    return true;
  }
  bool openFile(const QString&) override { return false; }
  QList<QUrl> urls;
};

TEST_F(MoodboardSelectionToolsTest, OpenInBrowserAndWriteInThisNoteActOnTheCard) {
  auto launcher = std::make_shared<BoardLinkRecorder>();
  auto registry = std::make_shared<PlatformRegistry>();
  // Registered under the channel name the real launcher uses, so the tool finds the recorder by
  // its ordinary lookup. The test keeps its own shared pointer in order to read the recorded URLs
  // afterwards.
  registry->registerPlugin(QString::fromLatin1(LinkLauncher::kChannel), launcher);
  container().overrideWith(platformRegistryProvider,
                           std::shared_ptr<const PlatformRegistry>(registry));
  const BoardItem link = boards()
                             .addBoardItem({0, 0}, std::nullopt, BoardItemKind::link,
                                           QStringLiteral("https://x.y/oak"))
                             .value();
  const BoardItem note = card({400, 0});
  select(link);
  tap("Open in browser");
  EXPECT_EQ(launcher->urls, QList<QUrl>({QUrl(QStringLiteral("https://x.y/oak"))}));
  select(note);
  tap("Write in this note");
  // The tool only switches the controller into editing this card; no text is stored yet.
  EXPECT_EQ(controller().state().editingId, note.id);
}

}  // namespace
}  // namespace nolvex
