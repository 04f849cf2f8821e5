/*
 * Lists the deleted tasks and keeps the list in step with the query that supplies them: a new
 * result throws the rows away and builds them again. The same pass records the ids it put on
 * screen, and emptying the trash works from a copy of those ids, not from what the store holds by
 * then. The rows call the repository themselves and have no callback into the dialog, so their
 * effect shows here when the query reports a change.
 */
#include "widgets/filters/TrashDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/TaskQueries.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskTrashStore.h"
#include "state/shell/SealedTasks.h"
#include "theme/ThemeColors.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/common/dialog/RowList.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/filters/ConfirmEmptyTrash.h"
#include "widgets/filters/TrashRow.h"

namespace nolvex {

TrashDialog::TrashDialog(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), colors_(container.read(themeColorsProvider).state()) {
  // The colours were copied from the theme in the initializer above; rows built later reuse that
  // copy.
  setObjectName(QStringLiteral("TrashDialog"));
  setFocusPolicy(Qt::StrongFocus);
  auto* column = new QVBoxLayout(this);
  const int pad = DialogMetrics::kPadding;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(DialogMetrics::kHeaderGap);

  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  header->addWidget(new ThemedIcon(container, QStringLiteral("delete_outline"),
                                   DialogMetrics::kRowIconPx, colors_.textSecondary, this));
  header->addSpacing(8);
  header->addLayout(dialogHeader(QStringLiteral("Trash"), colors_.text, this), 1);
  empty_ = dialogButton(QStringLiteral("Empty"), DialogButtonKind::Danger, colors_, this);
  empty_->setObjectName(QStringLiteral("TrashEmpty"));
  connect(empty_, &QPushButton::clicked, this, &TrashDialog::confirmEmpty);
  header->addWidget(empty_);
  header->addSpacing(4);
  header->addWidget(closeButton(colors_.textMuted, this));
  column->addLayout(header);

  list_ = new RowList(QStringLiteral("Nothing deleted.\n\nAnything you remove from the timeline "
                                     "waits here rather than disappearing."),
                      colors_.textMuted, 20, colors_.hairline, this);
  column->addWidget(list_, 1);

  // A query that is still loading or has failed gives an empty list, so the rows, the ids and the
  // Empty button go together. A value that comes along with an error is not shown either.
  const auto showState = [this](const AsyncValue<TaskBlocks>& tasks) {
    if (tasks.hasError())
      printDiagnostic(QStringLiteral("could not list the trash"), tasks.error());
    showTasks(tasks.hasValue() && !tasks.hasError() ? tasks.value() : TaskBlocks{});
  };
  container.listen(deletedBlocksProvider, this, showState);
  // Fills the list before the constructor returns instead of waiting for the next change.
  showState(container.read(deletedBlocksProvider));
}

QList<TrashRow*> TrashDialog::rows() const {
  return list_->rows<TrashRow>();
}

bool TrashDialog::showsEmptyText() const {
  return list_->showsEmptyText();
}

void TrashDialog::showTasks(const TaskBlocks& tasks) {
  list_->clear();
  // The ids have to be cleared together with the rows, or the next emptying would include tasks no
  // longer listed.
  shownIds_.clear();
  // Read once, so all the seals in this pass are judged at the same instant.
  const QDateTime now = container_.read(clockProvider)->now();
  const QSet<QString> unsealed = container_.read(unsealedForSessionProvider);
  for (const TaskBlock& task : tasks) {
    // A seal opened during this session no longer hides the title, even though its time has not
    // come.
    const bool sealed = TaskBlockX::isSealedAt(task, now) && !unsealed.contains(task.id);
    list_->add(new TrashRow(container_, task, sealed, colors_));
    shownIds_.append(task.id);
  }
  list_->finish();
  empty_->setVisible(!tasks.empty());
}

void TrashDialog::confirmEmpty() {
  // The trash can change while the question is open. If three tasks were counted and a fourth
  // arrives before the answer, the three are passed on and the fourth stays.
  const QStringList counted = shownIds_;
  if (counted.isEmpty()) return;
  // The callback captures the container and the ids but not the dialog, so it needs no live dialog
  // when the answer comes. The container must outlive it.
  Container& container = container_;
  confirmEmptyTrash(container, this, counted.size(), [&container, counted] {
    const Status emptied = container.read(taskRepositoryProvider)->trash().emptyTrash(counted);
    if (!emptied) printDiagnostic(QStringLiteral("could not empty the trash"), emptied.error());
  });
}

}  // namespace nolvex
