/*
 * Offers a small menu that sets, changes or clears a task's deadline. openMenu() reads the task's
 * current row and builds a new menu from it; the chosen entry goes to handle(), which writes
 * through the task repository, after asking for a day where one is needed. The menu and the picker
 * answer later, so their callbacks hold copies of the id and deadline instead of relying on the
 * button.
 */
#include "widgets/toolbar/DueDateButton.h"

#include <QMenu>
#include <algorithm>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/TaskQueries.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "widgets/common/pickers/Pickers.h"
#include "widgets/common/toolbar/ToolbarMenuLook.h"

namespace nolvex {
namespace {

void reportDeadlineWrite(const Result<std::optional<TaskBlock>>& written) {
  if (!written) printDiagnostic(QStringLiteral("could not set the deadline"), written.error());
}

}  // namespace

DueDateButton::DueDateButton(Container& container, QWidget* parent)
    : BorderedMenuButton(container, parent) {
  setObjectName(QStringLiteral("DueDateButton"));
}

// In the year Y the range runs from January 1 of Y - 1 to January 1 of Y + 10. The deadline is
// turned into local time before its day is taken, since near midnight the stored time may fall on
// another day.
DatePickRequest DueDateButton::pickRequest(const std::optional<QDateTime>& dueAt,
                                           const QDate& today) {
  DatePickRequest request;
  request.helpText = QStringLiteral("What's the real deadline?");
  request.first = QDate(today.year() - 1, 1, 1);
  request.last = QDate(today.year() + 10, 1, 1);
  const QDate wanted = dueAt ? dueAt->toLocalTime().date() : today;
  // A deadline older than the first selectable day opens the picker on that first day.
  request.initial = std::clamp(wanted, request.first, request.last);
  return request;
}

void DueDateButton::handle(Container& container, QWidget* over, const QString& id,
                           const std::optional<QDateTime>& dueAt, DueDateAction action) {
  Container* c = &container;
  if (action == DueDateAction::clear) {
    reportDeadlineWrite(c->read(taskRepositoryProvider)->fields().setDueDate(id, std::nullopt));
    return;
  }
  const QDate today = c->read(clockProvider)->now().toLocalTime().date();
  c->read(pickersProvider)
      ->pickDate(over, pickRequest(dueAt, today), [c, id](std::optional<QDate> day) {
        // No day means nothing was picked, and the deadline stays as it is.
        if (!day) return;
        const QDateTime deadline(*day, QTime(23, 59, 59));
        reportDeadlineWrite(c->read(taskRepositoryProvider)->fields().setDueDate(id, deadline));
      });
}

void DueDateButton::openMenu() {
  // The menu deletes itself on closing, and menu_ then becomes null by itself.
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("DueDateMenu"));
  menu_->setAttribute(Qt::WA_DeleteOnClose);
  applyToolbarMenuLook(menu_, container().read(themeColorsProvider).state());
  Container* c = &container();
  const QString id = taskId_;
  const auto& row = c->read(blockStreamProvider(id));
  // A row that has not arrived, or holds no task, counts as having no deadline: the menu then
  // offers to set one and has no entry for clearing.
  const std::optional<QDateTime> dueAt =
      row.hasValue() && row.value() ? row.value()->dueAt : std::nullopt;
  QWidget* over = this;
  QAction* pick = menu_->addAction(dueAt ? QStringLiteral("Change deadline")
                                         : QStringLiteral("Set a deadline"));
  // The picker opens once the menu has gone; the button may have gone too by then.
  QPointer<QWidget> anchor(over);
  connect(pick, &QAction::triggered, menu_, [c, id, dueAt, anchor] {
    handle(*c, anchor ? anchor->window() : nullptr, id, dueAt, DueDateAction::pick);
  });
  if (dueAt) {
    QAction* clear = menu_->addAction(QStringLiteral("Clear deadline"));
    // No widget is passed, as clearing opens nothing.
    connect(clear, &QAction::triggered, menu_,
            [c, id, dueAt] { handle(*c, nullptr, id, dueAt, DueDateAction::clear); });
  }
  menu_->popup(mapToGlobal(QPoint(0, height())));
}

}  // namespace nolvex
