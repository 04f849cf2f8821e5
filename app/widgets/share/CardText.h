#pragma once
// A line or a few lines of white card text laid out once with letter spacing and a line height,
// measured before it is drawn, and the soft drop shadow that card text and figures carry.

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QRectF;

namespace nolvex {

struct CardTextStyle {
  double size = 13;
  int weight = QFont::Normal;
  bool italic = false;
  double letterSpacing = 0;
  // A multiple of the size; 0 keeps the font's own line height.
  double lineHeight = 0;
  double opacity = 1;
  // The lines kept; the last is cut with an ellipsis when the text runs on.
  int maxLines = 1;
  // Empty for the cards' own family.
  QStringList families;
};

// A shadow in black: its opacity, its offset and its blur radius.
struct CardShadow {
  double opacity = 0;
  QPointF offset;
  double blurRadius = 0;
};

// The shadow under the big figures on photo and transparent cards.
inline constexpr CardShadow kCardLiftShadow{0.54, QPointF(0, 2), 8};

QFont cardFont(const CardTextStyle& style);

class CardText {
 public:
  // Lays the text out no wider than `width`; lines are never wrapped when maxLines is 1.
  CardText(const QString& text, const CardTextStyle& style, double width);

  // The laid-out size: the widest line by the lines' total height.
  QSizeF size() const { return size_; }
  // The width the text would take on one unbounded line.
  double naturalWidth() const { return naturalWidth_; }
  // The text as it is shown, after any ellipsis.
  const QString& shown() const { return shown_; }
  int lineCount() const { return layout_->lineCount(); }

  // Draws the text in white at its opacity with its top-left at `at`, each line placed in
  // `width` by the alignment (left, centre or right).
  void paint(QPainter& painter, QPointF at, double width, Qt::Alignment alignment,
             const std::optional<CardShadow>& shadow = std::nullopt) const;
  // The same, the whole line shrunk about its top edge to fit `width` when it is wider; never
  // enlarged.
  void paintFitted(QPainter& painter, QPointF at, double width, Qt::Alignment alignment,
                   const std::optional<CardShadow>& shadow = std::nullopt) const;
  // The factor paintFitted shrinks by.
  double fitFactor(double width) const;

 private:
  void paintLines(QPainter& painter, QPointF at, double width, Qt::Alignment alignment) const;

  CardTextStyle style_;
  QString shown_;
  std::unique_ptr<QTextLayout> layout_;
  QSizeF size_;
  double naturalWidth_ = 0;
};

// Paints the shape drawn by `shape` (in the painter's logical units, inside `bounds`) as a
// blurred black shadow, worked at a reduced scale: cheap whatever the device scale.
void paintCardShadow(QPainter& painter, const QRectF& bounds, const CardShadow& shadow,
                     const std::function<void(QPainter&)>& shape);

}  // namespace nolvex
