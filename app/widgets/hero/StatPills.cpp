/*
 * Lays out and paints small pills: a shell that may draw a shadow and frosted glass, and a body
 * that stacks a label row, a figure, an optional stars line and a bar or caption. The shell asks
 * InheritedHeroGlass whether to draw its frame; box() derives the inner rectangle from that
 * answer, and refreshFraming() applies it to the widget's size and the child. The body keeps no
 * layout: lines() works out the rectangles anew for each paint and each query. Shell, label and
 * body each hold their own copy of the theme colours and repaint when the provider reports new
 * ones.
 */
#include "widgets/hero/StatPills.h"

#include <QEvent>
#include <QResizeEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <map>
#include <utility>

#include "core/cells/Container.h"
#include "theme/AppTheme.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ElidedLines.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/TabularFigures.h"
#include "widgets/common/draw/GaussianBlur.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/HeroStyle.h"
#include "widgets/hero/InheritedHeroGlass.h"

namespace nolvex {

namespace {

QFont pillLabelFont() {
  QFont font;
  setLiftedPixelSize(font, static_cast<int>(HeroStyle::kLabelTextSize));
  font.setWeight(QFont::DemiBold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, HeroStyle::kLabelLetterSpacing);
  return font;
}

QFont pillCaptionFont() {
  QFont font;
  setLiftedPixelSize(font, static_cast<int>(HeroStyle::kCaptionSize));
  return font;
}

QFont pillFigureFont(double size, bool display) {
  QFont font;
  if (display) font.setFamily(AppTheme::displayFamily());
  // Fractional sizes are rounded to whole pixels, 17.5 to 18, and never fall below 1.
  setLiftedPixelSize(font, std::max(1, static_cast<int>(std::lround(size))));
  font.setBold(true);
  return font;
}

// The drop shadow of a pill's box, drawn once per size.
const QImage& pillShadowFor(QSize box) {
  // Keyed by the box without its margin. Adding to a std::map leaves existing elements in place,
  // so a returned reference stays valid when other sizes are added later.
  static std::map<std::pair<int, int>, QImage> made;
  QImage& shadow = made[{box.width(), box.height()}];
  if (!shadow.isNull()) return shadow;
  const int margin = HeroStyle::kPillShadowMargin;
  // The image is larger than the box by the margin on each side, so the blur has room to spread
  // past the edges instead of being cut off.
  shadow = QImage(box + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
  shadow.fill(Qt::transparent);
  {
    // The inner block ends the painter before the blur works on the image's pixels.
    QPainter painter(&shadow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(margin, margin, box.width(), box.height()),
                            HeroStyle::kGlassRadius, HeroStyle::kGlassRadius);
  }
  gaussianBlurCoverage(shadow, HeroStyle::kPillShadowSigma,
                       QColor::fromRgbF(0, 0, 0, HeroStyle::kPillShadowOpacity));
  return shadow;
}

}  // namespace

// ---- StatPillShell ----

StatPillShell::StatPillShell(Container& container, int width, int height, QWidget* parent)
    : QWidget(parent),
      boxWidth_(width),
      boxHeight_(height),
      colors_(container.read(themeColorsProvider).state()) {
  setAttribute(Qt::WA_TranslucentBackground);
  InheritedHeroGlass::mark(this);
  // No child is set yet, so this only settles the size; setChild() runs it again to place the
  // child.
  refreshFraming();
  container.listen(themeColorsProvider, this, [this](ThemeColorsNotifier& colors) {
    colors_ = colors.state();
    update();
  });
}

StatPillShell::StatPillShell(Container& container, QWidget* parent)
    : StatPillShell(container, -1, -1, parent) {}

// Asked afresh on each call, so box() follows a move onto or off glass at once, while the widget's
// size and the child's place change only with the next refreshFraming().
bool StatPillShell::drawsFrame() const { return !InheritedHeroGlass::of(this); }

QRect StatPillShell::box() const {
  const int margin = drawsFrame() ? HeroStyle::kPillShadowMargin : 0;
  // Here the box is what remains of the widget after the margins; in the fixed case below, the
  // widget is sized around the box instead.
  if (followsHost()) return rect().adjusted(margin, margin, -margin, -margin);
  return {margin, margin, boxWidth_, boxHeight_};
}

void StatPillShell::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A fixed shell needs nothing here, because its box comes from the stored size. Skipping it also
  // keeps the setFixedSize() in refreshFraming() from leading back into refreshFraming().
  if (followsHost()) refreshFraming();
}

// The child must not be null, as it is used at once. Reparenting makes the shell its owner, so it
// is deleted with the shell.
void StatPillShell::setChild(QWidget* child) {
  child_ = child;
  child_->setParent(this);
  refreshFraming();
}

bool StatPillShell::event(QEvent* event) {
  // ParentChange reaches a widget only when its own parent changes. If a widget further up is
  // moved into a glass frame, the shell hears nothing of it, so the answer is checked again when
  // it is shown.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) refreshFraming();
  return QWidget::event(event);
}

void StatPillShell::refreshFraming() {
  const QRect inner = box();
  // The box starts at the margin, so its x and y count twice. With a margin of 10, a 128 × 66 box
  // needs a widget of 148 × 86; on glass the margin is 0 and the two are equal.
  if (!followsHost()) setFixedSize(inner.width() + 2 * inner.x(), inner.height() + 2 * inner.y());
  if (child_) {
    child_->setGeometry(drawsFrame() ? inner.adjusted(HeroStyle::kPillPadX, HeroStyle::kPillPadY,
                                                      -HeroStyle::kPillPadX, -HeroStyle::kPillPadY)
                                     : inner);
  }
  update();
}

void StatPillShell::paintEvent(QPaintEvent*) {
  if (!drawsFrame()) return;
  QPainter painter(this);
  const QRect inner = box();
  // Starting one margin up and left puts the blurred shape exactly under the box; kPillShadowDown
  // then shifts it downwards. It is drawn first so that the glass covers its middle.
  painter.drawImage(QPointF(inner.x() - HeroStyle::kPillShadowMargin,
                            inner.y() - HeroStyle::kPillShadowMargin + HeroStyle::kPillShadowDown),
                    pillShadowFor(inner.size()));
  FrostLook look;
  look.radius = HeroStyle::kGlassRadius;
  look.sigma = HeroStyle::kPillBlur;
  look.borderOpacity = HeroStyle::kPillBorderOpacity;
  paintFrostedSurface(painter, *this, QRectF(inner), look, colors_);
}

// ---- StatPillLabel ----

StatPillLabel::StatPillLabel(Container& container, QString icon, QString label, QWidget* parent)
    : QWidget(parent),
      icon_(std::move(icon)),
      label_(std::move(label)),
      figure_(container.read(themeColorsProvider).state().onGlass) {
  container.listen(themeColorsProvider, this, [this](ThemeColorsNotifier& colors) {
    figure_ = colors.state().onGlass;
    update();
  });
}

// Static, so StatPillBody can draw the same row inside its own paintEvent without a child widget.
void StatPillLabel::paint(QPainter& painter, QPointF origin, double width, const QString& icon,
                          const QString& label, QRgb figure) {
  const QColor tone = heroAlpha(figure, HeroStyle::kLabelOpacity);
  const double iconSide = HeroStyle::kLabelIconSize;
  ThemedIcon::paintGlyph(painter, QRectF(origin, QSizeF(iconSide, kHeight)), icon, iconSide, tone);
  const double textLeft = origin.x() + iconSide + HeroStyle::kLabelGap;
  const QFont font = pillLabelFont();
  const QFontMetricsF metrics(font);
  // Zero when the width does not even hold the icon and the gap, so neither the eliding nor the
  // rectangle gets a negative width.
  const double room = std::max(0.0, origin.x() + width - textLeft);
  painter.save();
  painter.setFont(font);
  painter.setPen(tone);
  painter.drawText(QRectF(textLeft, origin.y(), room, kHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(label, Qt::ElideRight, room));
  painter.restore();
}

QSize StatPillLabel::sizeHint() const {
  const QFontMetricsF metrics(pillLabelFont());
  // Rounded up, since losing a fraction of a pixel would be enough to elide a label that otherwise
  // fits.
  return {static_cast<int>(std::ceil(HeroStyle::kLabelIconSize + HeroStyle::kLabelGap +
                                     metrics.horizontalAdvance(label_))),
          static_cast<int>(kHeight)};
}

void StatPillLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter, QPointF(0, 0), width(), icon_, label_, figure_);
}

