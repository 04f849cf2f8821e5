#pragma once
// The dashboard's quote tile: the quote of the moment in a pill shell that follows its host,
// with a header row, the Japanese line under the quote and the author, each shown when there is
// room for it.

#include <QAbstractButton>
#include <optional>

#include "models/shell/Quote.h"
#include "widgets/hero/StatPills.h"

class QScrollArea;

namespace nolvex {

// What the tile shows at a width and, when bounded, a height.
struct QuoteTileLayout {
  double textSize = 0;
  double japaneseSize = 0;
  double authorSize = 0;
  bool showsMark = false;
  bool showsCaptions = false;
  bool showsAuthor = false;
  // The text block takes the remaining height and scrolls inside it.
  bool scrolls = false;

  static QuoteTileLayout forSize(double width, std::optional<double> height,
                                 bool hasAuthor = true);
};

// The small button of the header that opens the quotes dialog.
class QuotesButton final : public QAbstractButton {
  Q_OBJECT

 public:
  explicit QuotesButton(QRgb color, QWidget* parent = nullptr);
  void setColor(QRgb color);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRgb color_;
};

class QuoteTile final : public StatPillShell {
  Q_OBJECT

 public:
  explicit QuoteTile(Container& container, QWidget* parent = nullptr);

  // The tile's full size inside its card: 6 × 5 units.
  QSize sizeHint() const override;

  const Quote& quote() const { return quote_; }
  // The layout for the tile's present size.
  QuoteTileLayout tileLayout() const;
  QuotesButton* quotesButton() const;
  QScrollArea* textScroll() const;

 private:
  class Body;
  class TextBlock;

  Quote quote_;
  Body* body_;
};

}  // namespace nolvex
