// Importing a challenge pack from the local data card: the file, the start dialog, the tasks
// added with the first one centred and selected, and the files that are no pack.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "models/timeline/Instant.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/pickers/Pickers.h"
#include "widgets/game/ChallengePackImport.h"

namespace nolvex {
namespace {

using testing::AppFixture;
using testing::drainEvents;
using testing::pumpUntil;

// Answers every date request with the set day and remembers the request.
class PackStartPickers final : public Pickers {
 public:
  // Answers before it returns, so a test can check the dialog right after clicking its start row,
  // with no draining. An empty day stands for a cancelled picker.
  void pickDate(QWidget*, const DatePickRequest& request,
                std::function<void(std::optional<QDate>)> answer) override {
    requests.push_back(request);
    answer(day);
  }
  // The interface needs this one too. It answers as if cancelled.
  void pickTime(QWidget*, const TimePickRequest&,
                std::function<void(std::optional<QTime>)> answer) override {
    answer(std::nullopt);
  }
  std::optional<QDate> day;
  std::vector<DatePickRequest> requests;
};

// Fills in just the day number and a title. Days may repeat, which the span test uses.
ChallengePack packOf(std::initializer_list<qint64> days) {
  ChallengePack pack{.name = QStringLiteral("R")};
  for (qint64 day : days) pack.days << ChallengeDay{.day = day, .title = QStringLiteral("T")};
  return pack;
}

class ChallengePackImportTest : public AppFixture {
 protected:
  // Both fakes are in the container before an import runs, so no real file or date dialog opens.
  ChallengePackImportTest() {
    picker_ = testing::installFakeFilePicker(container());
    container().overrideWith(pickersProvider, std::shared_ptr<Pickers>(pickers_));
    window_.resize(800, 600);
    window_.show();
    drainEvents();
  }

  // The file is closed when the local QFile goes out of scope, so its content is on disk before
  // the path is used. Writing the same name again replaces the old content, which the loops below
  // rely on.
  QString writeFile(const QString& name, const QByteArray& content) {
    const QString path = QDir(root()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }

  // Starts the import of the file and waits until it asks for the start or has ended.
  ChallengePackStartDialog* startImport(const QString& path) {
    picker_->openAnswer = {path};
    // Cleared for each run, or a second import in the same test would look finished before it had
    // begun.
    finished_ = false;
    importChallengePack(container(), &window_, [this] { finished_ = true; });
    // Stops at whichever comes first, the dialog or the end. A null return alone doesn't prove
    // that the import ended, so callers check finished_ as well.
    pumpUntil([&] { return finished_ || window_.findChild<ChallengePackStartDialog*>(); });
    drainEvents();
    return window_.findChild<ChallengePackStartDialog*>();
  }

  QString snack() { return windowSnackBar(container(), &window_).message(); }

  std::shared_ptr<testing::FakeFilePicker> picker_;
  std::shared_ptr<PackStartPickers> pickers_ = std::make_shared<PackStartPickers>();
  QWidget window_;
  bool finished_ = false;
};

TEST_F(ChallengePackImportTest, TheSpanSentenceIsSingularOnlyForOne) {
  // The first number counts entries and the second counts calendar days: {0, 0, 6} has three
  // entries, and days 0 to 6 make seven.
  EXPECT_EQ(challengePackSpanText(packOf({0, 0, 6})), "3 days over 7 days of your timeline.");
  EXPECT_EQ(challengePackSpanText(packOf({0})), "1 day over 1 day of your timeline.");
  EXPECT_EQ(challengePackSpanText(packOf({0, 1})), "2 days over 2 days of your timeline.");
}

TEST_F(ChallengePackImportTest, TheStartRowOpensThePickerWithinItsYears) {
  ChallengePackStartDialog dialog(container(), packOf({0, 0, 6}),
                                  QDateTime(QDate(2025, 3, 3), QTime(8, 20)));
  EXPECT_EQ(dialog.startText()->text(), "Starts Mar 3, 2025");
  EXPECT_EQ(dialog.addButton()->text(), "Add to my timeline");
  EXPECT_EQ(dialog.cancelButton()->text(), "Cancel");

  // Cancelling keeps the whole start, its time of 8:20 included. Picking a day, further down,
  // replaces it with midnight of that day.
  pickers_->day = std::nullopt;
  dialog.startRow()->click();
  EXPECT_EQ(dialog.chosen(), QDateTime(QDate(2025, 3, 3), QTime(8, 20))) << "cancel keeps it";
  pickers_->day = QDate(2025, 4, 1);
  dialog.startRow()->click();
  // The cancelled request counts too. The first one is checked because it was made while the start
  // was still March 3.
  ASSERT_EQ(pickers_->requests.size(), 2u);
  const DatePickRequest& asked = pickers_->requests[0];
  EXPECT_EQ(asked.helpText, "Start on which day?");
  EXPECT_EQ(asked.initial, QDate(2025, 3, 3));
  EXPECT_EQ(asked.first, QDate(2024, 1, 1));
  EXPECT_EQ(asked.last, QDate(2030, 1, 1));
  EXPECT_EQ(dialog.chosen(), QDateTime(QDate(2025, 4, 1), QTime(0, 0)));
  EXPECT_EQ(dialog.startText()->text(), "Starts Apr 1, 2025");
}

TEST_F(ChallengePackImportTest, AddsThePackCentresAndSelectsItsFirstTask) {
  const QString path = writeFile(QStringLiteral("r.json"), R"({"tarpinPack":1,"name":"R",
      "days":[{"day":0,"title":"Read","at":480,"steps":["a","b"]},
              {"day":0,"title":"Walk","at":600},{"day":6,"title":"Rest","at":540}]})");
  ChallengePackStartDialog* dialog = startImport(path);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->spanLabel()->text(), "3 days over 7 days of your timeline.");
  // Set before the row is clicked, because the fake picker answers during the click.
  pickers_->day = QDate(2025, 6, 20);
  dialog->startRow()->click();
  dialog->addButton()->click();
  ASSERT_TRUE(pumpUntil([&] { return finished_; }));
  drainEvents();

