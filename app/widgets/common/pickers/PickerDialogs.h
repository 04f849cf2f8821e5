#pragma once
// The two small picker dialogs: a calendar limited to a range of days, and a time field. Each
// answers once, through chosen or through nothing when cancelled.

#include <QDate>
#include <QTime>
#include <QWidget>

#include "widgets/common/pickers/Pickers.h"

class QCalendarWidget;
class QPushButton;
class QTimeEdit;

namespace nolvex {

class Container;

class DatePickerDialog final : public QWidget {
  Q_OBJECT

 public:
  DatePickerDialog(Container& container, const DatePickRequest& request, QWidget* parent = nullptr);

  QCalendarWidget* calendar() const { return calendar_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  void chosen(QDate day);
  void cancelled();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void accept();

  QDate first_;
  QDate last_;
  QCalendarWidget* calendar_;
  QPushButton* cancel_;
  QPushButton* ok_;
};

class TimePickerDialog final : public QWidget {
  Q_OBJECT

 public:
  TimePickerDialog(Container& container, const TimePickRequest& request, QWidget* parent = nullptr);

  QTimeEdit* field() const { return field_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  void chosen(QTime time);
  void cancelled();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTimeEdit* field_;
  QPushButton* cancel_;
  QPushButton* ok_;
};

}  // namespace nolvex
