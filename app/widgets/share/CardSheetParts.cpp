/*
 * Builds the widgets card sheets are assembled from. The free functions return a widget made under
 * the given parent and leave its placing to the caller; callbacks are moved into the connections
 * and may be empty. The switch keeps its state in the button's checked flag, and the preview keeps
 * only whether the background is transparent, leaving the card itself to its paint function.
 */
#include "widgets/share/CardSheetParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ThemedScrollBars.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/share/CardBackdrop.h"
#include "widgets/share/CardExport.h"
#include "widgets/share/ShareCardStyle.h"

namespace nolvex {

QScrollArea* cardSheetScroll(Container& container, QWidget* content, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // setWidget turns on the content's background filling, so the second selector, which reaches the
  // content through the viewport, is needed to keep it see-through.
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                       "{ background: transparent; }"));
  themeScrollBars(container, *scroll);
  // From here the scroll area owns the content and deletes it along with itself.
  scroll->setWidget(content);
  return scroll;
}

QWidget* cardSheetTitleRow(Container& container, const QString& title,
                           std::function<void()> onClose, QWidget* parent) {
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dialogText(title, ShareCardStyle::kSheetTitlePx, colors.text, row, QFont::Bold));
  layout->addStretch(1);
  auto* close = new QPushButton(QStringLiteral("✕"), row);
  close->setObjectName(QStringLiteral("CardSheetClose"));
  close->setAccessibleName(QStringLiteral("Close"));
  close->setCursor(Qt::PointingHandCursor);
  close->setFlat(true);
  close->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: %2px; border: none; "
                                      "background: transparent; padding: 2px 4px; }")
                           .arg(cssColor(colors.textMuted))
                           .arg(ShareCardStyle::kSheetClosePx));
  // With the row as context, the connection ends when the row is destroyed.
  QObject::connect(close, &QPushButton::clicked, row, [onClose = std::move(onClose)] {
    if (onClose) onClose();
  });
  layout->addWidget(close);
  return row;
}

CardSheetSwitch::CardSheetSwitch(Container& container, QWidget* parent)
    : QAbstractButton(parent) {
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  // The two colours are copied here, so painting needs no access to the container.
  on_ = colors.accent;
  off_ = colors.border;
  setCheckable(true);
  // The switch is turned on before anyone can connect to it, so the starting state reaches no
  // toggled handler; callers must assume it is on.
  setChecked(true);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(QSize(ShareCardStyle::kSheetSwitchWidth, ShareCardStyle::kSheetSwitchHeight));
}

QSize CardSheetSwitch::sizeHint() const { return QSize(ShareCardStyle::kSheetSwitchWidth, ShareCardStyle::kSheetSwitchHeight); }

void CardSheetSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(isChecked() ? on_ : off_));
  painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
  // The knob leaves 2 px free around it inside the track: a 20 px high widget has an 18 px track
  // and a 14 px knob, drawn against the right end when on and the left end when off.
  const double knob = track.height() - 4;
  const double x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

QWidget* cardMarkSwitchRow(Container& container, std::function<void(bool)> onToggle,
                           CardSheetSwitch** switchOut, QWidget* parent) {
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(
      dialogText(QStringLiteral("Nolvex mark"), ShareCardStyle::kSheetMarkLabelPx, colors.textSecondary, row));
  layout->addStretch(1);
  auto* toggle = new CardSheetSwitch(container, row);
  toggle->setAccessibleName(QStringLiteral("Nolvex mark"));
  // toggled also fires when code changes the state through setChecked, so onToggle is not limited
  // to clicks.
  QObject::connect(toggle, &QAbstractButton::toggled, row,
                   [onToggle = std::move(onToggle)](bool on) {
                     if (onToggle) onToggle(on);
                   });
  layout->addWidget(toggle);
  // The pointer handed out is owned by the row and must not be used after the row is gone; callers
  // with no need of it pass null.
  if (switchOut) *switchOut = toggle;
  return row;
}

CardPreview::CardPreview(Paint paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {
  // The widget has exactly the card's size, so the paint function can draw in card units without
  // scaling.
  setFixedSize(kCardSize.toSize());
}

void CardPreview::setBackground(const CardBackground& background) {
  // Other details of the background are not stored, so the paint function has to know them by
  // itself. The repaint is unconditional because a change between two opaque backgrounds must show
  // too.
  transparent_ = std::holds_alternative<CardTransparentBackground>(background);
  update();
}

void CardPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Painted first, so that it lies under the card.
  if (transparent_) paintTransparencyCheckerboard(painter, kCardSize);
  if (paint_) paint_(painter);
}

}  // namespace nolvex