  EXPECT_EQ(snack(), "R — 3 days added");
  const TaskBlocks all =
      container().read(taskRepositoryProvider)->tasks().getAllBlocks().valueOr({});
  ASSERT_EQ(all.size(), 3u);
  // Found by its title, so the test does not depend on the order in which the repository returns
  // rows.
  const TaskBlock* first = nullptr;
  for (const TaskBlock& row : all) {
    if (row.title == "Read") first = &row;
    // All the tasks of one import share a group id.
    EXPECT_EQ(row.streakGroupId, all[0].streakGroupId);
  }
  ASSERT_NE(first, nullptr);
  // "at" counts minutes from midnight: 480 is 8:00 on the chosen day, which is day 0 of the pack.
  EXPECT_EQ(first->start, QDateTime(QDate(2025, 6, 20), QTime(8, 0)));
  const auto steps = TaskBlockX::checklist(*first);
  ASSERT_EQ(steps.size(), 2);
  // A step's id is its task's id followed by "-s" and the step's position, counted from 0.
  EXPECT_EQ(steps[0].id, first->id + "-s0");
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{first->id});
  const TimelineViewport& viewport = container().read(timelineViewportProvider).state();
  // The centre is compared within one second rather than exactly.
  EXPECT_LE(std::abs(secondsOf(viewport.centerTime() - instantFrom(first->start))), 1.0);
}

// The added count keeps " days added" for every number, one included.
TEST_F(ChallengePackImportTest, OneAddedDaySaysDaysAdded) {
  ChallengePackStartDialog* dialog =
      startImport(writeFile(QStringLiteral("one.json"),
                            R"({"tarpinPack":1,"name":"Solo","days":[{"day":0,"title":"T"}]})"));
  ASSERT_NE(dialog, nullptr);
  dialog->addButton()->click();
  ASSERT_TRUE(pumpUntil([&] { return finished_; }));
  EXPECT_EQ(snack(), "Solo — 1 days added");
}

