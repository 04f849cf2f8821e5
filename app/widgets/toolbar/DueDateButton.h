#pragma once
// The deadline button of the task rows: its look follows the deadline and the clock; its menu
// sets, changes or clears the deadline.

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <optional>

#include "widgets/toolbar/BorderedMenuButton.h"

#include <QMenu>

namespace nolvex {

struct DatePickRequest;

// The two choices of the deadline menu.
enum class DueDateAction { pick, clear };

class DueDateButton final : public BorderedMenuButton {
  Q_OBJECT

 public:
  DueDateButton(Container& container, QWidget* parent = nullptr);

  // The task the menu writes to; the menu reads its deadline when it opens.
  void setTaskId(const QString& id) { taskId_ = id; }
  QMenu* menu() const { return menu_; }

  // The date picker's request for a task with this deadline, today being today: the deadline's
  // day (today without one), held to the first selectable day, January 1 of last year.
  static DatePickRequest pickRequest(const std::optional<QDateTime>& dueAt, const QDate& today);
  // Carries out the menu's choice for the task: clearing at once, or picking a day whose last
  // second becomes the deadline.
  static void handle(Container& container, QWidget* over, const QString& id,
                     const std::optional<QDateTime>& dueAt, DueDateAction action);

 protected:
  void openMenu() override;

 private:
  QString taskId_;
  QPointer<QMenu> menu_;
};

}  // namespace nolvex
