#pragma once
// The small dialog in which a colour is picked for a board, a card, a string or a drawing
// canvas's background: the theme's task colours, eight studio tones and a none swatch. It answers
// the picked colour, kNoColour for the none swatch, or nothing when cancelled or dismissed.

#include <QAbstractButton>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace nolvex {

class Container;

// The answer of the none swatch: alpha 0, blue 1. Callers compare by value and clear the colour.
inline constexpr QRgb kNoColour = 0x00000001;

// The muted studio tones, in the order shown.
inline constexpr std::array<QRgb, 8> kStudioTones = {0xFF7C4A4A, 0xFF7E5B3C, 0xFF6E663A,
                                                     0xFF4E6B4A, 0xFF3D6360, 0xFF3F5B7A,
                                                     0xFF5A4E7C, 0xFF6E4560};

// One circle of the sheet: a colour, or none for the none swatch.
class BoardColourSwatch final : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kSide = 30;

  BoardColourSwatch(Container& container, std::optional<QRgb> colour, bool selected,
                    QWidget* parent = nullptr);

  const std::optional<QRgb>& colour() const { return colour_; }
  bool isSelected() const { return selected_; }
  QSize sizeHint() const override { return {kSide, kSide}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  std::optional<QRgb> colour_;
  bool selected_;
};

class BoardColourSheet final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kContentWidth = 320;
  static constexpr int kSwatchGap = 10;

  BoardColourSheet(Container& container, std::optional<QRgb> current, const QString& title,
                   QWidget* parent = nullptr);

  // The theme's swatches, then the studio tones, then the none swatch.
  const std::vector<BoardColourSwatch*>& swatches() const { return swatches_; }
  QAbstractButton* cancelButton() const { return cancel_; }
  // The card size the sheet asks for.
  QSize cardSize() const;

 signals:
  // A colour swatch answers its colour; the none swatch answers kNoColour.
  void picked(QRgb colour);

 private:
  QWidget* swatchGrid(Container& container, const std::vector<std::optional<QRgb>>& colours,
                      std::optional<QRgb> current);

  std::vector<BoardColourSwatch*> swatches_;
  QAbstractButton* cancel_;
  int rows_ = 0;
};

// Shows the sheet over the window of over and answers once: the picked colour, kNoColour, or
// none when it closed without a pick. With no window to show it over the answer is none, at once.
void showBoardColourSheet(Container& container, QWidget* over, std::optional<QRgb> current,
                          const QString& title, std::function<void(std::optional<QRgb>)> answer);

}  // namespace nolvex
