/*
 * Checks the task search by comparing it with a second, plain search written here, which reads
 * every live row for every query. The fixture fills the database with tasks that differ in the
 * ways that matter to a search, and a table of queries is run after one write after another, with
 * the change notice delivered or still waiting. Further tests cover a first reading prepared on a
 * worker thread, a search inside a transaction that is rolled back, and limited first pages.
 * Expected results are thus worked out rather than listed, so a new task or query needs no new
 * answers.
 */
#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <functional>

#include "RepositoryFixture.h"
#include "models/page/PageLayout.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskSearchPreparation.h"
#include "state/repository/TaskSearchStore.h"
#include "state/search/SearchTexts.h"
#include "support/AppFixture.h"
#include "support/PageBlocks.h"

namespace nolvex::testing {
namespace {

// The search keeps only what matching needs and brings it up to date from the rows each change
// names; whatever it keeps, its answers must be those of a search over every live row read
// whole, as written here the plain way.
class SearchReads : public RepositoryFixture {
 protected:
  struct Step {
    const char* what;
    std::function<void()> write;
  };

  // The stored row (trash included) whose title starts so, first stored first.
  TaskBlock storedTitled(const QString& start) {
    // Compares only the first characters, as many as the text is long, so a row is still found
    // once a step has added to the end of its title.
    auto id = db().selectValue(QStringLiteral("SELECT \"id\" FROM \"task_blocks\" WHERE "
                                              "substr(\"title\", 1, ?) = ? ORDER BY rowid LIMIT 1"),
                               {qint64(start.size()), start});
    EXPECT_TRUE(id && !id->isNull()) << start.toStdString();
    return stored(id ? id->toText() : QString());
  }
  void store(const TaskBlock& row) { EXPECT_TRUE(db().upsertBlock(row.toCompanion())); }
  void run(const QString& sql) { EXPECT_TRUE(db().execute(sql).ok()) << sql.toStdString(); }

  // Completed at 09:00 today and sealed after `minutes`.
  static std::function<void(TaskBlock&)> sealedAfter(int minutes) {
    return [minutes](TaskBlock& row) {
      row.state = QStringLiteral("completed");
      row.sealCodeHash = QStringLiteral("hash");
      row.sealDelayMinutes = minutes;
      // The seal delay runs from the completion in the history, so the history is replaced by this
      // one event: 120 minutes puts the seal at 11:00, and 0 at 09:00 itself.
      row.historyJson = encodeHistory({HistoryEvent{
          QDateTime(QDate(2025, 6, 10), QTime(9, 0)), HistoryEventType::completed, {}}});
    };
  }

  // The live rows by start (ties in stored order), kept unless sealed, matched exactly or else
  // within typos, latest start first.
  TaskBlocks searchOverEveryRow(const QString& query,
                                const TaskSearchStore::SearchOptions& options) {
    const QStringList words = SearchTexts::searchWords(query);
    // A blank query has no words and finds nothing; without this return it would be left to the
    // matchers what an empty word list means.
    if (words.isEmpty()) return {};
    TaskBlocks rows = db().getAllBlocks().value();
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; });
    const QDateTime now = options.now.value_or(clock().now());
    auto pick = [&](bool (*test)(const QString&, const QStringList&)) {
      TaskBlocks found;
      for (const TaskBlock& row : rows) {
        // Sealed rows are dropped before matching, in the exact and in the typo pass alike. An
        // exact match inside a sealed task therefore neither shows up nor keeps the typo pass from
        // running.
        if (TaskBlockX::isSealedAt(row, now) && !options.unsealedIds.contains(row.id)) continue;
        if (test(SearchTexts::searchableText(row), words)) found.push_back(row);
      }
      // Sorting stably, and not reversing the list, keeps ties in stored order: of two tasks at
      // ten, Budget review A stays ahead of B though later starts now come first.
      std::stable_sort(found.begin(), found.end(),
                       [](const TaskBlock& a, const TaskBlock& b) { return a.start > b.start; });
      return found;
    };
    TaskBlocks exact = pick(&SearchTexts::containsAll);
    // Typos are allowed only when no row matches exactly, so the two kinds never mix in one
    // answer: one exact hit is enough to shut out all the near ones.
    return exact.empty() ? pick(&SearchTexts::fuzzyContainsAll) : exact;
  }

