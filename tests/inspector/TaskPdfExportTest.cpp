// Saving the shown task as a PDF: the proposed name, the dialog, what is written, and the one
// message that tells where it went, what the font cannot draw, or why it failed.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "core/cells/Container.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/inspector/InspectorHeader.h"
#include "widgets/inspector/TaskPdfExport.h"
#include "widgets/inspector/TaskPdfMenu.h"

namespace nolvex {
namespace {

using testing::drainEvents;
using testing::pumpUntil;

// The limit is 60 UTF-16 units. An emoji after 59 letters would be cut in half at 60, so it goes
// entirely and 59 remain, while after 58 letters it just fits. The last case ends in a space
// because trimming comes before cutting: 59 letters, a space and a "b" make 61 units, and the cut
// takes only the "b".
TEST(TaskPdfFileSafeTest, ReplacesPathMarksTrimsAndCutsWithoutSplittingACharacter) {
  // Four UTF-8 bytes make one character of two UTF-16 units, which is what a cut by units could
  // split.
  const QString emoji = QString::fromUtf8("\xF0\x9F\x8C\xB4");
  const struct {
    QString title;
    QString stem;
  } cases[] = {
      {QStringLiteral("a/b:c?d"), QStringLiteral("a-b-c-d")},
      {QStringLiteral("\\/:*?\"<>|"), QStringLiteral("---------")},
      {QStringLiteral("  Trip plan  "), QStringLiteral("Trip plan")},
      {QString(80, u'a'), QString(60, u'a')},
      {QString(59, u'a') + emoji, QString(59, u'a')},
      {QString(58, u'a') + emoji, QString(58, u'a') + emoji},
      {QString(59, u'a') + QStringLiteral(" b"), QString(59, u'a') + u' '},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(_fileSafe(c.title), c.stem) << c.title.toStdString();
  }
}

class TaskPdfExportTest : public testing::AppFixture {
 protected:
  void SetUp() override {
    // The fake picker goes into the container before any export runs. It answers a save dialog
    // with saveAnswer and keeps each request in saveRequests.
    picker_ = testing::installFakeFilePicker(container());
    picker_->saveAnswer = root() + QStringLiteral("/out.pdf");
    view_.resize(600, 400);
  }
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  TaskBlock stored(const QString& title) {
    auto created = repo().tasks().createUnscheduled(title);
    EXPECT_TRUE(created);
    return created.value();
  }
  QString message() { return windowSnackBar(container(), &view_).message(); }
  // Runs the export and waits for the message, or for the dialog's answer when none comes.
  void run(bool fillable, const TaskBlock& task, bool expectMessage = true) {
    // Counted before the export starts, so that the wait below looks for a new dialog and not for
    // one from an earlier run.
    const std::size_t dialogs = picker_->saveRequests.size();
    if (fillable) {
      _exportFillablePage(&view_, container(), task);
    } else {
      exportTaskAsPdf(&view_, container(), task);
    }
    if (expectMessage) {
      // Any non-empty message ends this wait. A test that runs a second export must blank the old
      // message first, or the wait would end at once on stale text.
      EXPECT_TRUE(pumpUntil([&] { return !message().isEmpty(); }));
    } else {
      EXPECT_TRUE(pumpUntil([&] { return picker_->saveRequests.size() > dialogs; }));
      // The condition is never true, so this simply keeps events running for a while longer. A
      // message or a file that should not come gets the time to appear, and the result is of no
      // interest.
      pumpUntil([] { return false; }, 200);
    }
  }
  int shownMs() { return windowSnackBar(container(), &view_).remainingMs(); }

