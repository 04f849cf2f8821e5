#pragma once
// The dashboard bunny's speech bubble: its line centred in a rounded box, an emoji picture after
// it when one is bundled, fading in and out (sliding down as it goes); hidden once faded out.

#include <QImage>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "core/motion/FrameTicker.h"
#include "core/motion/Tween.h"

namespace nolvex {

class Container;

class HeroBunnyBubble final : public QWidget {
  Q_OBJECT

 public:
  HeroBunnyBubble(Container& container, QWidget* parent = nullptr);
  ~HeroBunnyBubble() override;

  // Shows the line with the emoji of that code, or, with no line, an empty bubble fading out.
  void say(const std::optional<QString>& line, const std::optional<QString>& emoji);
  // Stands the bubble centred at the bottom of a box of the bubble's width whose left edge and
  // bottom are given in the parent's coordinates.
  void placeBox(double left, double bottom);

  const QString& text() const { return text_; }
  // Whether an emoji picture follows the line.
  bool showsEmoji() const { return !emoji_.isNull(); }
  // The bubble at rest in the parent's coordinates: centred on the box, its bottom on the box's.
  QRectF bubbleRect() const;
  // The opacity and the downward slide in logical pixels drawn now.
  double opacity() const;
  double slide() const;

  // The bundled picture of an emoji code, or a null image when there is none.
  static QImage emojiPicture(const QString& code);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void relayout();
  void reposition();
  void fadeTo(double target);

  Container& container_;
  QString text_;
  QImage emoji_;
  std::unique_ptr<QTextLayout> layout_;
  std::vector<double> lineWidths_;
  bool emojiOwnLine_ = false;
  QSizeF content_;  // text and emoji, without padding
  double boxLeft_ = 0;
  double boxBottom_ = 0;
  Tween fade_;
  FrameSubscription frames_;
  QImage shadow_;
};

}  // namespace nolvex