// ---- StatPillBody ----

StatPillBody::StatPillBody(Container& container, StatPillFace face, QWidget* parent)
    : QWidget(parent),
      face_(std::move(face)),
      colors_(container.read(themeColorsProvider).state()) {
  container.listen(themeColorsProvider, this, [this](ThemeColorsNotifier& colors) {
    colors_ = colors.state();
    update();
  });
}

void StatPillBody::setFace(StatPillFace face) {
  // The defaulted comparison covers every field of the face, so setting an equal one again costs
  // no repaint.
  if (face == face_) return;
  face_ = std::move(face);
  update();
}

double StatPillBody::barFraction() const {
  // A progress of 1.3 counts as 1 and -0.2 as 0. Without a progress the result is 0 too, so
  // showsBar() is what tells an empty bar from none.
  return face_.progress ? std::clamp(*face_.progress, 0.0, 1.0) : 0.0;
}

QString StatPillBody::figureText() const {
  // One line is cut with an ellipsis here; more go through elidedLines(), whose line breaks
  // lines() counts to find the height. The font must match the one paintEvent() uses, or the text
  // would be cut for another width.
  if (face_.figureLines <= 1) {
    return QFontMetricsF(pillFigureFont(face_.figureSize, !face_.figureIsText))
        .elidedText(face_.figure, Qt::ElideRight, width());
  }
  return elidedLines(face_.figure, pillFigureFont(face_.figureSize, !face_.figureIsText), width(),
                     face_.figureLines);
}

