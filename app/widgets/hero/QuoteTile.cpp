/*
 * Paints the current quote in a glass pill and fits it to whatever size the tile is given.
 * QuoteTile owns the quote, and its Body reads it through a reference, so quote_ has to be updated
 * before Body::refresh() is called. Each refresh asks QuoteTileLayout::forSize for the font sizes
 * and visible parts, places the button and scroll area by hand and passes the result to the
 * TextBlock. The TextBlock measures and paints with the same line layout, which keeps the scroll
 * height and the drawn text in agreement. Quote and theme changes come in through container
 * listeners and take that same path.
 */
#include "widgets/hero/QuoteTile.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "core/cells/Container.h"
#include "models/dashboard/HeroTile.h"
#include "state/dashboard/QuoteCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/ThemedScrollBars.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/HeroStyle.h"
#include "widgets/hero/QuoteStyle.h"
#include "widgets/hero/QuotesDialog.h"

namespace nolvex {

namespace {

QFont quoteTextFont(double size) {
  QFont font(QString::fromUtf8(QuoteStyle::kQuoteFamily));
  // The size is rounded to a whole pixel and kept at 1 or more, because Qt rejects a font pixel
  // size of zero or less. A computed 16.67 asks for 17.
  setLiftedPixelSize(font, std::max(1, static_cast<int>(std::lround(size))));
  font.setWeight(QFont::DemiBold);
  return font;
}

QFont quoteJapaneseFont(double size) {
  QFont font(QString::fromUtf8(QuoteStyle::kJapaneseFamily));
  setLiftedPixelSize(font, std::max(1, static_cast<int>(std::lround(size))));
  return font;
}

QFont quoteAuthorFont(double size) {
  QFont font(QString::fromUtf8(QuoteStyle::kQuoteFamily));
  setLiftedPixelSize(font, std::max(1, static_cast<int>(std::lround(size))));
  font.setBold(true);
  return font;
}

QFont quoteCaptionFont(const QString& family = {}) {
  QFont font;
  // An empty family keeps the application's default font, which the Latin caption uses; the
  // Japanese caption passes its own family.
  if (!family.isEmpty()) font.setFamily(family);
  setLiftedPixelSize(font, static_cast<int>(QuoteStyle::kCaptionSize));
  font.setWeight(QFont::DemiBold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, QuoteStyle::kCaptionLetterSpacing);
  return font;
}

// Lays the text out at the width with lines lineHeight × the font size apart; answers the
// height taken. Each line sits in the middle of its share.
double layOutQuoteLines(QTextLayout& layout, double width, double lineHeight) {
  // A 20 pixel font at 1.4 gives a pitch of 28; if its metrics are 24 high, the lead is 2 above
  // and 2 below. A font taller than the pitch gives a negative lead, so its lines begin above
  // their share. pixelSize() is -1 for a font sized in points, so the layout must carry a
  // pixel-sized font.
  const double pitch = lineHeight * layout.font().pixelSize();
  const double lead = (pitch - QFontMetricsF(layout.font()).height()) / 2;
  double y = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width decides how much text this line takes, so it must be set before the next
    // createLine() call, which continues where this line stops.
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y + lead));
    y += pitch;
  }
  layout.endLayout();
  return y;
}

}  // namespace

// ---- QuoteTileLayout ----

QuoteTileLayout QuoteTileLayout::forSize(double width, std::optional<double> height,
                                         bool hasAuthor) {
  QuoteTileLayout layout;
  // A width of 300 gives 16.67, a width of 150 gives 8.33 and is raised to 11, and from 468 on the
  // size stays at 26. The Japanese size needs no bounds of its own, as it is a share of this
  // bounded value and stays within 7.7 and 18.2.
  layout.textSize = std::clamp(width / QuoteStyle::kTextSizeDivisor, QuoteStyle::kSmallestTextSize,
                               QuoteStyle::kLargestTextSize);
  layout.japaneseSize = QuoteStyle::kJapaneseShare * layout.textSize;
  // The author size has bounds of its own: at text size 11 the share is 7.48 and becomes 9, and at
  // 26 it is 17.68 and becomes 14.
  layout.authorSize =
      std::clamp(QuoteStyle::kAuthorShare * layout.textSize, QuoteStyle::kSmallestAuthorSize,
                 QuoteStyle::kLargestAuthorSize);
  layout.showsMark = width >= QuoteStyle::kMarkFromWidth;
  layout.showsCaptions = width >= QuoteStyle::kCaptionsFromWidth;
  // Without a height there is nothing to run out of, so an existing author is shown; a bounded
  // tile shows it from 120 pixels on. A quote without an author leaves the line out at any height.
  layout.showsAuthor = hasAuthor && (!height || *height >= QuoteStyle::kAuthorFromHeight);
  layout.scrolls = height.has_value();
  return layout;
}

