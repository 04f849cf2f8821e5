#pragma once
// The pickers as dialogs over the window: a calendar for days and a time field for times.

#include "widgets/common/pickers/Pickers.h"

namespace nolvex {

class DialogPickers final : public Pickers {
 public:
  explicit DialogPickers(Container& container) : container_(container) {}

  void pickDate(QWidget* over, const DatePickRequest& request,
                std::function<void(std::optional<QDate>)> answer) override;
  void pickTime(QWidget* over, const TimePickRequest& request,
                std::function<void(std::optional<QTime>)> answer) override;

 private:
  Container& container_;
};

}  // namespace nolvex
