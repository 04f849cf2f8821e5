/*
 * Lays out a line of text with an optional emoji, and paints it in a bordered box over a blurred
 * shadow while a tween drives its opacity and slide. say() rebuilds the layout and shadow when the
 * content changes, then starts the fade; frame ticks repaint until the tween rests. placeBox()
 * only moves the widget. The line widths, content size and shadow image are worked out together in
 * relayout(), and painting relies on them matching the current text and emoji.
 */
#include "widgets/hero/HeroBunnyBubble.h"

#include <QEvent>

#include <QEasingCurve>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "models/dashboard/HeroBunnyState.h"
#include "widgets/common/LiftedText.h"
#include "widgets/hero/HeroBunnyStyle.h"

namespace nolvex {

namespace BunnyLook = HeroBunnyStyle;

namespace {

// With a blur of 10 this is 12 px on each side.
constexpr double kBubbleShadowRoom =
    BunnyLook::kBubbleShadowBlur + 2;  // room for the shadow around it

// 12 px text at 1.35 gives rows of 16.2 px, whatever height the font itself reports.
double bubbleLineHeight() {
  return BunnyLook::kBubbleTextPx * BunnyLook::kBubbleLineHeight;
}

double bubbleTextWidth() {
  return HeroBunnyState::kBubbleWidth - 2 * BunnyLook::kBubblePadX;
}

QFont bubbleFont() {
  QFont font;
  font.setFamilies({QString::fromLatin1(BunnyLook::kBunnyFontFamily),
                    QString::fromLatin1(BunnyLook::kBunnyFaceFallbackFamily)});
  setLiftedPixelSize(font, BunnyLook::kBubbleTextPx);
  font.setWeight(QFont::Medium);
  return font;
}

// One pass of a running box average over the alpha of each row (or column) of the image.
void boxBlurAlpha(QImage& image, int radius, bool rows) {
  const int lines = rows ? image.height() : image.width();
  const int length = rows ? image.width() : image.height();
  std::vector<int> source(length);
  for (int line = 0; line < lines; ++line) {
    auto pixel = [&](int i) -> QRgb* {
      return rows ? reinterpret_cast<QRgb*>(image.scanLine(line)) + i
                  : reinterpret_cast<QRgb*>(image.scanLine(i)) + line;
    };
    // The line is copied first because the pixels are overwritten in place; reading them back
    // would feed averaged values into the window.
    for (int i = 0; i < length; ++i) source[i] = qAlpha(*pixel(i));
    int sum = 0;
    const int window = 2 * radius + 1;
    // Positions beyond the ends repeat the edge pixel, so the window is full from the first pixel
    // on.
    for (int i = -radius; i <= radius; ++i) sum += source[std::clamp(i, 0, length - 1)];
    for (int i = 0; i < length; ++i) {
      *pixel(i) = qRgba(0, 0, 0, sum / window);
      // Slides the window by one pixel, adding the one that enters and dropping the one that
      // leaves, so the cost doesn't grow with the radius. With radius 1, alphas 0, 0, 90, 0, 0
      // become 0, 30, 30, 30, 0.
      sum += source[std::min(i + radius + 1, length - 1)] - source[std::max(i - radius, 0)];
    }
  }
}

// A soft shadow of a rounded box: the box in the shadow's colour, blurred, with room around it;
// the box sits kBubbleShadowRoom in from the top left.
QImage roundedShadow(QSizeF box, QRgb colour) {
  // Rounded up so no part of the box is cut off: a box 100 by 32.2 gets an image of 124 by 57.
  const QSize size(static_cast<int>(std::ceil(box.width() + 2 * kBubbleShadowRoom)),
                   static_cast<int>(std::ceil(box.height() + 2 * kBubbleShadowRoom)));
  QImage alpha(size, QImage::Format_ARGB32_Premultiplied);
  alpha.fill(Qt::transparent);
  {
    // The block ends this painter before the blur writes to the image's pixels directly.
    QPainter painter(&alpha);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(QPointF(kBubbleShadowRoom, kBubbleShadowRoom), box),
                            BunnyLook::kBubbleRadius, BunnyLook::kBubbleRadius);
  }
  // Three box passes come close to a Gaussian; σ follows the usual reading of a blur radius.
  const double sigma = BunnyLook::kBubbleShadowBlur * 0.57735 + 0.5;
  // Picks the radius whose box window suits σ: a blur of 10 gives σ ≈ 6.27, a root of about 12.59,
  // half of which rounds to 6, so the window is 13 pixels wide.
  const int radius =
      std::max(1, static_cast<int>(std::lround(std::sqrt(4 * sigma * sigma + 1) / 2)));
  for (int pass = 0; pass < 3; ++pass) {
    boxBlurAlpha(alpha, radius, true);
    boxBlurAlpha(alpha, radius, false);
  }
  QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
  shadow.fill(QColor::fromRgba(colour));
  QPainter painter(&shadow);
  // Keeps the flat colour only as far as the blurred alpha covers it, so the colour's own alpha of
  // 0x22 is the darkest the shadow gets.
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  painter.drawImage(0, 0, alpha);
  return shadow;
}

}  // namespace