// ---- QuotesButton ----

QuotesButton::QuotesButton(QRgb color, QWidget* parent)
    : QAbstractButton(parent), color_(color) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setToolTip(QStringLiteral("Your quotes — add, edit, and set how often they shuffle"));
  Tooltips::setWait(this, QuoteStyle::kTooltipWaitMs);
}

void QuotesButton::setColor(QRgb color) {
  color_ = color;
  update();
}

QSize QuotesButton::sizeHint() const {
  return {QuoteStyle::kButtonSide, QuoteStyle::kButtonSide};
}

void QuotesButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  ThemedIcon::paintGlyph(painter, QRectF(rect()), QStringLiteral("more_horiz"),
                         QuoteStyle::kButtonIconSize,
                         heroAlpha(color_, underMouse() ? 1.0 : QuoteStyle::kHeaderOpacity));
}

// ---- QuoteTile::TextBlock: the quote and its Japanese line ----

class QuoteTile::TextBlock final : public QWidget {
 public:
  explicit TextBlock(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // A resizable scroll area checks this policy flag before it calls heightForWidth(). Without it
    // a long quote would be held to the viewport's height and cut off instead of scrolling.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  // Takes new content and hides QWidget::show(), so calling it on a TextBlock does not change its
  // visibility. updateGeometry() is needed because a new text or font size changes the wrapped
  // height, which the scroll area must ask for again.
  void show(const Quote& quote, const QuoteTileLayout& layout, QRgb figure) {
    quote_ = quote;
    layout_ = layout;
    figure_ = figure;
    updateGeometry();
    update();
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    QTextLayout text(quote_.text, quoteTextFont(layout_.textSize));
    // With a 20 pixel quote font two lines take 56; one Japanese line at 14 pixels adds 21 and the
    // gap 4, so the block is 81 high. A fraction is rounded up so that the last line is not
    // clipped.
    double height = layOutQuoteLines(text, width, QuoteStyle::kTextLineHeight);
    if (quote_.ja) {
      QTextLayout ja(*quote_.ja, quoteJapaneseFont(layout_.japaneseSize));
      height += QuoteStyle::kJapaneseGap +
                layOutQuoteLines(ja, width, QuoteStyle::kJapaneseLineHeight);
    }
    return static_cast<int>(std::ceil(height));
  }
  QSize sizeHint() const override { return {width(), heightForWidth(width())}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor::fromRgba(figure_));
    // The layouts repeat those of heightForWidth() with the same fonts and pitch. A change to only
    // one of the two would clip the text or leave blank space under it.
    QTextLayout text(quote_.text, quoteTextFont(layout_.textSize));
    const double textHeight = layOutQuoteLines(text, width(), QuoteStyle::kTextLineHeight);
    text.draw(&painter, QPointF(0, 0));
    if (!quote_.ja) return;
    painter.setPen(heroAlpha(figure_, QuoteStyle::kJapaneseOpacity));
    QTextLayout ja(*quote_.ja, quoteJapaneseFont(layout_.japaneseSize));
    layOutQuoteLines(ja, width(), QuoteStyle::kJapaneseLineHeight);
    ja.draw(&painter, QPointF(0, textHeight + QuoteStyle::kJapaneseGap));
  }

 private:
  Quote quote_;
  QuoteTileLayout layout_;
  QRgb figure_ = 0xFFFFFFFF;
};

// ---- QuoteTile::Body: header, scrolling text block and author ----

class QuoteTile::Body final : public QWidget {
 public:
  Body(QuoteTile& tile, QRgb figure) : QWidget(&tile), tile_(tile), figure_(figure) {
    setAttribute(Qt::WA_TranslucentBackground);
    button_ = new QuotesButton(figure, this);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The text block follows the viewport's width, so the quote wraps rather than running
    // sideways, and only its height can call for a scroll bar.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setAttribute(Qt::WA_TranslucentBackground);
    // The viewport, and through the style sheet the text block, stay unfilled so that the glass
    // behind them shows through.
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    text_ = new TextBlock(scroll_);
    scroll_->setWidget(text_);
  }

  // This hides QWidget::layout(): on a Body it answers what to show at the present size, not a Qt
  // layout manager. The height is always passed, so the result always scrolls.
  QuoteTileLayout layout() const {
    return QuoteTileLayout::forSize(width(), height(), !tile_.quote_.author.isEmpty());
  }

  void setFigure(QRgb figure) {
    figure_ = figure;
    button_->setColor(figure);
    refresh();
  }

