#pragma once
// The date and time pickers every choice of a day or a time goes through; tests replace them with
// scripted answers.

#include <QDate>
#include <QString>
#include <QTime>
#include <functional>
#include <memory>
#include <optional>

#include "core/cells/Cells.h"

class QWidget;

namespace nolvex {

struct DatePickRequest {
  // A line above the calendar saying what the day is for.
  QString helpText;
  QDate initial;
  // The first and last day that can be chosen; the initial day is held between them.
  QDate first;
  QDate last;
};

struct TimePickRequest {
  QString title;
  QTime initial;
  // Hours 0 to 23 ("HH:mm") rather than 1 to 12 with AM and PM.
  bool use24Hour = true;
};

class Pickers {
 public:
  virtual ~Pickers() = default;

  // Each opens over the window of over and calls answer exactly once: with the choice, or with
  // none when the picker was cancelled or dismissed.
  virtual void pickDate(QWidget* over, const DatePickRequest& request,
                        std::function<void(std::optional<QDate>)> answer) = 0;
  virtual void pickTime(QWidget* over, const TimePickRequest& request,
                        std::function<void(std::optional<QTime>)> answer) = 0;
};

// The picker dialogs of the planner.
extern const Cell<std::shared_ptr<Pickers>> pickersProvider;

}  // namespace nolvex
