#pragma once
// The line across the top of the window when the planner's file is only read or could not be
// opened, so that neither passes for an ordinary, empty planner.

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace nolvex {

class Container;

class DatabaseNotice final : public QWidget {
  Q_OBJECT

 public:
  // Opens the database if nothing has yet, and shows itself only when there is something to say.
  explicit DatabaseNotice(Container& container, QWidget* parent = nullptr);

  // The sentence shown; empty while the file is open as usual.
  QString text() const;
  // "Open its folder", shown when the file could not be opened.
  QPushButton* folderButton() const { return folderButton_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QLabel* label_;
  QPushButton* folderButton_;
  QString folder_;
  bool failed_ = false;
};

}  // namespace nolvex
