/*
 * Shows a number between two step buttons and reports the presses. A press works out the clamped
 * next value and hands it to the change callback, but leaves value_ as it is; the display moves
 * when setValue is called with the new value. refresh then rebuilds both buttons' options and
 * passes the number on to StepperNumber, which lays its figures out in equal cells. StepperNumber
 * also times a held left button and runs the long-press callback when the timer ends.
 */
#include "widgets/toolbar/StepperTool.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "theme/TooltipLook.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

StepperTool::StepperTool(Container& container, int value, StepperSettings settings,
                         std::function<void(int)> change, std::function<void()> longPress,
                         QWidget* parent)
    : QWidget(parent),
      settings_(std::move(settings)),
      change_(std::move(change)),
      value_(value),
      minus_(new ToolIcon(container, {}, this)),
      number_(new StepperNumber(container, std::move(longPress), this)),
      plus_(new ToolIcon(container, {}, this)) {
  setObjectName(QStringLiteral("StepperTool"));
  number_->setToolTip(settings_.label);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(minus_, 0, Qt::AlignVCenter);
  row->addWidget(number_, 0, Qt::AlignVCenter);
  row->addWidget(plus_, 0, Qt::AlignVCenter);
  refresh();
}

// The upper bound is raised to minimum when the range is inverted, because std::clamp is undefined
// with its bounds crossed. In a range of 1 to 10, 9 with a delta of 5 gives 10; with minimum 5 and
// maximum 3 the result is 5.
int StepperTool::stepped(int value, int delta, int minimum, int maximum) {
  return std::clamp(value + delta, minimum, std::max(minimum, maximum));
}

void StepperTool::setValue(int value) {
  if (value == value_) return;
  value_ = value;
  refresh();
}

void StepperTool::refresh() {
  const auto stepBy = [this](int delta) {
    // value_ is read when the button is pressed, not when the options are built.
    return [this, delta] {
      if (change_) {
        change_(stepped(value_, delta, settings_.minimum, settings_.maximum));
      }
    };
  };
  ToolIconOptions less{.icon = QStringLiteral("remove"), .tooltip = settings_.less};
  // Room for less than a full step is enough: at 7 with minimum 5 and step 5, a press gives 5, not
  // 2.
  if (settings_.minimum < value_) less.onTap = stepBy(-settings_.step);
  ToolIconOptions more{.icon = QStringLiteral("add"), .tooltip = settings_.more};
  if (value_ < settings_.maximum) more.onTap = stepBy(settings_.step);
  minus_->setOptions(std::move(less));
  plus_->setOptions(std::move(more));
  number_->setValue(value_);
}

StepperNumber::StepperNumber(Container& container, std::function<void()> longPress, QWidget* parent)
    : QWidget(parent),
      container_(container),
      longPress_(std::move(longPress)),
      hold_(new QTimer(this)) {
  setObjectName(QStringLiteral("StepperNumber"));
  Tooltips::setWait(this, TooltipLook::kQuickWaitMs);
  hold_->setSingleShot(true);
  hold_->setInterval(ToolbarStyle::kLongPressMs);
  connect(hold_, &QTimer::timeout, this, [this] {
    if (longPress_) longPress_();
  });
  container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
}

QFont StepperNumber::numberFont() const {
  QFont f = font();
  setLiftedPixelSize(f, ToolbarStyle::kStepperNumberPx);
  f.setWeight(QFont::DemiBold);
  return f;
}

int StepperNumber::digitWidth() const {
  const QFontMetrics metrics(numberFont());
  int widest = 0;
  for (QChar digit = u'0'; digit <= u'9'; digit = QChar(digit.unicode() + 1)) {
    widest = std::max(widest, metrics.horizontalAdvance(digit));
  }
  return widest;
}

void StepperNumber::setValue(int value) {
  const QString text = QString::number(value);
  if (text == text_) return;
  // True for any change of length, shorter as well as longer. sizeHint counts at least two
  // figures, so 9 to 10 keeps the width and 99 to 100 grows it.
  const bool wider = text.size() != text_.size();
  text_ = text;
  if (wider) updateGeometry();
  update();
}

QSize StepperNumber::sizeHint() const {
  const int digits = std::max<int>(text_.size(), 2);
  return {digits * digitWidth() + 2 * ToolbarStyle::kStepperNumberPad,
          QFontMetrics(numberFont()).height()};
}

void StepperNumber::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(numberFont());
  painter.setPen(QColor::fromRgba(container_.read(themeColorsProvider).state().text));
  // Each figure in a cell of the widest figure's width, so the number never shifts as it changes.
  const int cell = digitWidth();
  // The cells are centred as a group: with a width of 40 and cells of 10, the figures of 12 are
  // drawn at x 10 and 20.
  const int total = static_cast<int>(text_.size()) * cell;
  int x = (width() - total) / 2;
  for (const QChar ch : text_) {
    painter.drawText(QRect(x, 0, cell, height()), Qt::AlignCenter, QString(ch));
    x += cell;
  }
}

void StepperNumber::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && longPress_) hold_->start();
  QWidget::mousePressEvent(event);
}

void StepperNumber::mouseReleaseEvent(QMouseEvent* event) {
  // A release before the interval is over cancels the long press; once it has fired, stop does
  // nothing.
  hold_->stop();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace nolvex
