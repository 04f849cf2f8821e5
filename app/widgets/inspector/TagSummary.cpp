/*
 * Draws a task's tags as a pill and swaps it for a line edit while they are being edited.
 * showTags() brings the tags in, startEditing() turns them into comma-separated text, and commit()
 * parses that text and hands it to the callback. The editing_ flag decides which of the two faces
 * is sized and painted. The widget never adopts the edited tags itself; the pill shows them once
 * showTags() is called with them.
 */
#include "widgets/inspector/TagSummary.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <exception>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/task/TaskTag.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/IconGlyph.h"

namespace nolvex {

namespace {

constexpr int kTagPillHeight = 24;
constexpr int kTagPillPadding = 8;
constexpr int kTagIconSize = 14;
constexpr int kTagIconGap = 4;
constexpr double kTagTintAlpha = 0.14;

}  // namespace

TagSummary::TagSummary(Container& container, CommitTags commit, QWidget* parent)
    : QWidget(parent), container_(container), commit_(std::move(commit)),
      field_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("InspectorTagSummary"));
  setCursor(Qt::PointingHandCursor);
  field_->setPlaceholderText(QStringLiteral("tag, another"));
  field_->setMaximumWidth(kFieldMaxWidth);
  field_->hide();
  connect(field_, &QLineEdit::returnPressed, this, &TagSummary::commit);
  setFixedHeight(kTagPillHeight);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The filter sits on the whole application because a click outside this widget would otherwise
  // not be seen here. It must stay cheap, as it runs for the events of all the other widgets.
  qApp->installEventFilter(this);
}

TagSummary::~TagSummary() { qApp->removeEventFilter(this); }

// While the field is open the new tags are stored but the typed text is left alone; commit() later
// refreshes the pill from them.
void TagSummary::showTags(const QStringList& tags) {
  if (tags_ == tags) return;
  tags_ = tags;
  if (!editing_) {
    updateGeometry();
    update();
  }
}

QString TagSummary::pillText() const {
  return tags_.isEmpty() ? QStringLiteral("Tag") : tags_.join(QStringLiteral(" · "));
}

void TagSummary::startEditing() {
  field_->setText(tags_.join(QStringLiteral(", ")));
  // Set before updateGeometry(), because sizeHint() reads it to answer with the field's width.
  editing_ = true;
  field_->setGeometry(0, 0, kFieldMaxWidth, kTagPillHeight);
  field_->show();
  field_->setFocus();
  updateGeometry();
  update();
}

// editing_ drops first, so a second call, such as a click outside after Enter, returns at once and
// the callback runs once per edit. The hidden field still holds its text for the parser.
void TagSummary::commit() {
  if (!editing_) return;
  editing_ = false;
  field_->hide();
  updateGeometry();
  update();
  // This runs inside Qt event handling, which exceptions must not pass through, so a failed store
  // is caught and printed here.
  try {
    if (commit_) commit_(TaskTag::parseInput(field_->text()));
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not store the tags"), QString::fromUtf8(error.what()));
  }
}

QSize TagSummary::sizeHint() const {
  if (editing_) return {kFieldMaxWidth, kTagPillHeight};
  const int text = fontMetrics().horizontalAdvance(pillText());
  // One pixel each side spares the text from rounding into an ellipsis.
  const int wanted = kTagPillPadding * 2 + kTagIconSize + kTagIconGap + text + 2;
  return {std::min(wanted, kPillMaxWidth), kTagPillHeight};
}

void TagSummary::paintEvent(QPaintEvent*) {
  if (editing_) return;
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = pill.height() / 2;
  const bool tagged = !tags_.isEmpty();
  const QColor ink = QColor::fromRgba(tagged ? colors.accent : colors.textSecondary);
  if (tagged) {
    QColor tint = ink;
    tint.setAlphaF(kTagTintAlpha);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
  } else {
    painter.setPen(QColor::fromRgba(colors.border));
    painter.setBrush(Qt::NoBrush);
  }
  painter.drawRoundedRect(pill, radius, radius);
  const double iconTop = (height() - kTagIconSize) / 2.0;
  drawIconGlyph(painter, tagged ? QStringLiteral("sell") : QStringLiteral("add"),
                QPointF(kTagPillPadding, iconTop), kTagIconSize, ink);
  const int textLeft = kTagPillPadding + kTagIconSize + kTagIconGap;
  const QRect textRect(textLeft, 0, width() - textLeft - kTagPillPadding, height());
  painter.setPen(ink);
  painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(pillText(), Qt::ElideRight, textRect.width()));
}

void TagSummary::mousePressEvent(QMouseEvent* event) {
  if (!editing_ && event->button() == Qt::LeftButton) startEditing();
}

bool TagSummary::eventFilter(QObject* watched, QEvent* event) {
  if (editing_ && event->type() == QEvent::MouseButtonPress) {
    // Application filters also see objects that are not widgets, such as native windows; the cast
    // gives null for them and they are skipped. The press is not consumed, so it still reaches
    // what was clicked.
    auto* target = qobject_cast<QWidget*>(watched);
    if (target && target != this && !isAncestorOf(target)) commit();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace nolvex
