#pragma once
// One row of the trash dialog: the task's colour dot, its title (or "Sealed task" while its seal
// holds), its start date and state, and the buttons to put it back or delete it for good.

#include <QWidget>

#include "data/tables/TaskBlocks.h"
#include "theme/TarpinColors.h"

class QLabel;

namespace nolvex {

class Container;
class GlyphButton;

class TrashRow final : public QWidget {
  Q_OBJECT

 public:
  // sealed: the title stays hidden behind the seal.
  TrashRow(Container& container, const TaskBlock& task, bool sealed, const TarpinColors& colors,
           QWidget* parent = nullptr);

  const QString& taskId() const { return taskId_; }
  QString title() const;
  QString subtitle() const;
  GlyphButton* restoreButton() const { return restore_; }
  GlyphButton* deleteButton() const { return delete_; }

  // The title a row shows: "Sealed task" while sealed, else the trimmed title or "Untitled task".
  static QString shownTitle(const TaskBlock& task, bool sealed);

 private:
  QString taskId_;
  QLabel* title_;
  QLabel* subtitle_;
  GlyphButton* restore_;
  GlyphButton* delete_;
};

}  // namespace nolvex
