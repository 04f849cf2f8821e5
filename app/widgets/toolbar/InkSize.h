#pragma once
// The brush size of the canvas row: a stepper over whole sizes 1 to 9 whose held number opens a
// vertical slider that reports on every change, with a dot that previews the size.

#include <QWidget>
#include <functional>

class QLabel;
class QSlider;

namespace nolvex {

class Container;
class StepperTool;

class InkSizeStepper final : public QWidget {
  Q_OBJECT

 public:
  InkSizeStepper(Container& container, double strokeWidth,
                 std::function<void(double)> setStrokeWidth, QWidget* parent = nullptr);

  // The width rounded to a whole number and clamped to 1..9.
  static int sizeOf(double strokeWidth);

  StepperTool* stepper() const { return stepper_; }

 private:
  void openSlider();

  Container& container_;
  std::function<void(double)> setStrokeWidth_;
  StepperTool* stepper_;
};

// The dot of the slider's preview: its diameter is the size plus 3 pixels.
class InkSizePreview final : public QWidget {
  Q_OBJECT

 public:
  InkSizePreview(Container& container, int size, QWidget* parent = nullptr);

  void setSize(int size);
  double diameter() const { return size_ + 3; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  int size_;
};

class InkSizeSlider final : public QWidget {
  Q_OBJECT

 public:
  InkSizeSlider(Container& container, int size, std::function<void(double)> onChange,
                QWidget* parent = nullptr);

  int size() const { return size_; }
  QSlider* slider() const { return slider_; }
  InkSizePreview* preview() const { return preview_; }
  QLabel* number() const { return number_; }

 private:
  void moved(int value);

  std::function<void(double)> onChange_;
  int size_;
  InkSizePreview* preview_;
  QSlider* slider_;
  QLabel* number_;
};

}  // namespace nolvex