  // The task and attachment hits of the everything-search, from every row read whole.
  QList<SearchHit> taskHitsOverEveryRow(const QString& query) {
    const QStringList words = SearchTexts::searchWords(query);
    QList<SearchHit> hits;
    if (words.isEmpty()) return hits;
    // Default options, so the clock's time decides what is sealed and no task is unsealed.
    for (const TaskBlock& row : searchOverEveryRow(query, {})) {
      const QString title = row.title.trimmed();
      hits.append({.kind = SearchHitKind::task,
                   .title = title.isEmpty() ? QStringLiteral("Untitled task") : title,
                   .text = SearchTexts::snippet(row.description),
                   .id = row.id});
    }
    TaskBlocks rows = db().getAllBlocks().value();
    // Attachment hits follow the tasks by earliest start first, the opposite of the order of the
    // task hits above.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; });
    for (const TaskBlock& row : rows) {
      if (TaskBlockX::isSealedAt(row, clock().now())) continue;
      for (const QString& path : TaskBlockX::attachments(row)) {
        // Cuts at the last slash of either kind, so files/a/trip-ticket.pdf gives trip-ticket.pdf
        // and a path with backslashes works as well. With no slash both searches give -1, and
        // adding one keeps the whole path.
        const QString name = path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
        const QString lower = name.toLower();
        // Exact or near is decided for each file name by itself, unlike the tasks, where one exact
        // match anywhere rules out the near ones. The lower-case copy is for matching only; the
        // hit shows the name as written.
        if (!SearchTexts::containsAll(lower, words) &&
            !SearchTexts::fuzzyContainsAll(lower, words)) {
          continue;
        }
        const QString title = row.title.trimmed();
        hits.append({.kind = SearchHitKind::attachment,
                     .title = name,
                     .text = QStringLiteral("on ") +
                             (title.isEmpty() ? QStringLiteral("an untitled task") : title),
                     .id = row.id});
      }
    }
    return hits;
  }

  // The everything-search returns other kinds of hit as well, such as pins. They are dropped here
  // because the plain search covers tasks and attachments only.
  QList<SearchHit> taskHitsOf(const QString& query) {
    auto hits = repo().taskSearch().searchEverything(query);
    EXPECT_TRUE(hits) << hits.error().toStdString();
    QList<SearchHit> kept;
    for (const SearchHit& hit : hits.valueOr({})) {
      if (hit.kind == SearchHitKind::task || hit.kind == SearchHitKind::attachment) kept << hit;
    }
    return kept;
  }

