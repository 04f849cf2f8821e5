/*
 * Lists the stored versions of one page and puts a chosen one back. showVersionHistory() wraps the
 * sheet in a dialog layer, the sheet's constructor reads the versions and makes one row for each,
 * and a row's button calls back into restore(). The rows know nothing of the repository; they hold
 * a copy of their version and a callback. After a successful restore the layer is dismissed and a
 * message appears on the window beneath.
 */
#include "widgets/inspector/VersionHistorySheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/inspector/TaskPast.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/common/dialog/RowList.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/HistoryStyle.h"

namespace nolvex {

namespace {

QString versionSheetTitle(int page) {
  // Page 1 and anything below it get the plain title; page 3 gives "Earlier versions · page 3".
  return page <= 1 ? QStringLiteral("Earlier versions")
                   : QStringLiteral("Earlier versions · page %1").arg(page);
}

}  // namespace

void showVersionHistory(Container& container, QWidget* over, const QString& taskId, int page) {
  if (!over) return;
  // The sheet draws no corners of its own here, so a differing radius stops the build instead of
  // going unnoticed.
  static_assert(HistoryStyle::kSheetRadius == DialogMetrics::kCardRadius,
                "the sheet's corners are the dialog card's");
  new DialogLayer(container, over, new VersionHistorySheet(container, taskId, page),
                  HistoryStyle::kSheetSize);
}

VersionRow::VersionRow(const ContentVersion& version, bool newest, const TarpinColors& colors,
                       std::function<void()> restore, QWidget* parent)
    : QWidget(parent), version_(version) {
  setObjectName(QStringLiteral("VersionRow"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, HistoryStyle::kRowPaddingV, 0, HistoryStyle::kRowPaddingV);
  column->setSpacing(HistoryStyle::kRowLineSpacing);

  auto* top = new QHBoxLayout;
  top->setSpacing(HistoryStyle::kRowGap);
  time_ = dialogText(formatDateTime(version.savedAt), HistoryStyle::kRowTimePx, colors.text, this,
                     QFont::DemiBold);
  time_->setObjectName(QStringLiteral("VersionTime"));
  top->addWidget(time_);
  words_ = dialogText(versionWordsText(version.description), HistoryStyle::kRowNotePx,
                      colors.textMuted, this);
  words_->setObjectName(QStringLiteral("VersionWords"));
  top->addWidget(words_);
  // Without this note newest_ stays null, which callers of newestNote() have to expect.
  if (newest) {
    newest_ =
        dialogText(QStringLiteral("most recent"), HistoryStyle::kRowNotePx, colors.accent2, this);
    newest_->setObjectName(QStringLiteral("VersionNewest"));
    top->addWidget(newest_);
  }
  top->addStretch(1);
  putBack_ = dialogButton(QStringLiteral("Put back"), DialogButtonKind::Quiet, colors, this);
  putBack_->setObjectName(QStringLiteral("VersionPutBack"));
  // The callback is moved into the connection, so restore is empty after this line and the button
  // holds the only usable copy in the row.
  connect(putBack_, &QPushButton::clicked, this, [restore = std::move(restore)] {
    if (restore) restore();
  });
  top->addWidget(putBack_);
  column->addLayout(top);

  // Trimmed so that blank lines at the start do not use up the few lines a preview has.
  preview_ = new ElidedLabel(version.description.trimmed(), HistoryStyle::kRowTextLines, this);
  preview_->setObjectName(QStringLiteral("VersionPreview"));
  QFont previewFont = preview_->font();
  previewFont.setPixelSize(HistoryStyle::kRowTextPx);
  preview_->setFont(previewFont);
  preview_->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;").arg(cssColor(colors.text)));
  column->addWidget(preview_);
}

VersionHistorySheet::VersionHistorySheet(Container& container, QString taskId, int page,
                                         QWidget* parent)
    : QWidget(parent),
      container_(container),
      taskId_(std::move(taskId)),
      page_(page),
      colors_(container.read(themeColorsProvider).state()) {
  setObjectName(QStringLiteral("VersionHistorySheet"));
  setFocusPolicy(Qt::StrongFocus);
  auto* column = new QVBoxLayout(this);
  const int pad = DialogMetrics::kPadding;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(DialogMetrics::kHeaderGap);

  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  header->addWidget(new ThemedIcon(container, QStringLiteral("history"), HistoryStyle::kSheetIconPx,
                                   colors_.textSecondary, this));
  header->addSpacing(HistoryStyle::kSheetIconGap);
  QHBoxLayout* titleRow = dialogHeader(versionSheetTitle(page_), colors_.text, this);
  // dialogHeader() returns the row but not its label, so the label is found by object name. This
  // has to come after the call above, which creates it under this sheet.
  title_ = findChild<QLabel*>(QStringLiteral("DialogTitle"));
  header->addLayout(titleRow, 1);
  header->addWidget(closeButton(colors_.textMuted, this));
  column->addLayout(header);

  list_ = new RowList(QStringLiteral("Nothing earlier yet.\n\nA version is kept whenever your "
                                     "writing settles, so there will be something here once this "
                                     "page has been rewritten."),
                      colors_.textMuted, HistoryStyle::kEmptySideMargin, colors_.hairline, this);
  column->addWidget(list_, 1);

  // Read once: the sheet shows the versions as they were when it opened.
  auto versions = container.read(taskRepositoryProvider)->pages().versionsFor(taskId_, page_);
  if (!versions)
    printDiagnostic(QStringLiteral("could not read earlier versions"), versions.error());
  bool first = true;
  // A failed read is reported above and then treated as an empty list, so the sheet still opens
  // and shows its empty text.
  for (const ContentVersion& version : versions ? *versions : ContentVersions{}) {
    // The callback captures the version by value, since the loop's list is gone when the
    // constructor returns. The first row is marked as most recent, which depends on versionsFor()
    // returning the newest first.
    list_->add(new VersionRow(version, first, colors_, [this, version] { restore(version); }));
    first = false;
  }
  // Called after the last row, and also when no row was added.
  list_->finish();
}

QList<VersionRow*> VersionHistorySheet::rows() const {
  return list_->rows<VersionRow>();
}

bool VersionHistorySheet::showsEmptyText() const {
  return list_->showsEmptyText();
}

void VersionHistorySheet::restore(const ContentVersion& version) {
  // Restoring changes the task, and whatever reacts to that may close this sheet before the call
  // returns. The guard tells whether members may still be used afterwards.
  QPointer<VersionHistorySheet> alive(this);
  Container& container = container_;
  const Status restored =
      container.read(taskRepositoryProvider)->pages().restoreVersion(taskId_, version);
  if (!restored) {
    printDiagnostic(QStringLiteral("could not put the version back"), restored.error());
    // On failure the sheet stays open with its rows, so another attempt is possible.
    return;
  }
  if (!alive) return;
  DialogLayer* layer = DialogLayer::of(this);
  // Looked up before dismiss(), while the sheet is still in its layer. The message belongs on the
  // window under the layer, because the sheet itself is going away; without a layer the sheet's
  // own window is used.
  QWidget* window = layer ? layer->parentWidget() : this->window();
  if (layer) layer->dismiss();
  // Uses the local container reference, not the member, so nothing is read from the sheet after
  // the dismissal.
  showSnackBar(container, window, QStringLiteral("Put back — the version it replaced was kept too"),
               HistoryStyle::kPutBackMs);
}

}  // namespace nolvex
