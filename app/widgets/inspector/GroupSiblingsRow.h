#pragma once
// The strip under the inspector's header that steps between the tasks of a group: one chip per
// task in start order, with a dot in its colour and its start time; the current task's chip is
// tinted and does nothing on a tap.

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

class Container;

class GroupSiblingChip final : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kHeight = 26;
  static constexpr int kDotSize = 8;

  GroupSiblingChip(Container& container, const TaskBlock& task, bool current,
                   QWidget* parent = nullptr);

  const QString& taskId() const { return taskId_; }
  bool current() const { return current_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont timeFont() const;

  Container& container_;
  QString taskId_;
  QColor color_;
  bool current_;
};

class GroupSiblingsRow final : public QWidget {
  Q_OBJECT

 public:
  using SelectTask = std::function<void(const QString& taskId)>;

  GroupSiblingsRow(Container& container, QWidget* parent = nullptr);

  // The group's tasks in start order; the strip shows only for more than one.
  void showSiblings(const QString& currentId, const std::vector<TaskBlock>& siblings,
                    SelectTask select);
  const QList<GroupSiblingChip*>& chips() const { return chips_; }

 private:
  Container& container_;
  QList<GroupSiblingChip*> chips_;
  QStringList shownKey_;
  SelectTask select_;
};

}  // namespace nolvex