  // Every query of the table, with and without unsealed ids and at two moments, answered as the
  // plain search over every row answers it.
  void expectEveryQueryAnsweredAsOverEveryRow(const std::string& when) {
    // Besides plain words the table has swapped letters, other letter case, accents, single
    // letters and blanks, and words aimed at a date, a state, an attachment, a tag, a checklist, a
    // nested block and a rating. A query that finds nothing is useful too, since both searches
    // must then agree on an empty answer.
    const QStringList queries{
        QStringLiteral("dentist"),       QStringLiteral("dentsit"),
        QStringLiteral("DENTIST plan"),  QStringLiteral("budget review"),
        QStringLiteral("reveiw budget"), QStringLiteral("budgte"),
        QStringLiteral("café"),          QStringLiteral("CAFÉ"),
        QStringLiteral("cafe"),          QStringLiteral("d"),
        QStringLiteral("e"),             QStringLiteral(""),
        QStringLiteral("   "),           QStringLiteral("june 10 2025"),
        QStringLiteral("completed"),     QStringLiteral("diary"),
        QStringLiteral("ticket"),        QStringLiteral("stamps deep-work"),
        QStringLiteral("nested"),        QStringLiteral("3 stars"),
        QStringLiteral("zzzz qqqq"),
        // Typos bringing in letters the text lacks: as many as allowed, and one more.
        QStringLiteral("dentixt"),       QStringLiteral("dentxzt"),
        QStringLiteral("dxnqzst"),       QStringLiteral("budgex"),
        QStringLiteral("bxdgex"),        QStringLiteral("revi3w")};
    // Takes the id that fill() stores, so fill() has to run before this method.
    const QSet<QString> unsealed{secretId_};
    // The moments lie on either side of the seals: at 08:59 neither diary task is sealed yet, and
    // a day later both are, with Secret diary let through only by its id. The first two sets leave
    // the moment to the clock.
    const std::vector<TaskSearchStore::SearchOptions> optionSets{
        {},
        {.unsealedIds = unsealed},
        {.now = QDateTime(QDate(2025, 6, 10), QTime(8, 59))},
        {.now = QDateTime(QDate(2025, 6, 11), QTime(9, 0)), .unsealedIds = unsealed}};
    for (const QString& query : queries) {
      for (size_t o = 0; o < optionSets.size(); ++o) {
        auto found = repo().taskSearch().search(query, optionSets[o]);
        ASSERT_TRUE(found) << found.error().toStdString();
        EXPECT_EQ(*found, searchOverEveryRow(query, optionSets[o]))
            << when << ": \"" << query.toStdString() << "\", options " << o;
      }
      // The everything-search takes only the query, so it is compared once per query, outside the
      // loop over the options.
      EXPECT_EQ(taskHitsOf(query), taskHitsOverEveryRow(query))
          << when << ": everything \"" << query.toStdString() << '"';
    }
  }

  // Stores the mix the queries need: two tasks with the same start, one in the trash, one in the
  // tray, two sealed ones, one with a blank title, and some with text only in their attachments,
  // tags, checklist or page blocks.
  void fill() {
    titled(QStringLiteral("Dentist"), at(9));
    titled(QStringLiteral("Dentistry plan"), at(11));
    titled(QStringLiteral("Budget review A"), at(10));
    // Starts at ten like the task before it, which makes the tie that the order of results is
    // checked on.
    titled(QStringLiteral("Budget review B"), at(10), [](TaskBlock& row) {
      row.description = QStringLiteral("  Numbers for   the\nquarter  ");
    });
    titled(QStringLiteral("Café visit"), at(14));
    titled(QStringLiteral("Dentist, gone"), at(12),
           [](TaskBlock& row) { row.deleted = true; });
    titled(QStringLiteral("Dentist some day"), at(13),
           [](TaskBlock& row) { row.unscheduled = true; });
    // Kept so that the option sets can unseal this one task while the other diary stays sealed.
    secretId_ = titled(QStringLiteral("Secret diary"), at(8), sealedAfter(0)).id;
    titled(QStringLiteral("Diary, sealed at eleven"), at(7), sealedAfter(120));
    // A title of blanks has to show as an untitled task in the hits, and its two paths cover both
    // kinds of slash.
    titled(QStringLiteral("  "), at(15), [](TaskBlock& row) {
      row.attachmentsJson =
          QStringLiteral(R"(["files/a/trip-ticket.pdf", "C:\\docs\\Budget Review.png"])");
      row.rating = 3;
    });
    titled(QStringLiteral("Trip"), at(16), [](TaskBlock& row) {
      row.attachmentsJson = QStringLiteral(R"(["files/b/ticket-back.pdf"])");
      row.tagsJson = QStringLiteral(R"(["deep-work"])");
      row.checklistJson = QStringLiteral(R"([{"id":"a","text":"Buy stamps","done":false}])");
    });
    // The words stand in a child of the toggle block and nowhere at the top level, so they are
    // reached only by going down into the children.
    titled(QStringLiteral("Paged"), at(17), [](TaskBlock& row) {
      PageBlock outer = pageBlockOf(QStringLiteral("p"), PageBlockKind::toggle);
      outer.title = QStringLiteral("Outer");
      outer.children = {pageBlockOf(QStringLiteral("q"), PageBlockKind::text,
                                    QStringLiteral("Nested dentist notes"))};
      PageLayout layout;
      layout.blocks = {outer};
      row.pageBlocksJson = layout.encode();
    });
  }