HeroBunnyBubble::HeroBunnyBubble(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  frames_ = container_.read(frameTickerProvider)
                ->subscribe(
                    [this](const FrameTick& tick) {
                      // Asked for before the resting check, so the last frame of a fade in is
                      // painted at its final opacity before the ticks stop.
                      update();
                      if (fade_.movingAt(tick.time)) return;
                      frames_.stop();
                      if (fade_.target() <= 0) hide();
                    },
                    {}, this);
  // Hidden while faded out, so moving it along with the bunny repaints nothing.
  hide();
  relayout();
}

HeroBunnyBubble::~HeroBunnyBubble() = default;

// Pictures are kept for the life of the program, one per code. A code without a picture stores its
// null image too, so loading is tried only once.
QImage HeroBunnyBubble::emojiPicture(const QString& code) {
  static QHash<QString, QImage> pictures;
  if (auto found = pictures.constFind(code); found != pictures.constEnd()) return *found;
  QImage picture(QString::fromLatin1(BunnyLook::kEmojiFolder) + code + QStringLiteral(".webp"));
  pictures.insert(code, picture);
  return picture;
}

void HeroBunnyBubble::say(const std::optional<QString>& line, const std::optional<QString>& emoji) {
  const QString text = line.value_or(QString());
  const QImage picture = line && emoji ? emojiPicture(*emoji) : QImage();
  // Copies of a cached picture share its cache key, so the same emoji compares equal and an
  // unchanged line costs no new layout or shadow.
  if (text != text_ || picture.cacheKey() != emoji_.cacheKey()) {
    text_ = text;
    emoji_ = picture;
    relayout();
  }
  fadeTo(line ? 1.0 : 0.0);
}

void HeroBunnyBubble::placeBox(double left, double bottom) {
  if (left == boxLeft_ && bottom == boxBottom_) return;
  boxLeft_ = left;
  boxBottom_ = bottom;
  reposition();
}

// Must run after any change of text, emoji or font. It wraps the text into rows of fixed height,
// finds room for the emoji, and from the resulting size renders the shadow and sets the widget's
// geometry.
void HeroBunnyBubble::relayout() {
  layout_ = std::make_unique<QTextLayout>(text_, bubbleFont());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout_->setTextOption(option);
  lineWidths_.clear();
  const double lineHeight = bubbleLineHeight();
  const double available = bubbleTextWidth();
  double widest = 0;
  double y = 0;
  layout_->beginLayout();
  for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
    line.setLineWidth(available);
    line.setPosition(QPointF(0, y + (lineHeight - line.height()) / 2));
    lineWidths_.push_back(line.naturalTextWidth());
    widest = std::max(widest, line.naturalTextWidth());
    y += lineHeight;
  }
  layout_->endLayout();
  emojiOwnLine_ = false;
  if (!emoji_.isNull()) {
    const double emojiRoom = BunnyLook::kEmojiGap + BunnyLook::kEmojiSide;
    const double last = lineWidths_.empty() ? 0 : lineWidths_.back();
    // The emoji needs 22 px (a gap of 4 and a side of 18) after the last line; if that doesn't
    // fit, it takes a row of its own.
    if (lineWidths_.empty() || last + emojiRoom > available) {
      emojiOwnLine_ = true;
      widest = std::max(widest, BunnyLook::kEmojiSide);
      y += std::max(lineHeight, BunnyLook::kEmojiSide);
    } else {
      widest = std::max(widest, last + emojiRoom);
      // Beside the text the emoji only stretches the last row from 16.2 to 18 px, so 1.8 px is
      // added.
      y += std::max(0.0, BunnyLook::kEmojiSide - lineHeight);
    }
  }
  content_ = QSizeF(std::ceil(widest), y);
  const QSizeF box(content_.width() + 2 * BunnyLook::kBubblePadX,
                   content_.height() + 2 * BunnyLook::kBubblePadY);
  shadow_ = roundedShadow(box, BunnyLook::kBubbleShadow);
  reposition();
  update();
}

void HeroBunnyBubble::changeEvent(QEvent* event) {
  // The small-text lift of the touch preset changes the application's font: the line is measured
  // and wrapped again at the size it now paints at.
  if (event->type() == QEvent::FontChange) relayout();
  QWidget::changeEvent(event);
}

QRectF HeroBunnyBubble::bubbleRect() const {
  const double width =
      std::min(content_.width() + 2 * BunnyLook::kBubblePadX, HeroBunnyState::kBubbleWidth);
  const double height = content_.height() + 2 * BunnyLook::kBubblePadY;
  return {boxLeft_ + (HeroBunnyState::kBubbleWidth - width) / 2, boxBottom_ - height, width,
          height};
}

