/*
 * Lists what savedSelectionsProvider holds and rebuilds the rows whenever the provider reports a
 * new state. A tapped row only emits a signal; the dialog then resolves the selection through the
 * marker store, applies the row's lens, selects the found tasks and dismisses its layer. Storing a
 * lens and deleting are done by the rows themselves.
 */
#include "widgets/filters/SavedSelectionsDialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/NoteCells.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/Selection.h"
#include "state/shell/ViewLensState.h"
#include "theme/ThemeColors.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/common/dialog/RowList.h"
#include "widgets/filters/FilterDialogs.h"
#include "widgets/filters/SelectionRow.h"

namespace nolvex {

SavedSelectionsDialog::SavedSelectionsDialog(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), colors_(container.read(themeColorsProvider).state()) {
  setObjectName(QStringLiteral("SavedSelectionsDialog"));
  setFocusPolicy(Qt::StrongFocus);
  auto* column = new QVBoxLayout(this);
  const int pad = DialogMetrics::kPadding;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(DialogMetrics::kHeaderGap);

  QHBoxLayout* header = dialogHeader(QStringLiteral("Saved selections"), colors_.text, this);
  newSmartView_ = new GlyphButton(
      QStringLiteral("filter_list"), DialogMetrics::kRowIconPx + 2, colors_.textSecondary,
      QStringLiteral("New smart view — saves the question, not the answer"), this);
  newSmartView_->setObjectName(QStringLiteral("NewSmartView"));
  // Passing this dialog as the widget to open over leaves it open underneath the smart view
  // dialog.
  connect(newSmartView_, &QAbstractButton::clicked, this,
          [this] { showSmartViewDialog(container_, this); });
  header->addWidget(newSmartView_);
  header->addSpacing(DialogMetrics::kTrailingGap);
  header->addWidget(closeButton(colors_.textMuted, this));
  column->addLayout(header);

  list_ = new RowList(QStringLiteral("Nothing saved yet.\n\nSelect blocks on the timeline and use "
                                     "\"Save selection\", or make a smart view that finds them "
                                     "for you."),
                      colors_.textMuted, 12, colors_.hairline, this);
  column->addWidget(list_, 1);

  const auto showState = [this](const AsyncValue<SavedSelections>& selections) {
    if (selections.hasError()) {
      printDiagnostic(QStringLiteral("could not list the saved selections"), selections.error());
    }
    // A value that arrives together with an error is not shown: the list is then filled from an
    // empty set, just as when there is no value yet.
    const bool readable = selections.hasValue() && !selections.hasError();
    showSelections(readable ? selections.value() : SavedSelections{});
  };
  container.listen(savedSelectionsProvider, this, showState);
  // The direct read fills the list with the present state before the constructor returns, so list_
  // has to exist by this point.
  showState(container.read(savedSelectionsProvider));
}

QList<SelectionRow*> SavedSelectionsDialog::rows() const {
  return list_->rows<SelectionRow>();
}

bool SavedSelectionsDialog::showsEmptyText() const {
  return list_->showsEmptyText();
}

void SavedSelectionsDialog::showSelections(const SavedSelections& selections) {
  // Old rows are not matched to new ones: each new state clears the list and builds one row per
  // selection, so pointers from rows() must not be kept across a change.
  list_->clear();
  for (const SavedSelection& selection : selections) {
    auto* row = new SelectionRow(container_, selection, colors_);
    connect(row, &SelectionRow::opened, this, [this, row] { open(*row); });
    list_->add(row);
  }
  list_->finish();
}

void SavedSelectionsDialog::open(const SelectionRow& row) {
  // Resolved at the moment of opening, so a smart view may select a different number of tasks than
  // its row counted when it was built.
  const auto found =
      container_.read(taskRepositoryProvider)->markers().resolveSelection(row.selection());
  if (!found) {
    printDiagnostic(QStringLiteral("could not open the saved selection"), found.error());
    return;
  }
  DialogLayer* layer = DialogLayer::of(this);
  // The layer is looked up before anything changes: outside a DialogLayer, the lens and the
  // selection stay as they were.
  if (!layer) return;
  applyViewLens(container_, row.lens());
  QStringList ids;
  for (const TaskBlock& task : *found) ids.append(task.id);
  container_.read(selectionProvider).selectMany(ids);
  // Dismissing comes last because it closes the dialog this method is running in.
  layer->dismiss();
}

}  // namespace nolvex
