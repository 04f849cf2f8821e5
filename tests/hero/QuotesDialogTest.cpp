/*
 * Runs the quotes dialog and its editor inside a plain window and compares what they show with
 * what the settings row holds. A test opens the dialog, presses its buttons or writes through
 * SettingsStore, drains events, then reads both the widgets and the decoded row. The dialog has to
 * follow either kind of change while it stays open. Closed dialogs and editors are removed by
 * flushing deferred deletes, so that later child lookups do not find them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

#include "core/cells/Container.h"
#include "models/shell/QuoteRotation.h"
#include "state/dashboard/QuoteCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "support/AppFixture.h"
#include "widgets/common/FilterChip.h"
#include "widgets/common/ModalLayer.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/hero/QuoteEditorDialog.h"
#include "widgets/hero/QuoteTile.h"
#include "widgets/hero/QuotesDialog.h"

namespace nolvex {
namespace {

// Keeps the host window and a count of close callbacks for each test. Dialogs are found as
// children of window_, so pointers returned by the helpers stay valid only until the dialog is
// closed and its deferred delete has run.
class QuotesDialogTest : public testing::AppFixture {
 protected:
  QuotesDialogTest() {
    window_.resize(900, 800);
    window_.show();
  }
  ~QuotesDialogTest() override {
    // A test may end with its dialog still open. This body runs before window_ and the base
    // fixture are torn down, so the layers go while both still exist.
    for (auto* layer : window_.findChildren<ModalLayer*>()) layer->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }
  // Reads the persisted JSON instead of the dialog's rows, so a test can tell a saved quote from
  // one that is merely displayed. A row that is loading or absent also gives an empty list. The
  // built-in quote is not part of it.
  QList<Quote> stored() {
    const auto& row = container().read(appStatsProvider);
    return row.hasValue() && row.value() ? decodeQuotes(row.value()->userQuotesJson)
                                         : QList<Quote>();
  }
  // Returns null when no dialog was created, so callers assert on the pointer before using it.
  _QuotesDialog* open() {
    showQuotesDialog(container(), &window_, [this] { ++closed_; });
    testing::drainEvents();
    return window_.findChild<_QuotesDialog*>();
  }
  // Collects each selected chip instead of stopping at the first, so two chips lit at once would
  // fail the comparison as surely as none.
  QStringList highlighted(_QuotesDialog& dialog) {
    QStringList labels;
    for (_HourChip* chip : dialog.chips()) {
      if (chip->chip()->isSelected()) labels << _HourChip::labelFor(chip->hours());
    }
    return labels;
  }
  // Opens the editor through the button, fills it and presses the given button.
  void edit(QAbstractButton* opener, const QString& text, const QString& author, bool save) {
    opener->click();
    testing::drainEvents();
    auto editors = window_.findChildren<_QuoteEditorDialog*>();
    // ASSERT leaves only this helper, not the calling test, which carries on and fails at its own
    // checks.
    ASSERT_FALSE(editors.isEmpty());
    _QuoteEditorDialog* editor = editors.back();
    editor->textField()->setPlainText(text);
    editor->authorField()->setText(author);
    (save ? editor->saveButton() : editor->cancelButton())->click();
    // Without this flush an editor that has been closed could still be listed by findChildren on
    // the next call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testing::drainEvents();
  }

  QWidget window_;
  int closed_ = 0;
};

TEST_F(QuotesDialogTest, ChipsFollowTheStoredHours) {
  _QuotesDialog* dialog = open();
  ASSERT_TRUE(dialog);
  QStringList labels;
  for (_HourChip* chip : dialog->chips()) labels << chip->chip()->text();
  EXPECT_EQ(labels, (QStringList{"1h", "3h", "6h", "12h", "1d", "2d"}));
  EXPECT_EQ(highlighted(*dialog), QStringList{"6h"});

  // Index 4 is the "1d" chip, which has to be stored as 24 hours.
  dialog->chips()[4]->chip()->click();
  testing::drainEvents();
  EXPECT_EQ(container().read(appStatsProvider).value()->quoteShuffleHours, 24);
  EXPECT_EQ(highlighted(*dialog), QStringList{"1d"});

  // No chip stands for 5 hours. The value is still accepted, and the dialog then highlights
  // nothing instead of the nearest chip.
  ASSERT_TRUE(settings().setQuoteShuffleHours(5));
  testing::drainEvents();
  EXPECT_TRUE(highlighted(*dialog).isEmpty());

  dialog->doneButton()->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(closed_, 1);
  EXPECT_FALSE(window_.findChild<_QuotesDialog*>());
}

TEST_F(QuotesDialogTest, ListsThePoolLiveWithTheLockActionsAndPlayMark) {
  _QuotesDialog* dialog = open();
  ASSERT_TRUE(dialog);
  // The note belongs to a pool of one and goes away below as soon as a second quote is saved.
  EXPECT_FALSE(dialog->note()->isHidden());
  EXPECT_EQ(dialog->note()->text(),
            QStringLiteral("Only one quote in the pool, so nothing rotates yet — add another and "
                           "this interval starts meaning something."));
  EXPECT_EQ(dialog->countLabel()->text(), QStringLiteral("In the pool (1)"));
  ASSERT_EQ(dialog->rows().size(), 1);
  const _QuoteRow* builtIn = dialog->rows().front();
  ASSERT_TRUE(builtIn->lock());
  EXPECT_EQ(builtIn->lock()->toolTip(), QStringLiteral("Nolvex's own line — always in the pool"));
  EXPECT_FALSE(builtIn->editAction());
  EXPECT_FALSE(builtIn->removeAction());
  EXPECT_TRUE(builtIn->isCurrent());

  // Surrounding spaces are dropped from both fields, so an author made only of spaces is stored as
  // an empty string.
  edit(dialog->addButton(), "  Keep going  ", "   ", true);
  ASSERT_EQ(stored().size(), 1);
  EXPECT_EQ(stored().front().text, "Keep going");
  EXPECT_EQ(stored().front().author, "");
  EXPECT_TRUE(dialog->note()->isHidden());
  EXPECT_EQ(dialog->countLabel()->text(), QStringLiteral("In the pool (2)"));
  ASSERT_EQ(dialog->rows().size(), 2);
  const _QuoteRow* mine = dialog->rows()[1];
  EXPECT_FALSE(mine->lock());
  ASSERT_TRUE(mine->editAction());
  EXPECT_EQ(mine->editAction()->toolTip(), QStringLiteral("Edit this quote"));
  EXPECT_EQ(mine->removeAction()->toolTip(), QStringLiteral("Remove this quote"));
  // The play mark sits on the current quote only.
  const QString current = container().read(currentQuoteProvider).id;
  for (const _QuoteRow* row : dialog->rows()) EXPECT_EQ(row->isCurrent(), row->quote().id == current);

  dialog->rows()[1]->removeAction()->click();
  testing::drainEvents();
  // Removing the only user quote empties the stored list, but the built-in row stays, hence one
  // row and not zero.
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_EQ(dialog->rows().size(), 1);
}

TEST_F(QuotesDialogTest, TheEditorSavesTrimmedTextInPlace) {
  ASSERT_TRUE(settings().addQuote("A", "One"));
  ASSERT_TRUE(settings().addQuote("", "Two"));
  testing::drainEvents();

  _QuotesDialog* dialog = open();
  ASSERT_TRUE(dialog);
  // The built-in quote comes first and the two added ones follow, so rows()[1] is "One" here and
  // stored().front() is the same quote.
  ASSERT_EQ(dialog->rows().size(), 3);

  // The editor's texts.
  dialog->addButton()->click();
  testing::drainEvents();
  _QuoteEditorDialog* adding = window_.findChildren<_QuoteEditorDialog*>().back();
  EXPECT_EQ(adding->titleLabel()->text(), QStringLiteral("Add a quote"));
  EXPECT_EQ(adding->textField()->placeholderText(), QStringLiteral("The quote itself"));
  EXPECT_EQ(adding->authorField()->placeholderText(), QStringLiteral("Who said it (optional)"));
  EXPECT_EQ(adding->saveButton()->text(), QStringLiteral("Save"));
  EXPECT_EQ(adding->cancelButton()->text(), QStringLiteral("Cancel"));
  adding->cancelButton()->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  struct Case {
    const char* text;
    const char* author;
    bool save;
    QStringList texts;
  };
  // The cases run in order on the same quote. The first two must leave "One" untouched, or the
  // third would not start from it.
  const Case cases[] = {
      {"   ", "Nobody", true, {"One", "Two"}},       // spaces store nothing
      {"Changed", "B", false, {"One", "Two"}},       // cancel stores nothing
      {"  Uno ", "  B  ", true, {"Uno", "Two"}},     // trimmed, in place
  };
  for (const Case& c : cases) {
    // The row is looked up again on each pass, since a save may have changed the list of rows.
    edit(dialog->rows()[1]->editAction(), c.text, c.author, c.save);
    QStringList texts;
    for (const Quote& quote : stored()) texts << quote.text;
    EXPECT_EQ(texts, c.texts) << c.text;
  }
  EXPECT_EQ(stored().front().author, "B");
  // Still three rows, so the save replaced the quote and did not append another.
  ASSERT_EQ(dialog->rows().size(), 3);
  EXPECT_EQ(dialog->rows()[1]->quote().text, "Uno");
}

}  // namespace
}  // namespace nolvex
