#pragma once
// The task's worked time: the total and count, the six newest spans, and "Log time", which opens
// the log dialog.

#include <QList>
#include <QWidget>

#include "models/task/CompletedSegment.h"
#include "widgets/inspector/TimeLogDialog.h"

class QLabel;
class QVBoxLayout;

namespace nolvex {

class Container;

class TimeLogSection final : public QWidget {
  Q_OBJECT

 public:
  TimeLogSection(Container& container, QList<CompletedSegment> spans, TimeLogCallback log,
                 QWidget* parent = nullptr);

  void setSpans(const QList<CompletedSegment>& spans);
  QLabel* summary() const { return summary_; }
  // The listed rows' texts, newest first: times and length.
  QList<QPair<QString, QString>> shownRows() const;

 private:
  void rebuildRows();

  Container& container_;
  QList<CompletedSegment> spans_;
  TimeLogCallback log_;
  QLabel* summary_;
  QVBoxLayout* rows_;
};

}  // namespace nolvex
