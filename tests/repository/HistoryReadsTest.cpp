// The readers over a whole history find their rows in SQL; each must answer what the same rule
// gives over every live task read whole: trashed and tray tasks, equal starts, stored texts in
// forms the app does not write, and days around clock changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "RepositoryFixture.h"
#include "data/TaskSubsetQueries.h"
#include "models/export/PdfExport.h"
#include "models/export/TimelinePrintout.h"
#include "models/filter/FilterRule.h"
#include "models/filter/SelectionIds.h"
#include "models/links/SyncedBlocks.h"
#include "models/page/BlockPage.h"
#include "models/page/PageLayout.h"
#include "models/palette/EnergyPlan.h"
#include "models/stats/TaskInsights.h"
#include "models/task/ChecklistItem.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "models/task/TaskTag.h"
#include "state/palette/LinkCandidates.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRecipeStore.h"
#include "state/repository/TaskStore.h"
#include "support/PageBlocks.h"
#include "support/ScopedTimeZone.h"
#include "utils/SealCode.h"

namespace nolvex::testing {
namespace {

PageBlock syncedTo(const QString& id, const QString& sourceId) {
  PageBlock made = pageBlockOf(id, PageBlockKind::synced);
  made.sourceId = sourceId;
  return made;
}

std::optional<QString> layoutOf(const QList<PageBlock>& blocks) {
  PageLayout layout;
  layout.blocks = blocks;
  return layout.encode();
}

class HistoryReads : public RepositoryFixture {
 protected:
  TaskBlock saved(TaskBlock row) {
    EXPECT_TRUE(db().upsertBlock(row.toCompanion()));
    return row;
  }

  TaskBlocks everyRow() { return repo().tasks().getAllBlocks().value(); }

