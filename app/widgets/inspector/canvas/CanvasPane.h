#pragma once
// The full-screen canvas of one task page in the home screen's top pane: the page's drawing
// editor under the task's label and a "Done" button. It follows the task's row and closes
// itself once the task is gone.

#include <QString>
#include <QWidget>
#include <optional>

#include "core/cells/Subscription.h"
#include "models/canvas/OpenCanvas.h"

class QLabel;
class QPushButton;

namespace nolvex {

class Container;
class DrawingCanvasSection;
struct TaskBlock;

class CanvasPane final : public QWidget {
  Q_OBJECT

 public:
  CanvasPane(Container& container, OpenCanvas canvas, QWidget* parent = nullptr);

  // The trimmed title, plus " · p." and the page when the task has two or more pages; "Canvas"
  // for a blank title.
  static QString labelFor(const QString& title, int page, int pageCount);

  // None while the row is loading or after the task is gone.
  DrawingCanvasSection* section() const { return section_; }
  QLabel* label() const { return label_; }
  QPushButton* doneButton() const { return done_; }
  // The page shown, clamped to the task's pages; 0 before the row is known.
  int page() const { return page_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void follow();
  void showRow(const TaskBlock& row);
  void showEmpty();
  void closeIfStillOpen();
  void layoutOverlay();

  Container& container_;
  OpenCanvas canvas_;
  Subscription rowWatch_;
  DrawingCanvasSection* section_ = nullptr;
  QLabel* label_;
  QString fullLabel_;
  QPushButton* done_;
  int page_ = 0;
  bool closeQueued_ = false;
};

}  // namespace nolvex