// A received pack may lay down at most 1,000 tasks, each starting within its day and lasting at
// most a day; past that it is refused with the reason before the start is asked, and nothing is
// added.
TEST_F(ChallengePackImportTest, APackPastItsBoundsIsRefusedAndAddsNothing) {
  QByteArray many = R"({"tarpinPack":1,"name":"Big","days":[)";
  // Makes 1001 entries, one past the limit, with a comma before each but the first.
  for (int i = 0; i < 1001; ++i) many += QByteArray(i ? "," : "") + R"({"day":0,"title":"T"})";
  many += "]}";
  // Each pack breaks a single bound, so each refusal can be matched to its cause. Minute 1440
  // would already be midnight of the next day, which makes 1439 the last start allowed, and 43200
  // minutes are thirty days.
  const std::pair<QByteArray, QString> packs[] = {
      {many,
       "That challenge pack can't be added — it has 1001 days, and at most 1000 can be added."},
      {R"({"tarpinPack":1,"name":"Long","days":[{"day":0,"title":"Hike","minutes":43200}]})",
       "That challenge pack can't be added — \"Hike\" lasts 43200 minutes, and at most 1440 (one "
       "whole day) can be added."},
      {R"({"tarpinPack":1,"name":"Late","days":[{"day":0,"title":"Owl","at":1440}]})",
       "That challenge pack can't be added — \"Owl\" starts at minute 1440 of its day, and \"at\" "
       "must lie between 0 and 1439."},
      {R"({"tarpinPack":1,"name":"Early","days":[{"day":0,"title":"Lark","at":-1}]})",
       "That challenge pack can't be added — \"Lark\" starts at minute -1 of its day, and \"at\" "
       "must lie between 0 and 1439."},
  };
  for (const auto& [text, refusal] : packs) {
    // Getting no dialog shows that the refusal came before the start was asked.
    EXPECT_EQ(startImport(writeFile(QStringLiteral("big.json"), text)), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return finished_; }));
    EXPECT_EQ(snack(), refusal);
  }
  // A file far larger than any pack is refused unread.
  QFile huge(writeFile(QStringLiteral("huge.json"), "{"));
  // Stretches the one-byte file to 2 MiB. Its content is no valid JSON either, so the sentence
  // about size shows that the size is checked first.
  ASSERT_TRUE(huge.resize(2 * 1024 * 1024));
  EXPECT_EQ(startImport(huge.fileName()), nullptr);
  ASSERT_TRUE(pumpUntil([&] { return finished_; }));
  EXPECT_EQ(snack(), "huge.json is larger than 1 MiB, the most that can be imported at once");
  EXPECT_TRUE(container().read(taskRepositoryProvider)->tasks().getAllBlocks().valueOr({}).empty());
}

// Wrongly typed packs, mended: they are refused with the same sentence as any other non-pack.
TEST_F(ChallengePackImportTest, FilesThatAreNoPackSaySoAndAddNothing) {
  // In turn: a name that is a number, a day that is a string, a null marker, a pack without days,
  // and text that is not JSON.
  const std::vector<QByteArray> texts{
      R"({"tarpinPack":1,"name":5,"days":[{"day":0,"title":"T"}]})",
      R"({"tarpinPack":1,"name":"R","days":[{"day":"0","title":"T"}]})",
      R"({"tarpinPack":null,"name":"R","days":[{"day":0,"title":"T"}]})",
      R"({"tarpinPack":1,"name":"R","days":[]})", "plain text"};
  for (const QByteArray& text : texts) {
    // Empties the bar first. Every round expects the same sentence, so one left from the round
    // before would otherwise pass the check.
    windowSnackBar(container(), &window_).showMessage(QString(), 1);
    EXPECT_EQ(startImport(writeFile(QStringLiteral("x.json"), text)), nullptr) << text.data();
    ASSERT_TRUE(pumpUntil([&] { return finished_; }));
    EXPECT_EQ(snack(), "That isn't a Nolvex challenge pack") << text.data();
  }
  EXPECT_TRUE(container().read(taskRepositoryProvider)->tasks().getAllBlocks().valueOr({}).empty());

  // The length is given because the bytes include a zero, which would end a plain C string. These
  // bytes are not valid UTF-8, and the import reports a file it could not read rather than one
  // that is no pack.
  startImport(writeFile(QStringLiteral("bad.json"), QByteArray("\xff\xfe\x00", 3)));
  ASSERT_TRUE(pumpUntil([&] { return finished_; }));
  EXPECT_TRUE(snack().startsWith(QStringLiteral("Could not read that file — ")))
      << snack().toStdString();
}

}  // namespace
}  // namespace nolvex
