#pragma once
// A wrapping row of the colour set's task colours and a plus button for a custom colour; the
// chosen swatch is the one whose ARGB value equals the chosen colour.

#include <QList>
#include <QRgb>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;

namespace nolvex {

class Container;

// The position of the swatch holding the chosen colour; none for a colour outside the set.
std::optional<int> chosenSwatchIndex(const QList<QRgb>& swatches, QRgb chosen);

class ColorPickerRow final : public QWidget {
  Q_OBJECT

 public:
  using PickColor = std::function<void(QRgb color)>;
  // Opens a custom colour dialog starting at the chosen colour; none opens the "Custom color"
  // dialog over this row's window, which picks its answer.
  using OpenCustom = std::function<void(QRgb chosen)>;

  ColorPickerRow(Container& container, QRgb chosen, PickColor pick, OpenCustom custom = {},
                 QWidget* parent = nullptr);

  void setChosen(QRgb chosen);
  QList<QRgb> swatchColors() const;
  std::optional<int> chosenIndex() const;
  // The swatches in the set's order, then the plus button.
  QList<QAbstractButton*> buttons() const { return buttons_; }

 private:
  void rebuildSwatches();
  void openCustom();

  Container& container_;
  QRgb chosen_;
  PickColor pick_;
  OpenCustom custom_;
  QList<QAbstractButton*> buttons_;
};

}  // namespace nolvex
