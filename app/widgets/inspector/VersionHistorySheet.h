#pragma once
// The sheet of the earlier texts kept for one page of a task: a preview of each, newest first,
// and "Put back" to restore one. It reads the versions once, when it opens.

#include <QPushButton>
#include <QWidget>

#include "data/ContentVersionQueries.h"
#include "theme/TarpinColors.h"

class QLabel;

namespace nolvex {

class Container;
class ElidedLabel;
class RowList;

// Shows the sheet for that page (1 = the task's description) as a modal dialog over the window
// of over.
void showVersionHistory(Container& container, QWidget* over, const QString& taskId, int page);

class VersionRow final : public QWidget {
  Q_OBJECT

 public:
  VersionRow(const ContentVersion& version, bool newest, const TarpinColors& colors,
             std::function<void()> restore, QWidget* parent = nullptr);

  const ContentVersion& version() const { return version_; }
  QLabel* timeLabel() const { return time_; }
  QLabel* wordsLabel() const { return words_; }
  // None on every row but the first.
  QLabel* newestNote() const { return newest_; }
  QPushButton* putBackButton() const { return putBack_; }
  ElidedLabel* preview() const { return preview_; }

 private:
  ContentVersion version_;
  QLabel* time_;
  QLabel* words_;
  QLabel* newest_ = nullptr;
  QPushButton* putBack_;
  ElidedLabel* preview_;
};

class VersionHistorySheet final : public QWidget {
  Q_OBJECT

 public:
  VersionHistorySheet(Container& container, QString taskId, int page, QWidget* parent = nullptr);

  QLabel* title() const { return title_; }
  QList<VersionRow*> rows() const;
  bool showsEmptyText() const;
  // Puts the version back; on success the sheet closes and says so in the snack bar.
  void restore(const ContentVersion& version);

 private:
  Container& container_;
  QString taskId_;
  int page_;
  TarpinColors colors_;
  QLabel* title_;
  RowList* list_;
};

}  // namespace nolvex
