/*
 * Words the question from the task count and hands it to the shared confirmation dialog, which
 * calls back with the answer.
 */
#include "widgets/filters/ConfirmEmptyTrash.h"

#include "widgets/common/ConfirmDialog.h"

namespace nolvex {

QString emptyTrashMessage(qsizetype count) {
  // A count of 1 gives "1 task"; 0 takes the plural, as in "0 tasks".
  return QStringLiteral("This permanently removes ") + QString::number(count) +
         (count == 1 ? QStringLiteral(" task") : QStringLiteral(" tasks")) +
         QStringLiteral(". Unlike deleting, this one cannot be undone.");
}

void confirmEmptyTrash(Container& container, QWidget* over, qsizetype count,
                       std::function<void()> yes) {
  ConfirmRequest request;
  request.title = QStringLiteral("Empty the trash?");
  request.body = emptyTrashMessage(count);
  request.confirmLabel = QStringLiteral("Delete permanently");
  request.danger = true;
  askToConfirm(container, over, request, [yes = std::move(yes)](bool confirmed) {
    // Calling an empty std::function throws, so yes is tested along with the answer.
    if (confirmed && yes) yes();
  });
}

}  // namespace nolvex
