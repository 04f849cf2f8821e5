/*
 * Implements a small number control with a minus and a plus button around the value. A click goes
 * through step, which asks the range for the next value, stores it, redraws and then emits
 * changed. The value stays within the range from construction on, and refresh enables a button
 * only while its direction has room.
 */
#include "widgets/palette/FocusStepper.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "theme/ColorMath.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/palette/FocusPickerStyle.h"

namespace nolvex {
namespace {

// A minus or plus glyph: the secondary text colour while it acts, the faint colour at 35 %
// while it cannot.
class FocusStepTap final : public QAbstractButton {
 public:
  // Keeps its own copy of the colours, as painting happens long after the constructor's reference
  // may be gone.
  FocusStepTap(QString glyph, const TarpinColors& colors, QWidget* parent)
      : QAbstractButton(parent), glyph_(std::move(glyph)), colors_(colors) {
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(FocusPickerStyle::kStepTapSide, FocusPickerStyle::kStepTapSide);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    using namespace FocusPickerStyle;
    QPainter painter(this);
    // The inactive opacity multiplies the colour's own alpha: an opaque colour ends at 0.35, one
    // at 0.5 ends at 0.175.
    const QColor ink =
        isEnabled() ? QColor::fromRgba(colors_.textSecondary)
                    : withAlphaF(colors_.textMuted,
                                 kInactiveTapAlpha * QColor::fromRgba(colors_.textMuted).alphaF());
    // The disc behind the glyph appears only on an enabled button, so a control at its limit does
    // not react to the pointer.
    if (isEnabled() && (underMouse() || isDown())) {
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.setPen(Qt::NoPen);
      // Pressed is stronger than hovered and wins when both hold.
      painter.setBrush(withAlphaF(colors_.textSecondary, isDown() ? 0.18 : 0.10));
      // One pixel in on each side keeps the smooth edge inside the widget: a side of 22 gives a
      // disc of 20.
      painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    ThemedIcon::paintGlyph(painter, rect(), glyph_, kStepGlyphPx, ink);
  }

 private:
  QString glyph_;
  TarpinColors colors_;
};

}  // namespace

int FocusStepperRange::stepped(int value, int direction) const {
  // With a range of 1 to 180 and a step of 5, 178 up gives 183, held at 180, and 3 down gives -2,
  // held at 1. std::clamp requires minimum <= maximum.
  return std::clamp(value + direction * step, minimum, maximum);
}

// The first value is clamped against range_, not the moved-from parameter, so range_ must stay
// declared before value_.
FocusStepper::FocusStepper(FocusStepperRange range, int value, const TarpinColors& colors,
                           QWidget* parent)
    : QWidget(parent),
      range_(std::move(range)),
      value_(std::clamp(value, range_.minimum, range_.maximum)) {
  using namespace FocusPickerStyle;
  setObjectName(QStringLiteral("FocusStepper"));
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(kStepperSpacing);
  auto* label = new QLabel(range_.label, this);
  label->setTextFormat(Qt::PlainText);
  QFont small = label->font();
  small.setPixelSize(kStepperLabelPx);
  label->setFont(small);
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                           .arg(QColor::fromRgba(colors.textMuted).name(QColor::HexArgb)));
  line->addWidget(label);
  minus_ = new FocusStepTap(QStringLiteral("remove"), colors, this);
  line->addWidget(minus_);
  shown_ = new QLabel(this);
  shown_->setTextFormat(Qt::PlainText);
  shown_->setAlignment(Qt::AlignCenter);
  // A fixed width keeps the plus button in place when the number of digits changes.
  shown_->setFixedWidth(kStepperValueWidth);
  QFont bold = shown_->font();
  bold.setPixelSize(kStepperValuePx);
  bold.setWeight(QFont::Bold);
  shown_->setFont(bold);
  shown_->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                            .arg(QColor::fromRgba(colors.text).name(QColor::HexArgb)));
  line->addWidget(shown_);
  plus_ = new FocusStepTap(QStringLiteral("add"), colors, this);
  line->addWidget(plus_);
  connect(minus_, &QAbstractButton::clicked, this, [this] { step(-1); });
  connect(plus_, &QAbstractButton::clicked, this, [this] { step(+1); });
  // Sets the first text and button states without emitting changed.
  refresh();
}

QString FocusStepper::shownValue() const {
  return QString::number(value_) + range_.unit;
}

void FocusStepper::step(int direction) {
  const int next = range_.stepped(value_, direction);
  // At a limit the clamp returns the same value; nothing is redrawn or announced.
  if (next == value_) return;
  value_ = next;
  // Runs before the signal, so a listener finds the text and buttons already up to date.
  refresh();
  emit changed(value_);
}

void FocusStepper::refresh() {
  shown_->setText(shownValue());
  // At the minimum minus is off, at the maximum plus is off; with minimum equal to maximum both
  // are.
  minus_->setEnabled(value_ > range_.minimum);
  plus_->setEnabled(value_ < range_.maximum);
  minus_->update();
  plus_->update();
}

}  // namespace nolvex