QString StatPillBody::captionText() const {
  if (!face_.caption) return {};
  return elidedLines(*face_.caption, pillCaptionFont(), width(), face_.captionLines);
}

// Adds up the height of the parts present, centres that column, then walks down it to place each
// part. The sum and the walk must use the same gaps and heights, or the column drifts off centre.
// Parts that are absent keep an empty rectangle.
StatPillBody::Lines StatPillBody::lines() const {
  Lines lines;
  const double w = width();
  const QString figure = figureText();
  // Counts the lines that are left after eliding, not the number allowed: one break makes two
  // lines, and an empty figure still takes one.
  const int figureLineCount = std::max<qsizetype>(1, figure.count('\n') + 1);
  // Lines as tall as their text is drawn, lifted or not.
  const double figureHeight = liftedTextPixels(face_.figureSize) * figureLineCount;
  const double captionLine = liftedTextPixels(HeroStyle::kCaptionSize);
  double total = StatPillLabel::kHeight + HeroStyle::kFigureGap + figureHeight;
  double captionHeight = 0;
  if (showsBar()) {
    total += HeroStyle::kBarGap + HeroStyle::kBarHeight;
  } else if (showsCaption()) {
    const int captionLines = std::max<qsizetype>(1, captionText().count('\n') + 1);
    // Caption lines get a tenth more than their text height: two lines of 10 take 22.
    captionHeight = captionLine * 1.1 * captionLines;
    total += HeroStyle::kCaptionGap + captionHeight;
  }
  if (face_.stars) total += 2 + captionLine;
  // A height of 66 and a total of 40 start the column at 13. A total above the height starts it at
  // 0, so the excess runs over at the bottom and the label stays in view.
  double y = std::max(0.0, (height() - total) / 2);
  lines.label = QRectF(0, y, w, StatPillLabel::kHeight);
  y += StatPillLabel::kHeight + HeroStyle::kFigureGap;
  lines.figure = QRectF(0, y, w, figureHeight);
  y += figureHeight;
  // The stars come between the figure and the bar or caption, so y has to move past them before
  // either of those is placed.
  if (face_.stars) {
    lines.stars = QRectF(0, y + 2, w, captionLine);
    y += 2 + captionLine;
  }
  if (showsBar()) {
    lines.bar = QRectF(0, y + HeroStyle::kBarGap, w, HeroStyle::kBarHeight);
  } else if (showsCaption()) {
    lines.caption = QRectF(0, y + HeroStyle::kCaptionGap, w, captionHeight);
  }
  return lines;
}