  QString secretId_;
};

TEST_F(SearchReads, EveryQueryFindsWhatASearchOverEveryRowFindsAfterEachKindOfWrite) {
  fill();
  expectEveryQueryAnsweredAsOverEveryRow("at first");
  const std::vector<Step> steps{
      {"a new task starting with two others (ties keep stored order)",
       [&] { titled(QStringLiteral("Budget review C"), at(10)); }},
      {"a title edited into a match",
       [&] {
         // Reads the row as it is stored now, so that what earlier steps wrote to it is kept when
         // it is written back.
         TaskBlock row = storedTitled(QStringLiteral("Café"));
         row.title = QStringLiteral("Café visit, dentist");
         store(row);
       }},
      {"a task moved past others",
       [&] {
         // From eleven to six o'clock, earlier than any task of fill(), so it has to move to the
         // end of an answer sorted by latest start.
         TaskBlock row = storedTitled(QStringLiteral("Dentistry"));
         row.start = at(6);
         row.end = at(7);
         store(row);
       }},
      {"a task to the trash and a task sealed",
       [&] {
         // Two rows leave the results in one step, one through the trash and one through its seal,
         // and both changes have to be taken in before the next search.
         TaskBlock first = storedTitled(QStringLiteral("Budget review A"));
         first.deleted = true;
         store(first);
         TaskBlock second = storedTitled(QStringLiteral("Budget review B"));
         sealedAfter(0)(second);
         store(second);
       }},
      {"a task back from the trash",
       [&] { run(QStringLiteral("UPDATE \"task_blocks\" SET \"deleted\" = 0 "
                                "WHERE \"title\" = 'Dentist, gone'")); }},
      {"a task to the tray",
       [&] {
         TaskBlock row = storedTitled(QStringLiteral("Trip"));
         row.unscheduled = true;
         store(row);
       }},
      {"a task deleted for good",
       [&] { run(QStringLiteral("DELETE FROM \"task_blocks\" WHERE \"title\" = 'Dentist'")); }},
      {"the newest row deleted and its rowid taken again in one transaction",
       [&] {
         // SQLite normally gives a new row the largest rowid plus one, so the insert takes over
         // the rowid just freed. After the commit the same rowid stands for a different task, and
         // text kept under it from the old one would be wrong.
         ASSERT_TRUE(db().transaction([&] {
                           run(QStringLiteral("DELETE FROM \"task_blocks\" WHERE rowid = "
                                              "(SELECT MAX(rowid) FROM \"task_blocks\")"));
                           titled(QStringLiteral("Reborn dentist"), at(10));
                           return Status::success();
                         }).ok());
       }},
      {"a start written as a fraction of a second",
       [&] {
         run(QStringLiteral("UPDATE \"task_blocks\" SET \"start\" = \"start\" + 0.5 "
                            "WHERE \"title\" = 'Budget review C'"));
       }},
      {"every task in one statement",
       [&] { run(QStringLiteral("UPDATE \"task_blocks\" SET \"title\" = \"title\" || ' x'")); }},
      {"another table", [&] {
         // No task changes here, so the answers must stay as they were. The pin itself matches
         // "dentist" but is not a task or attachment hit.
         ASSERT_TRUE(repo().markers().addPin(QStringLiteral("dentist pin")));
       }}};
  // Each write is searched after first with its change notice told, then again before it is
  // told, so that both the patched and the whole reading are compared.
  for (const Step& step : steps) {
    step.write();
    drainEvents();
    expectEveryQueryAnsweredAsOverEveryRow(std::string(step.what) + ", told");
  }
  // Goes on from the rows the first pass left, with no fresh fill, so the data differs from the
  // first pass: titles now end in the added letter, for example.
  for (const Step& step : steps) {
    step.write();
    // The event loop has not run since the write, so the search must find out by itself that what
    // it keeps is out of date.
    expectEveryQueryAnsweredAsOverEveryRow(std::string(step.what) + ", not yet told");
    // Delivers the notice late, so that the next step begins with none waiting.
    drainEvents();
  }
}

