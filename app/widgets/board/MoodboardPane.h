#pragma once
// The open moodboard in the home screen's top pane: the canvas, the board's title and the button
// that closes the board.

#include <QWidget>

#include "core/cells/Subscription.h"

class QLabel;
class QPushButton;

namespace nolvex {

class Container;
class MoodboardCanvas;

class MoodboardPane final : public QWidget {
  Q_OBJECT

 public:
  explicit MoodboardPane(Container& container, QWidget* parent = nullptr);

  MoodboardCanvas* canvas() const { return canvas_; }
  QString titleText() const { return title_; }
  QPushButton* closeButton() const { return close_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void watchTask();
  void refresh();
  void placeChrome();
  // Closes the board; a task board hands the pane back to that task.
  void closeMoodboard();

  Container& container_;
  MoodboardCanvas* canvas_;
  QLabel* titleLabel_;
  QPushButton* close_;
  QString title_;
  Subscription taskWatch_;
};

}  // namespace nolvex