  void refresh() {
    const QuoteTileLayout now = layout();
    const int header = QuoteStyle::kHeaderHeight;
    button_->setGeometry(width() - QuoteStyle::kButtonSide, 0, QuoteStyle::kButtonSide, header);
    // The text area starts at 18 + 6 = 24. In a body 200 high with an author block of 20 it gets
    // 156 pixels; a body too short for both gets 0 instead of a negative height.
    const int top = header + QuoteStyle::kTextGap;
    const int bottom = now.showsAuthor ? authorBlockHeight(now) : 0;
    scroll_->setGeometry(0, top, width(), std::max(0, height() - top - bottom));
    text_->show(tile_.quote_, now, figure_);
    update();
  }

  QuotesButton* button_;
  QScrollArea* scroll_;

 protected:
  void resizeEvent(QResizeEvent*) override { refresh(); }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuoteTileLayout now = layout();
    const QColor header = heroAlpha(figure_, QuoteStyle::kHeaderOpacity);
    const double rowHeight = QuoteStyle::kHeaderHeight;
    double left = 0;
    if (now.showsMark) {
      ThemedIcon::paintGlyph(painter, QRectF(0, 0, QuoteStyle::kHeaderIconSize, rowHeight),
                             QStringLiteral("format_quote"), QuoteStyle::kHeaderIconSize, header);
      left += QuoteStyle::kHeaderIconSize + QuoteStyle::kHeaderGap;
    }
    painter.setPen(header);
    if (now.showsCaptions) {
      painter.setFont(quoteCaptionFont());
      painter.drawText(QRectF(left, 0, width() / 2.0, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("QUOTES"));
      painter.setFont(quoteCaptionFont(QString::fromUtf8(QuoteStyle::kJapaneseFamily)));
      // The Japanese caption ends before the button, which is a child widget painted over this
      // row: at a width of 300 its right edge is 276.
      const double right = width() - QuoteStyle::kButtonSide - QuoteStyle::kHeaderGap;
      painter.drawText(QRectF(0, 0, right, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("格言"));
    }
    if (!now.showsAuthor) return;
    const QFont font = quoteAuthorFont(now.authorSize);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(heroAlpha(figure_, QuoteStyle::kAuthorOpacity));
    // A name too long for the row is cut with an ellipsis, because the author has one line and
    // only the quote scrolls.
    const QString line = metrics.elidedText(QStringLiteral("— ") + tile_.quote_.author,
                                            Qt::ElideRight, width());
    painter.drawText(QRectF(0, height() - metrics.height(), width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, line);
  }

 private:
  static int authorBlockHeight(const QuoteTileLayout& layout) {
    // This has to use the same font as the author line in paintEvent(), since refresh() reserves
    // this height at the bottom; otherwise the text area would run into the name.
    return QuoteStyle::kAuthorGap +
           static_cast<int>(std::ceil(QFontMetricsF(quoteAuthorFont(layout.authorSize)).height()));
  }

  QuoteTile& tile_;
  QRgb figure_;
  TextBlock* text_;
};

// ---- QuoteTile ----

QuoteTile::QuoteTile(Container& container, QWidget* parent)
    : StatPillShell(container, parent), quote_(container.read(currentQuoteProvider)) {
  // Body reads quote_ through its tile reference, so the quote is already set in the initializer
  // list before Body is created.
  body_ = new Body(*this, colors().onGlass);
  themeScrollBars(container, *body_->scroll_);
  setChild(body_);
  connect(body_->button_, &QAbstractButton::clicked, this,
          [this, &container] { showQuotesDialog(container, window()); });
  container.listen(currentQuoteProvider, this, [this](const Quote& quote) {
    // A report of the same quote is dropped, which saves laying the text out again.
    if (quote == quote_) return;
    quote_ = quote;
    body_->refresh();
  });
  // Body, button and text block each keep a copy of the color, so a theme change has to be pushed
  // down to them.
  container.listen(themeColorsProvider, this, [this](ThemeColorsNotifier& colors) {
    body_->setFigure(colors.state().onGlass);
  });
  body_->refresh();
}

QSize QuoteTile::sizeHint() const {
  const QSize units = HeroTileX::fullSize(HeroTile::quotes);
  // The gap between tiles is taken off once and the glass padding twice, for both of its sides, so
  // the hint is the room for the body inside the shell rather than the card's outer size.
  return {units.width() * HeroTileX::kUnitWidth - QuoteStyle::kTileGap - 2 * HeroStyle::kGlassPadX,
          units.height() * HeroTileX::kUnitHeight - QuoteStyle::kTileGap -
              2 * HeroStyle::kGlassPadY};
}

QuoteTileLayout QuoteTile::tileLayout() const { return body_->layout(); }

QuotesButton* QuoteTile::quotesButton() const { return body_->button_; }

QScrollArea* QuoteTile::textScroll() const { return body_->scroll_; }

}  // namespace nolvex