// Each of these three runs the whole layout, text eliding included, so a caller that needs several
// rectangles pays for it each time.
QRectF StatPillBody::figureRect() const { return lines().figure; }
QRectF StatPillBody::barRect() const { return lines().bar; }
QRectF StatPillBody::starsRect() const { return lines().stars; }

void StatPillBody::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Lines at = lines();
  const QRgb figure = colors_.onGlass;
  StatPillLabel::paint(painter, at.label.topLeft(), at.label.width(), face_.icon, face_.label,
                       figure);
  painter.setPen(QColor::fromRgba(figure));
  const QFont figureFont = pillFigureFont(face_.figureSize, !face_.figureIsText);
  if (face_.figureIsText) {
    painter.setFont(figureFont);
    // Drawing into a rectangle honours the line breaks in the elided text, which a figure of
    // several lines relies on.
    painter.drawText(at.figure, Qt::AlignLeft | Qt::AlignTop, figureText());
  } else {
    const TabularFigures figures(figureFont);
    const QFontMetricsF metrics(figureFont);
    // Centres the digits in the figure's first line. With a text height of 20, an ascent of 16 and
    // a descent of 4, the baseline lies 16 below the top.
    const double baseline = at.figure.top() + (liftedTextPixels(face_.figureSize) +
                                               metrics.ascent() - metrics.descent()) / 2;
    figures.draw(painter, QPointF(0, baseline), figureText());
  }
  if (face_.stars) {
    QFont starsFont = pillCaptionFont();
    painter.setFont(starsFont);
    painter.setPen(QColor::fromRgba(HeroStyle::kRatingStarColor));
    painter.drawText(at.stars, Qt::AlignLeft | Qt::AlignVCenter, *face_.stars);
  }
  if (showsBar()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(heroAlpha(figure, HeroStyle::kTrackOpacity));
    painter.drawRoundedRect(at.bar, HeroStyle::kBarRadius, HeroStyle::kBarRadius);
    // The track is already drawn at this point, so a progress of 0 shows it empty.
    if (barFraction() > 0) {
      QRectF filled = at.bar;
      // A track 100 wide at a fraction of 0.25 is filled for 25 from the left.
      filled.setWidth(at.bar.width() * barFraction());
      painter.setBrush(heroAlpha(figure, HeroStyle::kBarOpacity));
      painter.drawRoundedRect(filled, HeroStyle::kBarRadius, HeroStyle::kBarRadius);
    }
  } else if (showsCaption()) {
    painter.setFont(pillCaptionFont());
    // A colour set on the face is used as it is; otherwise the caption takes the figure colour,
    // dimmed.
    painter.setPen(face_.captionColor ? QColor::fromRgba(*face_.captionColor)
                                      : heroAlpha(figure, HeroStyle::kCaptionOpacity));
    painter.drawText(at.caption, Qt::AlignLeft | Qt::AlignTop, captionText());
  }
}

// ---- StatPill ----

StatPill::StatPill(Container& container, StatPillFace face, QWidget* parent, int width,
                   int height)
    : StatPillShell(container, width, height, parent),
      body_(new StatPillBody(container, std::move(face))) {
  // The body is created without a parent, and this call makes the shell its owner. body_ is a
  // plain pointer that stays usable as long as the body remains the shell's child.
  setChild(body_);
}

}  // namespace nolvex
