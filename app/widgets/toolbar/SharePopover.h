#pragma once
// The ways to take one task out of the planner, opened by the flex slot button: an image card, a
// public link, a PDF, Markdown on the clipboard and a JSON file. Each entry closes the popover and
// then does its work; its messages show only while the toolbar is still on screen.

#include <QList>
#include <QPointer>
#include <QWidget>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

class Container;
class SharePopoverAction;

class SharePopover final : public QWidget {
  Q_OBJECT

 public:
  // toolbar: the control the popover opened from, where messages and dialogs go.
  SharePopover(Container& container, QWidget* toolbar, TaskBlock task, QWidget* parent = nullptr);

  const QList<SharePopoverAction*>& entries() const { return entries_; }
  // Three entries always, one more for a completed task and one more when links can be published.
  static int entryCount(const TaskBlock& task, bool canPublish);

 private:
  void rebuild();
  // Closes the popover that holds this one; false when it was closed already.
  bool closePopover();
  void exportPdf();

  Container& container_;
  QPointer<QWidget> toolbar_;
  TaskBlock task_;
  QList<SharePopoverAction*> entries_;
};

// The work behind the entries, for a task as it was when the popover opened.
void _shareLink(Container& container, QWidget* toolbar, const TaskBlock& task);
void _copyMarkdown(Container& container, QWidget* toolbar, const TaskBlock& task);
void _exportJson(Container& container, QWidget* toolbar, const TaskBlock& task);
// The file name the JSON export suggests: the trimmed title made safe as a file stem, or
// "nolvex-task" for a title with nothing left.
QString _jsonExportName(const QString& title);

}  // namespace nolvex