void HeroBunnyBubble::reposition() {
  const QRectF bubble = bubbleRect();
  // Room for the whole slide is reserved up front, so a fade only repaints and never changes the
  // geometry. A bubble 32.2 px high gets 4.83 px of slide, 4 of drop and 12 of shadow room.
  const double below =
      BunnyLook::kBubbleSlide * bubble.height() + BunnyLook::kBubbleShadowDrop + kBubbleShadowRoom;
  const QRectF area(boxLeft_ - kBubbleShadowRoom, bubble.top() - kBubbleShadowRoom,
                    HeroBunnyState::kBubbleWidth + 2 * kBubbleShadowRoom,
                    bubble.height() + kBubbleShadowRoom + below);
  setGeometry(area.toAlignedRect());
}

void HeroBunnyBubble::fadeTo(double target) {
  const auto& ticker = container_.read(frameTickerProvider);
  const bool motion = container_.read(motionEnabledProvider);
  // Repeating the current target leaves a running fade alone instead of starting it over.
  if (fade_.target() == target) return;
  fade_.retarget(target, ticker->now(),
                 motionSpan(motion, std::chrono::milliseconds(BunnyLook::kBubbleFadeMs)),
                 QEasingCurve(QEasingCurve::OutCubic));
  if (target > 0) show();
  if (fade_.movingAt(ticker->now())) {
    frames_.start();
  } else if (target <= 0) {
    hide();
  }
  update();
}

double HeroBunnyBubble::opacity() const {
  return std::clamp(fade_.valueAt(container_.read(frameTickerProvider)->now()), 0.0, 1.0);
}

// Nothing at full opacity, growing to 15% of the bubble's height when faded out: 4.83 px for a
// height of 32.2.
double HeroBunnyBubble::slide() const {
  return (1 - opacity()) * BunnyLook::kBubbleSlide * bubbleRect().height();
}

void HeroBunnyBubble::paintEvent(QPaintEvent*) {
  const double alpha = opacity();
  if (alpha <= 0) return;
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
  painter.setOpacity(alpha);
  const QRectF bubble =
      bubbleRect().translated(-QPointF(geometry().topLeft()) + QPointF(0, slide()));
  // The image carries 12 px of room around the box, so with a drop of 4 it starts 12 px left of
  // the bubble and 8 px above it.
  painter.drawImage(bubble.topLeft() + QPointF(-kBubbleShadowRoom,
                                               BunnyLook::kBubbleShadowDrop - kBubbleShadowRoom),
                    shadow_);
  // The pen is centred on its path, so the path moves in by half the border, 0.8 px, and the
  // radius shrinks to 5.2 to keep the outer corner at 6.
  const double inset = BunnyLook::kBubbleBorder / 2;
  painter.setPen(QPen(QColor::fromRgba(BunnyLook::kInk), BunnyLook::kBubbleBorder));
  painter.setBrush(QColor::fromRgba(BunnyLook::kBubbleFill));
  painter.drawRoundedRect(bubble.adjusted(inset, inset, -inset, -inset),
                          BunnyLook::kBubbleRadius - inset, BunnyLook::kBubbleRadius - inset);

  const QPointF origin = bubble.topLeft() + QPointF(BunnyLook::kBubblePadX, BunnyLook::kBubblePadY);
  const double lineHeight = bubbleLineHeight();
  const bool inlineEmoji = !emoji_.isNull() && !emojiOwnLine_;
  // The emoji makes the last line taller; its text stays centred on the taller line.
  const double lastLineShift =
      inlineEmoji ? std::max(0.0, BunnyLook::kEmojiSide - lineHeight) / 2 : 0;
  painter.setPen(QColor::fromRgba(BunnyLook::kInk));
  const int count = layout_ ? layout_->lineCount() : 0;
  for (int i = 0; i < count; ++i) {
    const bool last = i == count - 1;
    // Lines are centred one by one; the last counts the emoji in its width, so text and picture
    // are centred as a pair.
    const double width =
        lineWidths_[i] + (last && inlineEmoji ? BunnyLook::kEmojiGap + BunnyLook::kEmojiSide : 0);
    const double x = origin.x() + (content_.width() - width) / 2;
    const QTextLine line = layout_->lineAt(i);
    line.draw(&painter, QPointF(x, origin.y() + (last ? lastLineShift : 0)));
    if (last && inlineEmoji) {
      // On a single line this is 0.9 + 8.1 = 9 px below the origin, the middle of the 18 px row.
      const double centreY = origin.y() + i * lineHeight + lastLineShift + lineHeight / 2;
      painter.drawImage(
          QRectF(x + lineWidths_[i] + BunnyLook::kEmojiGap, centreY - BunnyLook::kEmojiSide / 2,
                 BunnyLook::kEmojiSide, BunnyLook::kEmojiSide),
          emoji_);
    }
  }
  if (!emoji_.isNull() && emojiOwnLine_) {
    const double top = origin.y() + count * lineHeight +
                       (std::max(lineHeight, BunnyLook::kEmojiSide) - BunnyLook::kEmojiSide) / 2;
    painter.drawImage(QRectF(origin.x() + (content_.width() - BunnyLook::kEmojiSide) / 2, top,
                             BunnyLook::kEmojiSide, BunnyLook::kEmojiSide),
                      emoji_);
  }
}

}  // namespace nolvex