// The first reading made on a worker follows every write made on the main connection while it
// was under way: with the worker held back until the writes are done (they fall before its
// reading), and let go at once (they fall during it), told or not yet told.
TEST_F(SearchReads, AReadingPreparedOnAWorkerFollowsTheWritesMadeMeanwhile) {
  // Some queries aim at the rows written during the reading: the late task, the edited Filler
  // 1999, and the review words it gains.
  const QStringList queries{QStringLiteral("dentist"), QStringLiteral("budget review"),
                            QStringLiteral("reveiw budget"), QStringLiteral("filler 1999"),
                            QStringLiteral("late write"), QStringLiteral("e")};
  // Takes the repository as a parameter because the rounds below use new ones, while the expected
  // answer comes from the shared database in either case.
  const auto expectAnsweredAsOverEveryRow = [&](TaskRepository& repository,
                                                const std::string& when) {
    for (const QString& query : queries) {
      auto found = repository.taskSearch().search(query);
      ASSERT_TRUE(found) << found.error().toStdString();
      EXPECT_EQ(*found, searchOverEveryRow(query, {})) << when << ": " << query.toStdString();
    }
  };
  fill();
  // One transaction for all the filler rows, so they are committed together; returning success is
  // what commits them.
  ASSERT_TRUE(db().transaction([&] {
                    for (int i = 0; i < 2000; ++i) {
                      // Starts run back a minute at a time from six o'clock, so no two fillers
                      // tie. The last one, 1999 minutes earlier, begins on 8 June at 20:41.
                      titled(QStringLiteral("Filler %1").arg(i), at(6).addSecs(-60LL * i));
                    }
                    return Status::success();
                  }).ok());
  int round = 0;
  // Makes one write of each kind: a new task, an edited title, a trash flag and a deletion. The
  // round number keeps the rounds apart, as each deletes a different filler.
  const auto writeWhileItReads = [&] {
    ++round;
    titled(QStringLiteral("Late write %1, dentist").arg(round), at(10));
    TaskBlock edited = storedTitled(QStringLiteral("Filler 1999"));
    edited.title = QStringLiteral("Filler 1999, budget review %1").arg(round);
    store(edited);
    TaskBlock trashed = storedTitled(QStringLiteral("Dentistry"));
    // Flips the flag, so the task goes to the trash in the first round, comes back in the second
    // and leaves again in the third.
    trashed.deleted = !trashed.deleted;
    store(trashed);
    run(QStringLiteral("DELETE FROM \"task_blocks\" WHERE \"title\" = 'Filler %1'").arg(round));
  };
  {
    // Every thread of the pool waits, so the reading starts only after the writes.
    QThreadPool& pool = *QThreadPool::globalInstance();
    QSemaphore held;
    QSemaphore waiting;
    for (int i = 0; i < pool.maxThreadCount(); ++i) {
      pool.start([&] {
        waiting.release();
        held.acquire();
      });
    }
    // Returns only when every pool thread has reported in and is blocked. Preparing earlier could
    // let a free thread begin reading before the writes.
    waiting.acquire(pool.maxThreadCount());
    prepareTaskSearch(repo());
    writeWhileItReads();
    drainEvents();
    // Lets the blocked threads finish, which frees the pool for the reading that was queued behind
    // them.
    held.release(pool.maxThreadCount());
    expectAnsweredAsOverEveryRow(repo(), "written before the reading, told");
    // The blocked tasks hold references to the two semaphores, so they have to be finished before
    // the block ends and the semaphores are destroyed.
    pool.waitForDone();
  }
  for (const bool told : {true, false}) {
    // The fixture's repository has been searched already, so a new one over the same database is
    // needed for its first reading to be prepared on a worker again.
    auto reopened = std::make_unique<TaskRepository>(container().read(databaseProvider),
                                                     undo(), container().read(clockProvider));
    prepareTaskSearch(*reopened);
    writeWhileItReads();
    if (told) drainEvents();
    expectAnsweredAsOverEveryRow(*reopened, told ? "told" : "not yet told");
    // Also delivers the notices of the untold round, while the repository they may concern still
    // exists.
    drainEvents();
  }
  // The fixture's own repository was not searched during the two rounds above and must still have
  // followed their writes.
  expectAnsweredAsOverEveryRow(repo(), "written during the reading");
}

