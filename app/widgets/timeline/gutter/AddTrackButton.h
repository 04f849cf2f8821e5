#pragma once
// The row under the last lane name that appends a lane ("Add lane").

#include <QAbstractButton>

namespace nolvex {

class Container;

class AddTrackButton final : public QAbstractButton {
  Q_OBJECT

 public:
  explicit AddTrackButton(Container& container, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void addLane();

  Container& container_;
};

}  // namespace nolvex