  std::shared_ptr<testing::FakeFilePicker> picker_;
  QWidget view_;
};

TEST_F(TaskPdfExportTest, EachFormNamesItsDialogAndStemWritesTheFileAndSaysWhere) {
  const struct {
    bool fillable;
    const char* dialog;
    const char* stem;
    const char* tail;
  } forms[] = {
      {false, "Export page as PDF", "nolvex-task", ""},
      {true, "Send as fillable form", "nolvex-form",
       " — send this file to have it filled in and signed"},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.dialog);
    // The rounds share one path. Without the removal, the first round's file could satisfy the
    // read in the second.
    QFile::remove(picker_->saveAnswer);
    // An empty message clears the bar, which run() relies on to notice the next one.
    windowSnackBar(container(), &view_).showMessage(QString(), 1);
    // A title of blanks trims to nothing, so the suggested name falls back to the form's own stem.
    run(form.fillable, stored(QStringLiteral("   ")));
    ASSERT_FALSE(picker_->saveRequests.empty());
    const SaveDialogRequest& asked = picker_->saveRequests.back();
    EXPECT_EQ(asked.title, QString::fromUtf8(form.dialog));
    EXPECT_EQ(asked.extension, QStringLiteral("pdf"));
    // The date in the name comes from the fixture's clock in local time, not from the machine's
    // date.
    const QString today = clock().now().toLocalTime().date().toString(Qt::ISODate);
    EXPECT_EQ(asked.suggestedName,
              QString::fromLatin1(form.stem) + u'-' + today + QStringLiteral(".pdf"));
    QFile written(picker_->saveAnswer);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Every PDF starts with these five bytes, so this tells a written document from an empty or
    // foreign file.
    EXPECT_TRUE(written.read(5) == "%PDF-");
    EXPECT_EQ(message(), QStringLiteral("Saved to ") + picker_->saveAnswer +
                             QString::fromUtf8(form.tail));
    // A plain confirmation stays for 4 s. The lower bound leaves room for the time that passed
    // while events were pumped.
    EXPECT_GT(shownMs(), 3000);
    EXPECT_LE(shownMs(), 4000);
  }
}

TEST_F(TaskPdfExportTest, UndrawableCharactersAreListedOnceSixAtMost) {
  // Unassigned code points: no font has a glyph for them.
  const QString glyphs = QStringLiteral("\u0378\u0379\u0380\u0381\u0382\u0383\u038B");
  const QString six = glyphs.left(6);
  const QString listed = QStringList{glyphs.mid(0, 1), glyphs.mid(1, 1), glyphs.mid(2, 1),
                                     glyphs.mid(3, 1), glyphs.mid(4, 1), glyphs.mid(5, 1)}
                             .join(u' ');
  // Six characters are all listed with no remainder, and the seventh turns into "and 1 more". The
  // fillable form has its own ending, because there the gap meets whoever fills it in.
  const struct {
    QString title;
    bool fillable;
    QString expectedTail;
  } cases[] = {
      {six, false,
       listed + QStringLiteral(", so that text is blank in the file. Export as Markdown to keep "
                               "it.")},
      {glyphs, false,
       listed + QStringLiteral(" and 1 more, so that text is blank in the file. Export as "
                               "Markdown to keep it.")},
      {glyphs, true, listed + QStringLiteral(" and 1 more, so that text will be blank for "
                                             "whoever fills it in.")},
  };
  for (const auto& c : cases) {
    windowSnackBar(container(), &view_).showMessage(QString(), 1);
    run(c.fillable, stored(c.title));
    EXPECT_EQ(message(), QStringLiteral("Saved to ") + picker_->saveAnswer +
                             QStringLiteral(" — but the PDF font has no glyph for ") +
                             c.expectedTail);
    // More than 4000 left cannot come from the plain confirmation, which starts at 4000.
    EXPECT_GT(shownMs(), 4000) << "a warning stays for 8 s";
  }

  const QString unassigned = QStringLiteral("\u0378");
  // This copy is taken before the tag and the description are set, so it holds neither. The
  // warning can appear only if the export reads the stored task again.
  TaskBlock task = stored(QStringLiteral("Trip"));
  ASSERT_TRUE(repo().fields().setTags(task.id, {unassigned}));
  ASSERT_TRUE(
      repo().fields().setDescription(task.id, unassigned + QStringLiteral(" and ") + unassigned));
  windowSnackBar(container(), &view_).showMessage(QString(), 1);
  run(false, task);
  // The character occurs once in the tags and twice in the description, yet it is named once, with
  // no count of further ones.
  EXPECT_TRUE(message().contains(QStringLiteral("no glyph for ") + unassigned +
                                 QStringLiteral(", so that")));
}

TEST_F(TaskPdfExportTest, CancellingWritesAndShowsNothing) {
  // An empty answer stands for a dialog closed without a choice.
  picker_->saveAnswer.clear();
  run(false, stored(QStringLiteral("Trip")), false);
  EXPECT_TRUE(message().isEmpty());
  EXPECT_TRUE(QDir(root()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

TEST_F(TaskPdfExportTest, AGoneRowIsExportedFromTheHeldCopyAndATrashedOneLikeAnyOther) {
  // This task was never stored, so a lookup by its id finds nothing and the export has only the
  // passed copy to work from.
  TaskBlock gone;
  gone.id = QStringLiteral("removed-for-good");
  gone.title = QStringLiteral("Held copy");
  run(false, gone);
  // Ten characters cover the title and the dash. The date after them is checked in an earlier
  // test.
  EXPECT_EQ(picker_->saveRequests.back().suggestedName.left(10), QStringLiteral("Held copy-"));
  EXPECT_EQ(message(), QStringLiteral("Saved to ") + picker_->saveAnswer);

  const TaskBlock trashed = stored(QStringLiteral("In the bin"));
  ASSERT_TRUE(repo().trash().deleteBlock(trashed.id));
  // Blanked because the first export's message is the same as the one expected here.
  windowSnackBar(container(), &view_).showMessage(QString(), 1);
  run(false, trashed);
  EXPECT_EQ(picker_->saveRequests.back().suggestedName.left(11), QStringLiteral("In the bin-"));
  EXPECT_EQ(message(), QStringLiteral("Saved to ") + picker_->saveAnswer);
}

TEST_F(TaskPdfExportTest, AFailedSaveSaysSoInsteadOfEndingSilently) {
  // The folder does not exist, so the dialog is answered but the file cannot be created.
  picker_->saveAnswer = root() + QStringLiteral("/no-such-folder/out.pdf");
  run(false, stored(QStringLiteral("Trip")));
  // Only the fixed start is compared, and the reason after the dash is left open.
  EXPECT_TRUE(message().startsWith(QStringLiteral("Couldn't save that PDF — "))) << message().toStdString();
  EXPECT_FALSE(QFileInfo::exists(picker_->saveAnswer));
}

TEST_F(TaskPdfExportTest, ASaveOverAnOlderFileReplacesItBeforeSayingSaved) {
  QFile older(picker_->saveAnswer);
  ASSERT_TRUE(older.open(QIODevice::WriteOnly));
  older.write("older content");
  // Closing flushes the old content to disk and releases the file before the export writes to the
  // same path.
  older.close();
  run(false, stored(QStringLiteral("Trip")));
  QFile written(picker_->saveAnswer);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // run() returns as soon as the message shows, so the new content must already be in place by
  // then.
  EXPECT_TRUE(written.read(5) == "%PDF-");
  EXPECT_EQ(message(), QStringLiteral("Saved to ") + picker_->saveAnswer);
}

}  // namespace
}  // namespace nolvex

namespace nolvex {
namespace {

TEST_F(TaskPdfExportTest, TheHeaderMenuOffersBothFormsAndRunsTheChosenOne) {
  TaskPdfMenu menu(container());
  // The menu exports the task it was last given, so one is set before the button is used.
  menu.showTask(stored(QStringLiteral("Trip")));
  EXPECT_EQ(menu.button()->toolTip(), QStringLiteral("Export or send as PDF"));
  EXPECT_EQ(Tooltips::waitOf(menu.button()), std::optional(TaskPdfMenu::kTooltipWaitMs));
  const struct {
    int entry;
    const char* text;
    const char* dialog;
  } entries[] = {{0, "Export as PDF", "Export page as PDF"},
                 {1, "Send as fillable form", "Send as fillable form"}};
  for (const auto& e : entries) {
    menu.button()->click();
    ASSERT_NE(menu.openMenu(), nullptr);
    const QList<QAction*> actions = menu.openMenu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[e.entry]->text(), QString::fromUtf8(e.text));
    actions[e.entry]->trigger();
    // Triggering an action from code does not close its menu as a mouse click would, so it is
    // closed by hand before the next round.
    menu.openMenu()->close();
    ASSERT_TRUE(pumpUntil([&] { return !picker_->saveRequests.empty(); }));
    EXPECT_EQ(picker_->saveRequests.back().title, QString::fromUtf8(e.dialog));
    // Emptied so that the next round's wait cannot be met by this round's request.
    picker_->saveRequests.clear();
  }
}

}  // namespace
}  // namespace nolvex
