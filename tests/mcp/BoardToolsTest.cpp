/*
 * Checks how the board tools describe, list, add and remove cards, down to the exact sentences an
 * agent reads. Cards belong either to the moodboard or to the board of one task, and several tests
 * place something on the other board to see that the two stay apart. Setup goes through the
 * BoardStore, while the tool calls under test go through the fixture's call. Ids that are not
 * known beforehand are taken from the reply with idIn and used to read the stored row.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QUuid>

#include "ToolFixture.h"
#include "data/AppDatabase.h"
#include "data/TaskQueries.h"
#include "mcp/tools/BoardTools.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskTrashStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex {
namespace {

class BoardToolsTest : public testing::ToolFixture {
 protected:
  // Without a board the card goes to the moodboard, and a task's id puts it on that task's board.
  // It writes through the store, so the checks of the add_board_item tool do not apply here.
  BoardItem card(BoardItemKind kind, const QString& content, const QString& label = {},
                 const std::optional<QString>& board = std::nullopt, QPointF at = {40, 40}) {
    return repository()->boards().addBoardItem(at, board, kind, content, label).value();
  }
  size_t connectionCount() { return db().getBoardConnections().value().size(); }
};

TEST_F(BoardToolsTest, DescribesCardsByKindLabelAndRoundedPosition) {
  // This item is only filled in and not stored, because the description is made from its fields
  // alone.
  BoardItem item;
  item.id = QStringLiteral("c1");
  item.content = QStringLiteral(" /pics/cover.png ");
  item.label = QStringLiteral("  Cover ");
  item.x = 40.5;
  item.y = -2.5;
  // Labels are trimmed but content keeps its spaces. Positions round halves away from zero, so
  // 40.5 gives 41 and -2.5 gives -3. A section shows no content, and the unknown kind "sticker" is
  // described as a note.
  const std::vector<std::pair<QString, QString>> kinds = {
      {"image", "image — Cover: (image:  /pics/cover.png ) at (41, -3)"},
      {"link", "link — Cover:  /pics/cover.png  at (41, -3)"},
      {"note", "note — Cover:  /pics/cover.png  at (41, -3)"},
      {"task", "task — Cover: (linked task  /pics/cover.png ) at (41, -3)"},
      {"file", "file — Cover: (file:  /pics/cover.png ) at (41, -3)"},
      {"section", "section — Cover: (section) at (41, -3)"},
      {"comment", "comment — Cover:  /pics/cover.png  at (41, -3)"},
      {"sticker", "note — Cover:  /pics/cover.png  at (41, -3)"},
  };
  for (const auto& [kind, line] : kinds) {
    item.kind = kind;
    EXPECT_EQ(BoardTools::_describeBoardItem(item), "  [c1] " + line) << kind.toStdString();
  }
  // A label of nothing but spaces counts as none, so the name and its colon drop out. The two
  // spaces that remain are the separator and the first character of the content.
  item.label = QStringLiteral("   ");
  item.kind = QStringLiteral("note");
  EXPECT_EQ(BoardTools::_describeBoardItem(item), "  [c1] note —  /pics/cover.png  at (41, -3)");
}

TEST_F(BoardToolsTest, GetBoardListsCardsByDepthAndOnlyConnectionsWithinTheBoard) {
  EXPECT_EQ(call("get_board").text, "Board for the moodboard is empty.");
  const TaskBlock task = this->task("Trip");
  EXPECT_EQ(call("get_board", {{"id", task.id.toStdString()}}).text,
            "Board for \"Trip\"'s board is empty.");

  const QString path = QDir(root()).filePath("cover.png");
  const BoardItem image = card(BoardItemKind::image, path, "Cover");
  const BoardItem note = card(BoardItemKind::note, "Idea", {}, std::nullopt, {400, 40});
  const BoardItem source =
      card(BoardItemKind::link, "https://a.example", {}, std::nullopt, {40, 400});
  const BoardItem elsewhere = card(BoardItemKind::note, "Other", {}, task.id);
  // The note was made second but now lies lowest, so a listing in order of creation would fail
  // below.
  ASSERT_TRUE(repository()->boards().sendBoardItemToBack(note.id));
  ASSERT_TRUE(repository()->boards().connectBoardItems(image.id, note.id).value());
  ASSERT_TRUE(repository()->boards().connectBoardItems(source.id, image.id, "  cites ").value());
  // This connection has one end on another board, so it must not show up in the moodboard's list.
  ASSERT_TRUE(repository()->boards().connectBoardItems(note.id, elsewhere.id).value());
  EXPECT_EQ(call("get_board").text,
            "Board for the moodboard:\n"
            "  [" +
                note.id +
                "] note — Idea at (400, 40)\n"
                "  [" +
                image.id + "] image — Cover: (image: " + path +
                ") at (40, 40)\n"
                "  [" +
                source.id +
                "] link — https://a.example at (40, 400)\n"
                "Connections:\n"
                "  " +
                image.id + " --> " + note.id +
                "\n"
                "  " +
                source.id + " - \"cites\"-> " + image.id);
  // The task's board holds the other end of that connection, and it leaves out the whole
  // "Connections:" part, since no connection lies fully within it.
  EXPECT_EQ(call("get_board", {{"id", task.id.toStdString()}}).text,
            "Board for \"Trip\"'s board:\n  [" + elsewhere.id + "] note — Other at (40, 40)");
}

TEST_F(BoardToolsTest, AddBoardItemChecksEverythingBeforeItPlacesACard) {
  const TaskBlock task = this->task("Trip");
  const std::string id = task.id.toStdString();
  const QString folder = root();
  // Kinds are matched exactly, so "Note" is refused. The folder exists but is not a file, and gets
  // the same answer as a missing path. A lone x is refused instead of being paired with a default
  // y.
  const std::vector<std::pair<Json, QString>> refused = {
      {{{"kind", "Note"}, {"content", "x"}},
       "\"kind\" must be one of: note, link, task, image, file, section, comment"},
      {{{"kind", "note"}, {"content", "   "}}, "\"content\" is required for a note card."},
      {{{"kind", "link"}}, "\"content\" is required for a link card."},
      {{{"kind", "image"}, {"content", toUtf8(folder)}},
       QStringLiteral("No file at \"%1\".").arg(folder)},
      {{{"kind", "file"}, {"content", "/no/such/file"}}, "No file at \"/no/such/file\"."},
      {{{"kind", "note"}, {"content", "x"}, {"x", 4}}, "Pass both x and y, or neither."},
      {{{"kind", "note"}, {"content", "x"}, {"label", 5}}, "\"label\" must be a string"},
      {{{"kind", "note"}, {"content", "x"}, {"id", "missing"}},
       "No task with id \"missing\". Use list_tasks or search_tasks to find one."},
  };
  for (const auto& [args, sentence] : refused) {
    const Reply reply = call("add_board_item", args);
    EXPECT_TRUE(reply.isError);
    EXPECT_EQ(reply.text, sentence) << args.dump();
  }
  // A task in the trash is answered like an unknown id, so no card can be added to its board.
  ASSERT_TRUE(repository()->trash().deleteBlock(task.id));
  EXPECT_EQ(call("add_board_item", {{"kind", "note"}, {"content", "x"}, {"id", id}}).text,
            "No task with id \"" + task.id + "\". Use list_tasks or search_tasks to find one.");
  // Looks at all boards, so a card that a refused call put on the wrong board would be found as
  // well.
  EXPECT_TRUE(db().getBoardItems({.allBoards = true}).value().empty());
}

TEST_F(BoardToolsTest, AddBoardItemPlacesCardsApartWithoutAnUndoStep) {
  const TaskBlock task = this->task("Trip");
  const int steps = undo().undoCount();
  const Reply section = call("add_board_item", {{"kind", "section"}, {"label", "Ideas"}});
  EXPECT_EQ(section.text,
            "Added a section card \"Ideas\" to the moodboard [" + idIn(section.text) + "].");
  const Reply second = call("add_board_item", {{"kind", "section"}, {"label", "More"}});
  const BoardItem first = db().getBoardItem(idIn(section.text)).value().value();
  const BoardItem next = db().getBoardItem(idIn(second.text)).value().value();
  // On an empty board a card without coordinates goes to (40, 40). The next one must find a free
  // spot where the two rectangles do not meet, and it also gets a higher z.
  EXPECT_EQ(QPointF(first.x, first.y), QPointF(40, 40));
  EXPECT_FALSE(QRectF(first.x, first.y, first.width, first.height)
                   .intersects(QRectF(next.x, next.y, next.width, next.height)));
  EXPECT_GT(next.z, first.z);

  const Reply note = call("add_board_item", {{"id", task.id.toStdString()},
                                             {"kind", "note"},
                                             {"content", " Pack light "},
                                             {"x", 500},
                                             {"y", 20}});
  // The content is quoted and stored with its spaces, unlike a label in the descriptions above,
  // and the given position is used as it is.
  EXPECT_EQ(note.text,
            "Added a note card \" Pack light \" to \"Trip\"'s board [" + idIn(note.text) + "].");
  const BoardItem stored = db().getBoardItem(idIn(note.text)).value().value();
  EXPECT_EQ(stored.blockId, task.id);
  EXPECT_EQ(stored.content, " Pack light ");
  EXPECT_EQ(QPointF(stored.x, stored.y), QPointF(500, 20));
  // The id must be a random UUID, that is version 4.
  EXPECT_EQ(QUuid::fromString(stored.id).version(), QUuid::Random);
  // Adding cards leaves the undo count alone, while removing one does record a step.
  EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(BoardToolsTest, RemovingACardTakesItsConnectionsInOneUndoableStep) {
  const BoardItem idea = card(BoardItemKind::note, "x", " Idea ");
  const BoardItem a = card(BoardItemKind::note, "a");
  const BoardItem b = card(BoardItemKind::link, "https://example.org");
  // The three cards form a ring of three connections, two of which touch the idea card.
  ASSERT_TRUE(repository()->boards().connectBoardItems(idea.id, a.id).value());
  ASSERT_TRUE(repository()->boards().connectBoardItems(b.id, idea.id).value());
  ASSERT_TRUE(repository()->boards().connectBoardItems(a.id, b.id).value());
  // The id is accepted with spaces around it, and the reply trims the label " Idea " as well.
  EXPECT_EQ(call("remove_board_item", {{"itemId", toUtf8(" " + idea.id + " ")}}).text,
            "Removed the note card \"Idea\" from the board.");
  EXPECT_FALSE(db().getBoardItem(idea.id).value());
  // Only the connection between the other two cards is left: 3 - 2 = 1.
  EXPECT_EQ(connectionCount(), 1u);
  EXPECT_EQ(undo().state().undoLabel, "Delete card");
  EXPECT_EQ(call("remove_board_item", {{"itemId", toUtf8(idea.id)}}).text,
            "No board card with id \"" + idea.id + "\". Use get_board to find one.");
  // One undo has to bring back the card together with both of its connections, which makes three
  // again.
  ASSERT_TRUE(undo().undo());
  EXPECT_TRUE(db().getBoardItem(idea.id).value());
  EXPECT_EQ(connectionCount(), 3u);
  // This card has no label, so the sentence names the kind alone and leaves out the quotes.
  EXPECT_EQ(call("remove_board_item", {{"itemId", toUtf8(b.id)}}).text,
            "Removed the link card from the board.");
}

}  // namespace
}  // namespace nolvex
