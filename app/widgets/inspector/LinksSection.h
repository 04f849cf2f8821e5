#pragma once
// The tasks this task's texts link to ("LINKS TO") and those whose texts link to it ("REFERENCED
// BY"), in one rounded box with the knowledge-graph chip; no room at all while both are empty.
// A row selects its task alone and centres the timeline on it.

#include <QLabel>
#include <QWidget>

#include "data/TaskQueries.h"

class QVBoxLayout;

namespace nolvex {

class Container;

// The small spaced caption above a group.
class LinksCaption final : public QLabel {
  Q_OBJECT

 public:
  LinksCaption(Container& container, const QString& caption, QWidget* parent = nullptr);
};

// One linked task: its colour bar, the direction arrow, its title and its start day.
class LinkRow final : public QWidget {
  Q_OBJECT

 public:
  LinkRow(Container& container, const TaskBlock& task, bool incoming, QWidget* parent = nullptr);

  const QString& taskId() const { return task_.id; }
  bool isIncoming() const { return incoming_; }
  QString titleText() const;
  QString dateText() const;
  QString arrowGlyph() const;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Container& container_;
  TaskBlock task_;
  bool incoming_;
};

class LinksSection final : public QWidget {
  Q_OBJECT

 public:
  LinksSection(Container& container, QString taskId, QWidget* parent = nullptr);

  QList<LinkRow*> rows() const;
  // None while the box is not shown.
  QWidget* graphChip() const { return chip_; }

 private:
  void rebuild();

  Container& container_;
  QString taskId_;
  QWidget* box_ = nullptr;
  QWidget* chip_ = nullptr;
};

}  // namespace nolvex
