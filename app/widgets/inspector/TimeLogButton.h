#pragma once
// The header's logged-time button: a time-lapse icon and the total worked on the task, or the
// icon alone while nothing is logged; a click opens the log dialog.

#include <QAbstractButton>
#include <QList>

#include "models/task/CompletedSegment.h"
#include "widgets/inspector/TimeLogDialog.h"

namespace nolvex {

class Container;

class TimeLogButton final : public QAbstractButton {
  Q_OBJECT

 public:
  TimeLogButton(Container& container, QList<CompletedSegment> spans, TimeLogCallback log,
                QWidget* parent = nullptr);

  void setSpans(const QList<CompletedSegment>& spans);
  void setLog(TimeLogCallback log);
  // The total's text beside the icon; empty while nothing is logged.
  const QString& totalText() const { return total_; }
  QRgb ink() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  Container& container_;
  QList<CompletedSegment> spans_;
  TimeLogCallback log_;
  QString total_;
};

}  // namespace nolvex
