/*
 * Renames three rows inside one outer write step, with a failing inner step in between, and checks
 * that a single undo and redo restore the right title for each row.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "state/repository/TaskFieldStore.h"

namespace nolvex::testing {
namespace {

class StepNotesTest : public RepositoryFixture {};

// A row noted again finds its own note even after a failed inner step cut notes off and another
// row took the freed place.
TEST_F(StepNotesTest, ARowNotedAgainAfterAFailedInnerStepKeepsEveryOtherRowsNote) {
  const TaskBlock x = task("default", at(9), at(10));
  const TaskBlock y = task("default", at(10), at(11));
  const TaskBlock z = task("default", at(11), at(12));
  const auto rename = [&](const TaskBlock& row, const QString& title) {
    return repo().fields().setTitle(row.id, title).ok() ? Status::success()
                                                        : Status::failure(QStringLiteral("no"));
  };
  auto outer = repo().step(QStringLiteral("Rename three"), [&](WriteStep&) -> Status {
    if (Status done = rename(x, "x1"); !done) return done;
    // The refused inner step drops y's rename but leaves the outer step running, so x keeps its
    // earlier rename.
    EXPECT_FALSE(repo().step(QString(), [&](WriteStep&) -> Status {
      (void)rename(y, "dropped");
      return Status::failure(QStringLiteral("refused"));
    }));
    if (Status done = rename(z, "z1"); !done) return done;
    // The order matters: z is noted first after the failure, then y and x come back, so a stale
    // position for either would hit another row's note.
    if (Status done = rename(y, "y1"); !done) return done;
    return rename(x, "x2");
  });
  ASSERT_TRUE(outer) << outer.error().toStdString();
  EXPECT_EQ(stored(x.id).title, "x2");
  EXPECT_EQ(stored(y.id).title, "y1");
  EXPECT_EQ(stored(z.id).title, "z1");

  // One undo takes back the three renames together, and redo must bring x to its last title, not
  // to x1.
  ASSERT_TRUE(undo().undo());
  for (const TaskBlock& row : {x, y, z}) EXPECT_EQ(stored(row.id).title, "fixture");
  ASSERT_TRUE(undo().redo());
  EXPECT_EQ(stored(x.id).title, "x2");
  EXPECT_EQ(stored(y.id).title, "y1");
  EXPECT_EQ(stored(z.id).title, "z1");
}

}  // namespace
}  // namespace nolvex::testing
