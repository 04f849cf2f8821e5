#pragma once
// How a repeat series has gone: a caption counting done and missed instances over the whole
// series, and one coloured day cell for each of the latest thirty; a tap on a cell moves the
// inspector and the timeline to that instance.

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <vector>

#include "core/cells/Subscription.h"
#include "data/tables/TaskBlocks.h"

class QLabel;

namespace nolvex {

class Container;

class SeriesDayCell final : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kSize = 16;

  SeriesDayCell(Container& container, const TaskBlock& instance, bool current,
                QWidget* parent = nullptr);

  // The fill by the instance's state: fixed greens, reds and ambers, the set's border and
  // surface otherwise.
  QColor fillColor() const;
  bool current() const { return current_; }
  const QString& instanceId() const { return instanceId_; }
  QSize sizeHint() const override { return {kSize, kSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString instanceId_;
  QString state_;
  bool current_;
};

class RecurrenceHistoryRow final : public QWidget {
  Q_OBJECT

 public:
  RecurrenceHistoryRow(Container& container, QString taskId, QWidget* parent = nullptr);

  const QList<SeriesDayCell*>& cells() const { return cells_; }
  QString countsText() const;

 private:
  void showInstances(const std::vector<TaskBlock>& instances);

  Container& container_;
  QString taskId_;
  QLabel* counts_;
  QWidget* cellBox_;
  QList<SeriesDayCell*> cells_;
  Subscription watch_;
};

}  // namespace nolvex