  static QStringList idsOf(const TaskBlocks& rows) {
    QStringList ids;
    for (const TaskBlock& row : rows) ids << row.id;
    return ids;
  }
};

TEST_F(HistoryReads, TaggedTasksAreThoseAReadingOfEveryRowFinds) {
  // Read as its first letters, as many as a tag may hold.
  const QString longTag = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
  // Lists as the app writes them and as other writers may have: capitals, gaps, escapes,
  // punctuation inside a tag, hyphens at the ends or doubled, a tag too long (cut when read),
  // values that are not strings, and text that is no list at all.
  const char* lists[] = {
      R"(["deep-work"])",
      R"(["a","deep-work","z"])",
      R"(["deep-work-2"])",
      R"(["deep"])",
      R"(["Deep Work"])",
      R"([" DEEP__work "])",
      R"(["deep\u002dwork"])",
      R"(["deep,work"])",
      R"(["deep[work]"])",
      R"(["-deep-work-"])",
      R"(["deep--work"])",
      R"(["deep-work" , "x"])",
      R"([7, "deep-work"])",
      R"([{"tag":"deep-work"}])",
      R"("deep-work")",
      R"(["abcdefghijklmnopqrstuvwxyz0123456789"])",
      R"(["7"])",
      R"(["70"])",
      "not json",
      "",
      "[]",
      R"([""])",
  };
  int made = 0;
  for (const char* list : lists) {
    // Each list once live (two with equal starts), once in the tray and once in the trash.
    for (int kind = 0; kind < 3; ++kind) {
      TaskBlock row = task("default", at(9 + made % 4), at(14), kind == 1, kind == 2);
      row.tagsJson = QString::fromUtf8(list);
      saved(row);
      ++made;
    }
  }
  for (const QString& tag : {QStringLiteral("deep-work"), QStringLiteral("Deep  Work!"),
                             QStringLiteral("deep"), QStringLiteral("7"), QStringLiteral("a"),
                             QStringLiteral("tag"), longTag.left(TaskTag::kMaxLength)}) {
    const QString normal = TaskTag::normalize(tag);
    TaskBlocks expected;
    for (const TaskBlock& row : everyRow()) {
      if (TaskTag::decode(row.tagsJson).contains(normal)) expected.push_back(row);
    }
    EXPECT_EQ(idsOf(repo().fields().tasksTagged(tag).value()), idsOf(expected))
        << tag.toStdString();
  }
  // Most of the odd forms carry the tag once read.
  EXPECT_GT(repo().fields().tasksTagged("deep-work").value().size(), 2u * 8);
}

// Completed tasks on the days one to five weeks and one to seven years back from each clock
// reading and on the days either side: at the first and the last second of the day, across
// midnight, tied, missed, in the tray and in the trash. The readings put a looked-back day on
// both of Berlin's clock changes and on a leap day.
TEST_F(HistoryReads, OnThisDayEqualsTheFigureOverEveryRow) {
  ScopedTimeZone zone("Europe/Berlin");
  const QDateTime readings[] = {QDateTime(QDate(2025, 11, 2), QTime(10, 0)),
                                QDateTime(QDate(2025, 4, 6), QTime(0, 0)),
                                QDateTime(QDate(2028, 2, 29), QTime(23, 59, 59))};
  QSet<QDate> days;
  for (const QDateTime& now : readings) {
    for (int weeks = 1; weeks <= 5; ++weeks) days.insert(now.date().addDays(-7 * weeks));
    for (int years = 1; years <= 7; ++years) days.insert(now.date().addYears(-years));
  }
  const QSet<QDate> looked = days;
  for (const QDate& day : looked) {
    days.insert(day.addDays(-1));
    days.insert(day.addDays(1));
  }
  for (const QDate& day : days) {
    const QDateTime first = day.startOfDay();
    const QDateTime last = day.addDays(1).startOfDay().addSecs(-1);
    const auto done = [&](const QDateTime& start, const QDateTime& end, const char* state = "completed",
                          bool tray = false, bool trashed = false) {
      TaskBlock row = task("default", start, end, tray, trashed);
      row.state = QString::fromLatin1(state);
      saved(row);
    };
    done(first, first.addSecs(1800));
    done(last, last.addSecs(3600));
    done(first.addSecs(-60), first.addSecs(1800));
    done(first.addSecs(8 * 3600), first.addSecs(9 * 3600));
    done(first.addSecs(8 * 3600), first.addSecs(10 * 3600));
    done(first.addSecs(12 * 3600), first.addSecs(13 * 3600), "missed");
    done(first.addSecs(12 * 3600), first.addSecs(13 * 3600), "completed", true);
    done(first.addSecs(12 * 3600), first.addSecs(13 * 3600), "completed", false, true);
  }
  for (const QDateTime& now : readings) {
    clock().set(now);
    const TaskBlocks expected = TaskInsights::onThisDay(everyRow(), now);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(idsOf(repo().habits().onThisDay().value()), idsOf(expected))
        << now.toString(Qt::ISODate).toStdString();
  }
}

TEST_F(HistoryReads, ChronicallyPushedEqualsTheFigureOverEveryRow) {
  const auto moves = [&](int count, const QString& detail = QStringLiteral("Moved")) {
    QList<HistoryEvent> events{{at(8), HistoryEventType::created, QStringLiteral("Created")}};
    for (int i = 0; i < count; ++i) events.append({at(9), HistoryEventType::moved, detail});
    return encodeHistory(events);
  };
  const QString escapedMove =
      QStringLiteral(R"({"timestamp":"2025-06-10T09:00:00.000","type":"\u006doved","detail":""})");
  // Histories as the app writes them and as other writers may have.
  const QString histories[] = {
      moves(0),
      moves(1),
      moves(3),
      moves(4),
      moves(6),
      moves(1, QStringLiteral("\"moved\" \"moved\" \"moved\" \"moved\"")),
      QStringLiteral("[") + QStringList(4, escapedMove).join(u',') + QStringLiteral("]"),
      QStringLiteral(R"([{"type":"moved"},{"type":"moved"},{"type":"moved"},{"type":"moved"}])"),
      QStringLiteral("not json \"moved\" \"moved\" \"moved\" \"moved\""),
      QStringLiteral(""),
  };
  TaskBlock escaped;
  escaped.historyJson = histories[6];
  ASSERT_EQ(TaskInsights::rescheduleCount(escaped), 4);
  const char* states[] = {"upcoming", "missed", "completed", "cancelled", "partial", "weird"};
  int made = 0;
  for (const QString& history : histories) {
    for (const char* state : states) {
      // Each live on the timeline (some with equal starts), in the tray and in the trash.
      for (int kind = 0; kind < 3; ++kind) {
        TaskBlock row = task("default", at(9 + made % 5), at(18), kind == 1, kind == 2);
        row.state = QString::fromLatin1(state);
        row.historyJson = history;
        saved(row);
        ++made;
      }
    }
  }
  for (int threshold : {-1, 0, 1, 3, 4, 5, 7}) {
    const TaskBlocks expected = TaskInsights::chronicallyPushed(everyRow(), threshold);
    EXPECT_EQ(idsOf(repo().habits().chronicallyPushed(threshold).value()), idsOf(expected))
        << threshold;
  }
  EXPECT_FALSE(repo().habits().chronicallyPushed(4).value().empty());
}

// More tasks than one page of the walk, with equal starts, sealed tasks (one opened this run),
// and tasks in the trash and the tray.
TEST_F(HistoryReads, LatestLinkCandidatesAreTheLatestUnsealedOfEveryRow) {
  QSet<QString> opened;
  for (int i = 0; i < 150; ++i) {
    TaskBlock row = task("default", at(0).addSecs((i / 2) * 600), at(0).addSecs((i / 2) * 600 + 300),
                         i % 11 == 0, i % 13 == 0);
    if (i % 3 == 0) {
      row.state = QStringLiteral("completed");
      row.sealCodeHash = QStringLiteral("hash");
      row.sealDelayMinutes = i % 2 == 0 ? 0 : 24 * 60;
      row.historyJson = encodeHistory({{at(1), HistoryEventType::completed, QStringLiteral("done")}});
      if (i % 9 == 0) opened.insert(row.id);
    }
    saved(row);
  }
  const QDateTime now = clock().now();
  for (const QSet<QString>& unsealed : {QSet<QString>{}, opened}) {
    TaskBlocks expected;
    const TaskBlocks rows = everyRow();
    for (auto row = rows.rbegin(); row != rows.rend() && std::ssize(expected) < kLinkPickerLatest;
         ++row) {
      if (!TaskBlockX::isSealedAt(*row, now) || unsealed.contains(row->id)) {
        expected.push_back(*row);
      }
    }
    EXPECT_EQ(idsOf(latestLinkCandidates(repo().pages(), now, unsealed).value()),
              idsOf(expected));
  }
}

// Sources on main and extra pages, nested, repeated in two tasks starting together (the later
// stored wins), in the trash, sealed, with an id JSON must escape, and only named in a
// description; tasks showing them on either kind of page, and one showing none.
TEST_F(HistoryReads, SyncedSourcesResolveAsFromEveryRow) {
  const auto withPages = [&](const QDateTime& start, const QList<PageBlock>& main,
                             const QList<PageBlock>& extra = {}, bool trashed = false) {
    TaskBlock row = task("default", start, start.addSecs(1800), false, trashed);
    row.pageBlocksJson = layoutOf(main);
    if (!extra.isEmpty()) {
      BlockPage page;
      page.id = QStringLiteral("p2");
      page.blocksJson = layoutOf(extra);
      row.additionalPagesJson = encodeAdditionalPages({page});
    }
    return saved(row);
  };
  withPages(at(9), {pageBlockOf("src", PageBlockKind::text, "first")});
  withPages(at(9), {pageBlockOf("src", PageBlockKind::text, "second")});
  PageBlock holder = pageBlockOf("holder", PageBlockKind::heading, "h");
  holder.children = {pageBlockOf("nested", PageBlockKind::text, "deep")};
  withPages(at(10), {}, {holder});
  withPages(at(11), {pageBlockOf("gone", PageBlockKind::text, "trashed")}, {}, true);
  TaskBlock sealed = withPages(at(7), {pageBlockOf("sealed", PageBlockKind::text, "secret")});
  sealed.sealCodeHash = hashSealCode("1");
  sealed.state = QStringLiteral("completed");
  sealed.historyJson = encodeHistory({{at(8), HistoryEventType::completed, QStringLiteral("done")}});
  saved(sealed);
  withPages(at(12), {}, {pageBlockOf("q\"uote", PageBlockKind::text, "quoted")});
  TaskBlock mention = task("default", at(13), at(14));
  mention.description = QStringLiteral("src nested");
  saved(mention);
  PageBlock mirrorHolder = pageBlockOf("mh", PageBlockKind::heading, "m");
  mirrorHolder.children = {syncedTo("m2", "nested")};
  const TaskBlock showing[] = {
      withPages(at(15), {syncedTo("m1", "src"), mirrorHolder, syncedTo("m3", "gone"),
                         syncedTo("m4", "sealed"), syncedTo("m5", "nowhere")}),
      withPages(at(16), {pageBlockOf("t", PageBlockKind::text, "own")},
                {syncedTo("m6", "q\"uote"), syncedTo("m7", "src")}),
      withPages(at(17), {pageBlockOf("plain", PageBlockKind::text, "none")}),
  };
  const QDateTime now = clock().now();
  for (const TaskBlock& task : showing) {
    const TaskBlock expected = SyncedBlocks::resolveTask(task, SyncedBlocks::index(everyRow(), now));
    EXPECT_EQ(repo().pages().resolvedForExport(task).value(), expected) << task.id.toStdString();
  }
  const auto first = PageLayout::decode(repo().pages().resolvedForExport(showing[0])->pageBlocksJson);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->blocks[0].body, "second");
}

// A saved list of ids and saved filters over tasks that differ in every condition a filter
// holds: state (one stored under a name no state has), priority, lane, start (around the edges
// of the days looked at), text, tray and tags (one list in a form the app does not write).
TEST_F(HistoryReads, SavedSelectionsResolveAsOverEveryRow) {
  lane("other", "Other", 1);
  const char* states[] = {"upcoming", "completed", "weird"};
  const char* priorities[] = {"none", "high", "odd"};
  const char* tagLists[] = {R"(["deep-work","x"])", R"(["Deep Work"])", "[]"};
  const qint64 offsets[] = {-3 * 86400 - 1, -2 * 86400, -86399, 0, 86399, 86400, 2 * 86400 + 1};
  const QDateTime now = clock().now();
  QStringList picked;
  int made = 0;
  for (const qint64 offset : offsets) {
    for (int variant = 0; variant < 9; ++variant) {
      const QDateTime start = now.addSecs(offset);
      TaskBlock row = task(variant % 4 == 3 ? "other" : "default", start, start.addSecs(600),
                           variant == 5, variant == 7 && offset == 0);
      row.state = QString::fromLatin1(states[variant % 3]);
      row.priority = QString::fromLatin1(priorities[(variant / 3) % 3]);
      row.tagsJson = QString::fromUtf8(tagLists[(variant + made) % 3]);
      row.title = variant % 2 == 0 ? QStringLiteral("Write the Report") : QStringLiteral("Call");
      saved(row);
      if (made % 4 == 0) picked << row.id;
      ++made;
    }
  }
  picked << QStringLiteral("unknown") << picked.first();
  SavedSelection list = repo().markers().saveSelection("Picked", picked).value();
  SavedSelection broken = list;
  broken.blockIdsJson = QStringLiteral("not a list");
  FilterRule everything;
  FilterRule narrow;
  narrow.states = {BlockState::completed, BlockState::missed};
  narrow.priorities = {TaskPriority::high};
  narrow.track = QStringLiteral("default");
  narrow.within = 1;
  narrow.text = QStringLiteral("report");
  narrow.tray = true;
  narrow.tags = {QStringLiteral("deep-work")};
  FilterRule fallbacks;
  fallbacks.states = {BlockState::upcoming};
  fallbacks.priorities = {TaskPriority::none};
  fallbacks.within = 0;
  FilterRule far;
  far.within = std::numeric_limits<qint64>::max();
  FilterRule before;
  before.within = -1;
  before.tray = true;
  std::vector<SavedSelection> selections{list, broken};
  for (const FilterRule& rule : {everything, narrow, fallbacks, far, before}) {
    selections.push_back(repo().markers().saveFilter("Rule", rule).value());
  }
  for (const SavedSelection& selection : selections) {
    TaskBlocks expected;
    const auto rule = FilterRule::decode(selection.ruleJson);
    const QStringList ids = decodeSelectionIds(selection.blockIdsJson).value_or(QStringList());
    for (const TaskBlock& row : everyRow()) {
      if (rule ? rule->matches(row, now) : ids.contains(row.id)) expected.push_back(row);
    }
    EXPECT_EQ(idsOf(repo().markers().resolveSelection(selection).value()), idsOf(expected))
        << selection.ruleJson.value_or(selection.blockIdsJson).toStdString();
  }
}

// Upcoming tasks later today among finished ones that give the hours their weight: one starting
// in the same second as now, at the last second of today and the first of tomorrow, tied, in the
// tray, in the trash, and in states that cannot be traded.
TEST_F(HistoryReads, EnergyPlanTradesTheTasksAReadingOfEveryRowWould) {
  const QDateTime now = clock().now();
  for (int i = 0; i < 12; ++i) {
    TaskBlock done = task("default", at(6).addDays(-i - 1), at(7).addDays(-i - 1));
    done.state = QStringLiteral("completed");
    saved(done);
  }
  const QDateTime endOfToday(now.date(), QTime(23, 59, 59));
  const QDateTime starts[] = {now,  now.addMSecs(1), now.addSecs(1), now.addSecs(3600),
                              now.addSecs(3600), endOfToday, endOfToday.addSecs(1)};
  int made = 0;
  for (const QDateTime& start : starts) {
    for (const char* state : {"upcoming", "weird", "active", "completed"}) {
      TaskBlock row = task("default", start, start.addSecs(1200), made % 7 == 3, made % 11 == 4);
      row.state = QString::fromLatin1(state);
      row.highFocus = made % 2 == 0;
      saved(row);
      ++made;
    }
  }
  QList<TaskBlock> today;
  QHash<QString, QList<ChecklistItem>> steps;
  for (const TaskBlock& row : everyRow()) {
    if (row.unscheduled || TaskBlockX::blockState(row) != BlockState::upcoming) continue;
    if (row.start <= now || row.start > endOfToday) continue;
    today.append(row);
    steps.insert(row.id, TaskBlockX::checklist(row));
  }
  const EnergyPlan expected =
      EnergyPlan::build(repo().recipes().completionsByHour().value(), steps, today);
  const EnergyPlan plan = repo().recipes().suggestEnergyOrder().value();
  EXPECT_EQ(plan.hourCounts, expected.hourCounts);
  EXPECT_EQ(plan.moves, expected.moves);
  EXPECT_FALSE(plan.moves.isEmpty());
}

TEST_F(HistoryReads, OneBoardsConnectionsAreThoseOfEveryConnectionBetweenItsCards) {
  const TaskBlock first = task(QStringLiteral("default"), at(9), at(10));
  const TaskBlock second = task(QStringLiteral("default"), at(11), at(12));
  QHash<QString, QString> cardIds;
  const auto place = [&](const char* name, const std::optional<QString>& board) {
    auto made = repo().boards().addBoardItem({0, 0}, board, BoardItemKind::note,
                                             QString::fromLatin1(name));
    ASSERT_TRUE(made) << made.error().toStdString();
    cardIds.insert(QString::fromLatin1(name), made->id);
  };
  place("m1", std::nullopt);
  place("m2", std::nullopt);
  place("a1", first.id);
  place("a2", first.id);
  place("a3", first.id);
  place("b1", second.id);
  // Stored straight, as sync may bring them: across boards, to a card that is gone, to itself;
  // ids in another order than the rows.
  const struct {
    const char* id;
    const char* from;
    const char* to;
  } strings[] = {{"z", "a2", "a1"}, {"y", "m1", "m2"}, {"x", "a1", "b1"}, {"w", "m1", "a1"},
                 {"v", "a1", "ghost"}, {"u", "a3", "a2"}, {"t", "b1", "b1"}, {"s", "a1", "a2"}};
  for (const auto& string : strings) {
    BoardConnection row;
    row.id = QString::fromLatin1(string.id);
    row.fromItemId = cardIds.value(QString::fromLatin1(string.from), QStringLiteral("ghost"));
    row.toItemId = cardIds.value(QString::fromLatin1(string.to), QStringLiteral("ghost"));
    row.createdAt = at(8);
    ASSERT_TRUE(db().upsertBoardConnection(row.toCompanion()));
  }
  const BoardConnections every = repo().boards().boardConnections().value();
  const std::optional<QString> boards[] = {std::nullopt, first.id, second.id,
                                           QStringLiteral("no-such-task")};
  for (const auto& board : boards) {
    const BoardItems cards = repo().boards().boardItems(board).value();
    QSet<QString> onBoard;
    for (const BoardItem& card : cards) onBoard << card.id;
    BoardConnections expected;
    for (const BoardConnection& string : every) {
      if (onBoard.contains(string.fromItemId) && onBoard.contains(string.toItemId)) {
        expected.push_back(string);
      }
    }
    const std::string name = board.value_or(QStringLiteral("moodboard")).toStdString();
    EXPECT_EQ(repo().boards().boardConnectionsOn(board).value(), expected) << name;
  }

  // The watch of one board hands over its connections again after each change to them.
  std::vector<BoardConnections> seen;
  const DatabaseWatch watch = repo().boards().watchBoardConnectionsOn(
      first.id, [&](Result<BoardConnections> found) { seen.push_back(found.valueOr({})); });
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_TRUE(repo().boards().connectBoardItems(cardIds.value("a3"), cardIds.value("a1")));
  ASSERT_TRUE(repo().boards().connectBoardItems(cardIds.value("m2"), cardIds.value("m1")));
  drainEvents();
  EXPECT_EQ(seen.back(), repo().boards().boardConnectionsOn(first.id).value());
  EXPECT_EQ(seen.back().size(), 4u);
}

TEST_F(HistoryReads, TitlesAndPrintedRowsAreThoseOfEveryRowReadWhole) {
  TaskBlock rated = task(QStringLiteral("default"), at(9), at(10));
  rated.title = QStringLiteral("Rated and done");
  rated.state = QStringLiteral("completed");
  rated.rating = 4;
  rated.description = QStringLiteral("Not printed");
  saved(rated);
  TaskBlock tie = task(QStringLiteral("default"), at(9), at(11));
  tie.title = QStringLiteral("Same start, stored later · ünïcode");
  saved(tie);
  TaskBlock tray = task(QStringLiteral("default"), at(7), at(8), true);
  tray.title = QStringLiteral("In the tray");
  saved(tray);
  task(QStringLiteral("default"), at(8), at(9), false, true);
  TaskBlock early = task(QStringLiteral("default"), at(6), at(7));
  early.title = QStringLiteral("  ");
  saved(early);

  const TaskBlocks whole = everyRow();
  const TaskBlocks titles = TaskSubsetQueries::liveIdsAndTitles(db()).value();
  ASSERT_EQ(titles.size(), whole.size());
  for (size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(titles[i].id, whole[i].id) << i;
    EXPECT_EQ(titles[i].title, whole[i].title) << i;
  }

  const TaskBlocks printed = repo().tasks().tasksToPrint().value();
  const TimelinePrintout fromWhole = printedInTimeline(whole);
  const TimelinePrintout fromNarrow = printedInTimeline(printed);
  const auto samePrinted = [](const std::vector<const TaskBlock*>& a,
                              const std::vector<const TaskBlock*>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      const TaskBlock& x = *a[i];
      const TaskBlock& y = *b[i];
      if (x.id != y.id || x.title != y.title || x.start != y.start || x.end != y.end ||
          x.state != y.state || x.rating != y.rating || x.unscheduled != y.unscheduled) {
        return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(samePrinted(fromNarrow.scheduled, fromWhole.scheduled));
  EXPECT_TRUE(samePrinted(fromNarrow.unscheduled, fromWhole.unscheduled));
  EXPECT_EQ(fromNarrow.scheduled.size(), 3u);
  EXPECT_EQ(fromNarrow.unscheduled.size(), 1u);
  EXPECT_EQ(PdfExport::undrawableInTimeline(printed), PdfExport::undrawableInTimeline(whole));
}

}  // namespace
}  // namespace nolvex::testing
