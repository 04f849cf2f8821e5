#pragma once
// Where a chart block takes its numbers from: the link button, and the popover that lists the
// page's tables and offers the chart's own numbers. The popover stays open.

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "state/toolbar/PageBlockToolbarController.h"

namespace nolvex {

class Container;
class PopoverAction;
class PopoverChoiceRow;
class ToolIcon;

// The chart reads a table: the source id is not empty and one of the tables has it.
bool chartIsLinked(const std::vector<PageTableRef>& tables, const QString& sourceId);

class ChartSourceButton final : public QWidget {
  Q_OBJECT

 public:
  ChartSourceButton(Container& container, std::vector<PageTableRef> tables, QString sourceId,
                    std::function<void(const QString&)> setSource, QWidget* parent = nullptr);

  ToolIcon* button() const { return button_; }
  // 34 for each table and 60 beside.
  static int popoverHeight(int tables);

 private:
  ToolIcon* button_;
};

class ChartSourcePopover final : public QWidget {
  Q_OBJECT

 public:
  ChartSourcePopover(Container& container, std::vector<PageTableRef> tables, QString sourceId,
                     std::function<void(const QString&)> setSource, QWidget* parent = nullptr);

  const QString& chosenId() const { return id_; }
  const std::vector<PopoverChoiceRow*>& rows() const { return rows_; }
  PopoverAction* ownNumbers() const { return own_; }

  // Marks id and passes it on; the empty text unlinks the chart.
  void set(const QString& id);

 private:
  void refresh();

  std::vector<PageTableRef> tables_;
  std::function<void(const QString&)> setSource_;
  QString id_;
  std::vector<PopoverChoiceRow*> rows_;
  PopoverAction* own_;
};

}  // namespace nolvex
