#pragma once
// A round mark filled in one colour, set beside a row's text to show the colour of its task.

#include <QColor>
#include <QWidget>

namespace nolvex {

class ColourDot final : public QWidget {
 public:
  // A dot of diameter size; topInset pixels are left empty above it, to line it up with the first
  // line of the text beside it.
  ColourDot(QColor colour, int size, QWidget* parent = nullptr, int topInset = 0);

  const QColor& colour() const { return colour_; }
  void setColour(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
  int size_;
  int topInset_;
};

}  // namespace nolvex
