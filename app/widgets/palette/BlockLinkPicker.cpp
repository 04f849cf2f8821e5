/*
 * Searches for a task to link to and emits the one picked. Empty text is answered at once from the
 * latest candidates in the repository, while other text goes to the palette search, which answers
 * through a callback. Both paths end in takeAnswer(), which drops outdated answers, removes the
 * edited task and refills results_ and the rows in the same order. That shared order lets a row
 * number index results_ on a click or on Enter.
 */
#include "widgets/palette/BlockLinkPicker.h"

#include <QPointer>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/palette/LinkCandidates.h"
#include "state/palette/PaletteSearch.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/SealedTasks.h"
#include "theme/ThemeColors.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/palette/PaletteColumn.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteListBody.h"
#include "widgets/palette/PaletteMetrics.h"

namespace nolvex {
namespace {

constexpr PaletteRowLook kLinkRowLook{44, 0.16, 0, false};

}  // namespace

BlockLinkPicker::BlockLinkPicker(Container& container, const QString& editedTaskId, QWidget* parent)
    : QWidget(parent), container_(container), editedTaskId_(editedTaskId) {
  setObjectName(QStringLiteral("BlockLinkPicker"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  field_ = new PaletteField(QStringLiteral("alternate_email"),
                            QStringLiteral("Link to which task?"), colors, this);
  body_ = new PaletteListBody(colors, kLinkRowLook, this);
  setFocusProxy(field_);
  layOutPaletteColumn(
      this, field_, body_,
      new PaletteFooter(QStringLiteral("↑↓ to move · Enter to link · Esc to cancel"), colors, this),
      colors);
  connect(field_, &PaletteField::changed, this, &BlockLinkPicker::search);
  connect(field_, &PaletteField::submitted, this, &BlockLinkPicker::pickHighlighted);
  body_->followArrowsOf(field_);
  connect(body_->list(), &PaletteRowList::activatedRow, this,
          [this](int row) { emit picked(results_[static_cast<std::size_t>(row)]); });
  // Gives the list its empty state first: if the initial search fails, takeAnswer() returns
  // without touching the rows.
  body_->show({}, QStringLiteral("No other tasks to link to"));
  search(QString());
}

QSize BlockLinkPicker::sizeHint() const {
  return QSize(PaletteMetrics::kCardMaxWidth, PaletteMetrics::kCardMaxHeight);
}

int BlockLinkPicker::highlight() const {
  return body_->list()->highlight();
}

void BlockLinkPicker::search(const QString& text) {
  // Taken before the branch, so clearing the field also outdates a text search that is still
  // running.
  const int generation = generation_.next();
  const QDateTime now = container_.read(clockProvider)->now();
  const QSet<QString> unsealed = container_.read(unsealedForSessionProvider);
  if (text.trimmed().isEmpty()) {
    takeAnswer(generation, latestLinkCandidates(container_.read(taskRepositoryProvider)->pages(),
                                                now, unsealed));
    return;
  }
  // The picker can be destroyed before the answer arrives; the guarded pointer is then null and
  // the answer is ignored.
  QPointer<BlockLinkPicker> self(this);
  container_.read(paletteSearchProvider)
      .tasks(text, unsealed, [self, generation](Result<TaskBlocks> found) {
        if (self) self->takeAnswer(generation, found);
      });
}

void BlockLinkPicker::takeAnswer(int generation, const Result<TaskBlocks>& candidates) {
  // A failure is printed even when a newer search has started, and the previous results stay
  // listed and pickable.
  if (!candidates) {
    printDiagnostic(QStringLiteral("could not search the tasks to link"), candidates.error());
    return;
  }
  if (!generation_.isLatest(generation)) return;
  // Filtered before the rows are built, so that results_ and the rows have the same length and
  // numbering.
  results_ = withoutTask(*candidates, editedTaskId_);
  std::vector<PaletteRow> rows;
  for (const TaskBlock& task : results_) {
    // Trimming only decides whether the title is blank: "  " becomes "Untitled block", while "
    // Plan" keeps its leading space.
    const QString title =
        task.title.trimmed().isEmpty() ? QStringLiteral("Untitled block") : task.title;
    rows.push_back(
        {title, {}, formatDate(task.start), {}, {}, static_cast<QRgb>(task.colorValue), false});
  }
  body_->show(std::move(rows), QStringLiteral("No other tasks to link to"));
}

void BlockLinkPicker::pickHighlighted() {
  if (results_.empty()) return;
  emit picked(results_[static_cast<std::size_t>(highlight())]);
}

}  // namespace nolvex
