#include <gtest/gtest.h>

#include <functional>

#include "BoardFixture.h"
#include "data/DatabaseProvider.h"
#include "data/TaskQueries.h"
#include "models/board/BoardLayout.h"
#include "models/task/TaskBlockX.h"
#include "state/board/BoardPageEdits.h"
#include "state/repository/TaskStore.h"

namespace nolvex {
namespace {

class BoardPageEditsTest : public testing::BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    auto task = repo().tasks().createUnscheduled(QStringLiteral("Trip"));
    ASSERT_TRUE(task);
    taskId = task.value().id;
  }
  AppDatabase& db() { return *container().read(databaseProvider); }
  std::optional<TaskBlock> row() { return repo().tasks().getBlock(taskId).valueOr(std::nullopt); }
  BoardLayout layout() { return TaskBlockX::boardLayout(*row()); }
  void storePages(const QList<Artboard>& pages, std::optional<quint32> background = {}) {
    BoardLayout stored;
    stored.artboards = pages;
    stored.backgroundColor = background;
    ASSERT_TRUE(boards().setBoardLayout(taskId, stored));
  }
  QString taskId;
};

TEST_F(BoardPageEditsTest, PagesAreAddedTurnedAndDroppedAsBoardPagesSteps) {
  ASSERT_EQ(addBoardPage(repo(), taskId).valueOr(BoardPageEdit::unchanged),
            BoardPageEdit::stored);
  ASSERT_EQ(layout().artboards.size(), 1);
  const Artboard first = layout().artboards[0];
  EXPECT_EQ(first.position, QPointF(0, 0));
  EXPECT_FALSE(first.landscape);
  EXPECT_TRUE(first.name.isEmpty());
  EXPECT_FALSE(first.id.isEmpty());
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Board pages"));

  ASSERT_TRUE(addBoardPage(repo(), taskId));
  ASSERT_EQ(layout().artboards.size(), 2);
  EXPECT_EQ(layout().artboards[1].position, nextArtboardPosition({first}));
  EXPECT_NE(layout().artboards[1].id, first.id);

  const int steps = undo().undoCount();
  ASSERT_TRUE(dropLastBoardPage(repo(), taskId));
  EXPECT_EQ(layout().artboards, QList<Artboard>({first}));
  EXPECT_EQ(undo().undoCount(), steps + 1);
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Board pages"));
  ASSERT_TRUE(dropLastBoardPage(repo(), taskId));
  EXPECT_TRUE(layout().artboards.isEmpty());

  const int none = undo().undoCount();
  EXPECT_EQ(dropLastBoardPage(repo(), taskId).valueOr(BoardPageEdit::stored),
            BoardPageEdit::unchanged);
  EXPECT_EQ(turnLastBoardPage(repo(), taskId).valueOr(BoardPageEdit::stored),
            BoardPageEdit::unchanged);
  EXPECT_EQ(undo().undoCount(), none) << "nothing to change records nothing";
}

TEST_F(BoardPageEditsTest, TurnFlipsOnlyTheLastPageAndKeepsTheRestOfTheLayout) {
  const Artboard a{.id = QStringLiteral("a"), .position = {0, 0}, .landscape = true};
  const Artboard b{.id = QStringLiteral("b"), .position = {0, 900}, .landscape = true,
                   .name = QStringLiteral("Back")};
  storePages({a, b}, 0xFF7C4A4A);
  ASSERT_TRUE(turnLastBoardPage(repo(), taskId));
  const BoardLayout turned = layout();
  ASSERT_EQ(turned.artboards.size(), 2);
  EXPECT_EQ(turned.artboards[0], a);
  EXPECT_EQ(turned.artboards[1].id, b.id);
  EXPECT_EQ(turned.artboards[1].position, b.position);
  EXPECT_EQ(turned.artboards[1].name, b.name);
  EXPECT_FALSE(turned.artboards[1].landscape);
  EXPECT_EQ(turned.backgroundColor, 0xFF7C4A4A);
}

TEST_F(BoardPageEditsTest, BackgroundIsSetAndClearedKeepingThePages) {
  const Artboard a{.id = QStringLiteral("a"), .position = {0, 0}};
  storePages({a});
  ASSERT_TRUE(setBoardBackground(repo(), taskId, 0xFF6E663A));
  EXPECT_EQ(layout().backgroundColor, 0xFF6E663A);
  EXPECT_EQ(boardBackground(repo(), taskId).valueOr(std::nullopt), 0xFF6E663A);
  EXPECT_EQ(undo().state().undoLabel, QStringLiteral("Board pages"));
  ASSERT_TRUE(setBoardBackground(repo(), taskId, std::nullopt));
  EXPECT_EQ(layout().backgroundColor, std::nullopt);
  EXPECT_EQ(layout().artboards, QList<Artboard>({a}));
}

TEST_F(BoardPageEditsTest, AMissingLayoutStartsFromTheDefaultAndAMissingTaskChangesNothing) {
  ASSERT_FALSE(row()->boardFrameJson.has_value());
  ASSERT_TRUE(setBoardBackground(repo(), taskId, 0xFF7E5B3C));
  EXPECT_EQ(layout().backgroundColor, 0xFF7E5B3C);
  EXPECT_TRUE(layout().artboards.isEmpty());
  EXPECT_EQ(addBoardPage(repo(), QStringLiteral("no-such-task")).valueOr(BoardPageEdit::stored),
            BoardPageEdit::unchanged);
}

// A stored layout that cannot be read is never replaced by an empty one: its pages and
// background may still be recovered.
TEST_F(BoardPageEditsTest, AnUnreadableLayoutIsLeftByteForByte) {
  const std::vector<std::pair<const char*, std::function<Result<BoardPageEdit>()>>> edits = {
      {"page", [&] { return addBoardPage(repo(), taskId); }},
      {"turn", [&] { return turnLastBoardPage(repo(), taskId); }},
      {"drop", [&] { return dropLastBoardPage(repo(), taskId); }},
      {"background", [&] { return setBoardBackground(repo(), taskId, 0xFF7C4A4A); }},
      {"no background", [&] { return setBoardBackground(repo(), taskId, std::nullopt); }},
  };
  const QString broken = QStringLiteral(R"({"a":[{"id":"p1","x":0,"y":"zero"}],"bg":4286)");
  TaskBlock spoiled = *row();
  spoiled.boardFrameJson = broken;
  ASSERT_TRUE(db().upsertBlock(spoiled.toCompanion()));
  const int steps = undo().undoCount();
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(edit());
    EXPECT_EQ(row()->boardFrameJson, broken);
  }
  EXPECT_FALSE(boardBackground(repo(), taskId));
  EXPECT_EQ(undo().undoCount(), steps);
}

}  // namespace
}  // namespace nolvex
