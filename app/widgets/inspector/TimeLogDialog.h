#pragma once
// The dialog that logs one span of time worked by hand: a start and an end, each changed through
// the date and time pickers, and "Log" only while the end is after the start.

#include <QDateTime>
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace nolvex {

class Container;
class PickRow;

using TimeLogCallback = std::function<void(const QDateTime& start, const QDateTime& end)>;

class TimeLogDialog final : public QDialog {
  Q_OBJECT

 public:
  // Starts with the end at now and the start 30 minutes earlier.
  TimeLogDialog(Container& container, QWidget* parent = nullptr);

  const QDateTime& start() const { return start_; }
  const QDateTime& end() const { return end_; }
  void setStart(const QDateTime& start);
  void setEnd(const QDateTime& end);
  QPushButton* logButton() const { return log_; }
  QLabel* warning() const { return warning_; }
  PickRow* startRow() const { return startRow_; }
  PickRow* endRow() const { return endRow_; }

 private:
  void pick(bool isStart);
  void refresh();

  Container& container_;
  QDateTime start_;
  QDateTime end_;
  PickRow* startRow_;
  PickRow* endRow_;
  QLabel* warning_;
  QPushButton* log_;
};

// Shows the dialog over the view; "Log" hands the chosen span to log. Cancel, Escape or closing
// it any other way logs nothing.
TimeLogDialog* openTimeLogDialog(Container& container, QWidget* over, TimeLogCallback log);

}  // namespace nolvex
