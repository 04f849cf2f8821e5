#pragma once
// The foot of every page: a folded "HISTORY" header with the number of the task's history
// events, opening onto the log of those events, newest first.

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include "models/task/HistoryEvent.h"

class QLabel;
class QVBoxLayout;

namespace nolvex {

class Container;
class HistoryLog;

class HistoryPocket final : public QWidget {
  Q_OBJECT

 public:
  // The events in stored order, oldest first; the pocket starts closed.
  HistoryPocket(Container& container, const QList<HistoryEvent>& events, QWidget* parent = nullptr);

  void setEvents(const QList<HistoryEvent>& events);
  bool isOpen() const { return open_; }
  void toggle();

  QAbstractButton* header() const { return header_; }
  // The number of events, or "empty".
  QLabel* countLabel() const { return count_; }
  // None while closed.
  HistoryLog* log() const { return log_; }

 private:
  void refreshHeader();
  // The open log made again from the events, in the present colours.
  void replaceLog();

  Container& container_;
  QList<HistoryEvent> events_;
  bool open_ = false;
  QVBoxLayout* column_;
  QAbstractButton* header_;
  QLabel* count_;
  HistoryLog* log_ = nullptr;
};

class HistoryLog final : public QWidget {
  Q_OBJECT

 public:
  HistoryLog(Container& container, const QList<HistoryEvent>& events, QWidget* parent = nullptr);

  // Each line as shown: the time with its two spaces, then what happened.
  QStringList lines() const;
  bool isEmptyLog() const { return empty_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  bool empty_;
  QList<QLabel*> times_;
  QList<QLabel*> whats_;
};

// The monospaced font of the log and the count.
QFont historyMonoFont(const QFont& base, int px);

}  // namespace nolvex
