/*
 * Builds one row from a task that is read during construction and not kept; afterwards the row
 * holds the id and its labels. Both buttons send that id to the trash store and print a diagnostic
 * if the store fails. The row neither removes nor updates itself after a click, so whoever built
 * it has to replace it.
 */
#include "widgets/filters/TrashRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/TaskQueries.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskTrashStore.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/common/ColourDot.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"

namespace nolvex {
namespace {

// The task's colour as a dot near the top of the row.
constexpr int kDotPx = 8;
constexpr int kDotTop = 6;

// Success is silent; a failure goes to the diagnostics and leaves the row as it was.
void report(const Status& status, const QString& phrase) {
  if (!status) printDiagnostic(phrase, status.error());
}

}  // namespace

// The seal is judged by the caller and fixed for the life of the row; a changed seal needs a new
// row.
TrashRow::TrashRow(Container& container, const TaskBlock& task, bool sealed,
                   const TarpinColors& colors, QWidget* parent)
    : QWidget(parent), taskId_(task.id) {
  setObjectName(QStringLiteral("TrashRow"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 8, 0, 8);
  row->setSpacing(12);
  row->addWidget(new ColourDot(TaskBlockX::color(task), kDotPx, this, kDotTop), 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = dialogText(shownTitle(task, sealed), DialogMetrics::kRowTitlePx, colors.text, this);
  title_->setObjectName(QStringLiteral("TrashTitle"));
  // With its own width ignored, a long title takes the space left over instead of widening the row
  // and pushing the buttons out.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  texts->addWidget(title_);
  // The date and the state are shown for a sealed task too; the seal covers the title alone.
  subtitle_ = dialogText(formatDateYear(task.start) + QStringLiteral(" · ") +
                             BlockStateX::label(TaskBlockX::blockState(task)).toLower(),
                         DialogMetrics::kRowSubtitlePx, colors.textMuted, this);
  subtitle_->setObjectName(QStringLiteral("TrashSubtitle"));
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);

  restore_ = new GlyphButton(QStringLiteral("restore"), DialogMetrics::kRowIconPx, colors.accent2,
                             QStringLiteral("Put it back"), this);
  restore_->setObjectName(QStringLiteral("TrashRestore"));
  // The handler carries its own copy of the id and refers to the container, which must outlive the
  // row.
  connect(restore_, &QAbstractButton::clicked, this, [&container, id = taskId_] {
    report(container.read(taskRepositoryProvider)->trash().restoreBlock(id),
           QStringLiteral("could not put the task back"));
  });
  row->addWidget(restore_);
  // The layout already puts its 12 px spacing between the two buttons, so the spacer adds just the
  // remainder and the whole gap comes to kTrailingGap.
  row->addSpacing(DialogMetrics::kTrailingGap - row->spacing());
  delete_ = new GlyphButton(QStringLiteral("delete_forever"), DialogMetrics::kRowIconPx,
                            colors.textMuted, QStringLiteral("Delete permanently"), this);
  delete_->setObjectName(QStringLiteral("TrashDelete"));
  connect(delete_, &QAbstractButton::clicked, this, [&container, id = taskId_] {
    report(container.read(taskRepositoryProvider)->trash().deletePermanently(id),
           QStringLiteral("could not delete the task permanently"));
  });
  row->addWidget(delete_);
}

QString TrashRow::title() const {
  return title_->text();
}

QString TrashRow::subtitle() const {
  return subtitle_->text();
}

QString TrashRow::shownTitle(const TaskBlock& task, bool sealed) {
  // Tested before the title is looked at, so a sealed row does not even reveal that its task is
  // untitled.
  if (sealed) return QStringLiteral("Sealed task");
  // A title of nothing but spaces trims to empty and counts as untitled.
  const QString title = task.title.trimmed();
  return title.isEmpty() ? QStringLiteral("Untitled task") : title;
}

}  // namespace nolvex
