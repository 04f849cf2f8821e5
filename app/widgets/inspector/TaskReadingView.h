#pragma once
// The body of a locked page: its title, description and checklist as plain read-only text, where
// only a step can still be ticked off.

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/inspector/InspectorPageContent.h"
#include "models/inspector/ReadingPage.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace nolvex {

class Container;
struct TaskBlock;

// One step: a check box and its text; the whole row toggles the step.
class ReadingChecklistRow final : public QAbstractButton {
  Q_OBJECT

 public:
  ReadingChecklistRow(Container& container, const ReadingRow& row, std::function<void()> onTap,
                      QWidget* parent = nullptr);

  const ChecklistItem& item() const { return item_; }
  bool isNested() const { return nested_; }

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect textRect(int width) const;

  Container& container_;
  ChecklistItem item_;
  bool nested_;
};

class TaskReadingView final : public QWidget {
  Q_OBJECT

 public:
  explicit TaskReadingView(Container& container, QWidget* parent = nullptr);

  // Shows the page as read in this build; its widgets are made again only when what it shows
  // changed.
  void showPage(const TaskBlock& row, const InspectorPageContent& content);

  bool showsNothing() const;
  QLabel* emptyLabel() const { return empty_; }
  // The parts shown, top to bottom: the title row, the description and the step rows.
  QList<QWidget*> parts() const { return parts_; }
  QList<ReadingChecklistRow*> rows() const;

 private:
  void rebuild(const ReadingPage& reading);
  void applyColors();

  Container& container_;
  QLabel* empty_;
  QScrollArea* scroll_;
  QWidget* column_;
  QVBoxLayout* columnLayout_;
  QList<QWidget*> parts_;
  std::optional<ReadingPage> shown_;
  QString taskId_;
  int page_ = 1;
  QList<ChecklistItem> items_;
};

}  // namespace nolvex