TEST_F(SearchReads, ASearchInsideATransactionThatRollsBackKeepsNoRowOfIt) {
  fill();
  // Searching first matters: the search then already holds its reading when the transaction
  // begins, and has something that the uncommitted row could spoil.
  ASSERT_EQ(repo().taskSearch().search(QStringLiteral("phantom"))->size(), 0u);
  const Status rolledBack = db().transaction([&] {
    titled(QStringLiteral("Phantom task"), at(10));
    // Inside the transaction the search has to show the row not yet committed, so it cannot simply
    // answer from what it read before.
    EXPECT_EQ(repo().taskSearch().search(QStringLiteral("phantom"))->size(), 1u);
    // Returning a failure is what makes the transaction roll back.
    return Status::failure(QStringLiteral("changed my mind"));
  });
  ASSERT_FALSE(rolledBack);
  // Asked once before the event loop runs and once after, so neither the kept reading nor a late
  // notice may bring the row back.
  EXPECT_TRUE(repo().taskSearch().search(QStringLiteral("phantom"))->empty());
  drainEvents();
  EXPECT_TRUE(repo().taskSearch().search(QStringLiteral("phantom"))->empty());
}

TEST_F(SearchReads, AFirstPageHoldsTheFirstTasksOfTheSearchAndCountsThemAll) {
  fill();
  const TaskBlocks all = repo().taskSearch().search(QStringLiteral("e")).value();
  // More than three matches are needed, or the limit of 3 below would cut nothing off.
  ASSERT_GT(all.size(), 3u);
  // The limits cover none, some, exactly the number found, and more than that; a negative limit
  // shows nothing, the same as 0.
  const struct {
    qsizetype limit;
    size_t shown;
  } cases[] = {{0, 0}, {1, 1}, {3, 3}, {qsizetype(all.size()), all.size()}, {1000, all.size()},
               {-5, 0}};
  for (const auto& c : cases) {
    auto page = repo().taskSearch().searchFirst(QStringLiteral("e"), c.limit);
    ASSERT_TRUE(page) << page.error().toStdString();
    // The total ignores the limit: even a page of none reports how many tasks match.
    EXPECT_EQ(page->total, qsizetype(all.size())) << c.limit;
    // The page must be the beginning of the full answer in the same order, not just any tasks that
    // match.
    EXPECT_EQ(page->shown, TaskBlocks(all.begin(), all.begin() + qsizetype(c.shown))) << c.limit;
  }
  // A blank query gives an empty page with a total of 0 and is not treated as an error.
  auto none = repo().taskSearch().searchFirst(QStringLiteral("  "), 5);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->total, 0);
  EXPECT_TRUE(none->shown.empty());
}

}  // namespace
}  // namespace nolvex::testing
