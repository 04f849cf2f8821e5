/*
 * Builds the labels, glyph buttons and header pieces that dialogs put together. The label builder
 * dialogText is the base of both the header title and the empty-list text, which adjust the label
 * it returns. Widgets belong to the parent passed in, while the header row comes back as a bare
 * layout for the caller to install. The close button knows no dialog; it looks for its layer when
 * clicked.
 */
#include "widgets/common/dialog/DialogParts.h"

#include <QHBoxLayout>
#include <QPainter>

#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/icons/ThemedIcon.h"

namespace nolvex {

// Alpha is kept and comes first: 0x80102030 becomes "#80102030", a form Qt style sheets read.
QString cssColor(QRgb color) {
  return QColor::fromRgba(color).name(QColor::HexArgb);
}

QLabel* dialogText(const QString& text, int px, QRgb color, QWidget* parent, QFont::Weight weight) {
  auto* label = new QLabel(text, parent);
  // The default format guesses whether a text is markup, so a user's text holding tags would
  // otherwise show formatted.
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(px);
  font.setWeight(weight);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cssColor(color)));
  return label;
}

GlyphButton::GlyphButton(const QString& glyph, int px, QRgb color, const QString& tooltip,
                         QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph), px_(px), color_(color) {
  setCursor(Qt::PointingHandCursor);
  // Focus comes by Tab and not by a click, so a mouse click does not leave the focus wash behind.
  setFocusPolicy(Qt::TabFocus);
  if (!tooltip.isEmpty()) setToolTip(tooltip);
  setAccessibleName(tooltip.isEmpty() ? glyph : tooltip);
}

QSize GlyphButton::sizeHint() const {
  // Leaves 4 px around the glyph on each side: an 18 px glyph asks for 26 × 26.
  return QSize(px_ + 8, px_ + 8);
}

void GlyphButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (underMouse() || hasFocus()) {
    QColor wash = QColor::fromRgba(color_);
    // Replaces the colour's own alpha, so the wash is equally faint for a translucent glyph
    // colour.
    wash.setAlphaF(0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
  ThemedIcon::paintGlyph(painter, QRectF(rect()), glyph_, px_, QColor::fromRgba(color_));
}

QHBoxLayout* dialogHeader(const QString& title, QRgb titleColor, QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  QLabel* label = dialogText(title, DialogMetrics::kTitlePx, titleColor, parent, QFont::Bold);
  label->setObjectName(QStringLiteral("DialogTitle"));
  row->addWidget(label);
  // The stretch takes the spare width, which pushes whatever the caller adds afterwards to the
  // right edge.
  row->addStretch(1);
  return row;
}

GlyphButton* closeButton(QRgb color, QWidget* parent) {
  auto* button = new GlyphButton(QStringLiteral("close"), DialogMetrics::kCloseIconPx, color,
                                 QString(), parent);
  button->setObjectName(QStringLiteral("DialogClose"));
  button->setAccessibleName(QStringLiteral("Close"));
  // The layer is looked up at the click, so the button can be built before its parent is placed in
  // a dialog. A click while the layer is closing finds none and does nothing. With parent as the
  // context, the connection ends when parent is destroyed.
  QObject::connect(button, &QAbstractButton::clicked, parent, [parent] {
    if (DialogLayer* layer = DialogLayer::of(parent)) layer->dismiss();
  });
  return button;
}

// The text is escaped before its newlines become breaks; the other way round the breaks would be
// escaped too and show as words. It is also filled in after the line height, so a "%1" within the
// text is not taken for a placeholder.
QLabel* emptyListText(const QString& text, QRgb color, int sideMargin, QWidget* parent) {
  QLabel* label = dialogText(QString(), DialogMetrics::kEmptyTextPx, color, parent);
  label->setObjectName(QStringLiteral("EmptyListText"));
  label->setTextFormat(Qt::RichText);
  // Rich text only to set the line height; the words are escaped, so nothing is read as markup.
  label->setText(QStringLiteral("<div style=\"line-height: %1%;\">%2</div>")
                     .arg(qRound(DialogMetrics::kEmptyLineHeight * 100))
                     .arg(text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setContentsMargins(sideMargin, 0, sideMargin, 0);
  return label;
}

}  // namespace nolvex
