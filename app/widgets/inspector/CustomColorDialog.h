#pragma once
// The "Custom color" dialog of the colour swatch row: a colour picker starting at the chosen
// colour; "Use color" answers with the last colour picked, "Cancel" with none.

#include <QRgb>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

namespace nolvex {

class Container;
class HsvColorPicker;

class CustomColorDialog final : public QWidget {
  Q_OBJECT

 public:
  CustomColorDialog(Container& container, QRgb start, QWidget* parent = nullptr);

  HsvColorPicker* picker() const { return picker_; }
  QRgb candidate() const { return candidate_; }
  QPushButton* useButton() const { return use_; }
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  void chosen(QRgb color);
  void cancelled();

 private:
  QRgb candidate_;
  HsvColorPicker* picker_;
  QPushButton* cancel_;
  QPushButton* use_;
};

// Opens the dialog over the window of over; answer runs once, with the colour or none.
void pickCustomColor(Container& container, QWidget* over, QRgb start,
                     std::function<void(std::optional<QRgb>)> answer);

}  // namespace nolvex
