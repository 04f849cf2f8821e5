#pragma once
// The table workspace view: the user's own tasks one per row under a header that sorts; a tap on
// a row selects its task and, for a scheduled one, goes to it on the timeline.

#include <QWidget>

class QLabel;
class QScrollArea;

namespace nolvex {

class Container;
class TableBody;
class TableHeaderRow;
struct TaskBlock;

class TaskTableView final : public QWidget {
  Q_OBJECT

 public:
  explicit TaskTableView(Container& container, QWidget* parent = nullptr);

  TableHeaderRow* header() const { return header_; }
  TableBody* body() const { return body_; }
  // True while "Nothing to show yet" stands in for the rows.
  bool isEmptyShown() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void relayout();
  void applyColors();
  void openRow(const TaskBlock& task);

  Container& container_;
  TableHeaderRow* header_;
  QScrollArea* scroll_;
  TableBody* body_;
  QLabel* empty_;
};

}  // namespace nolvex
