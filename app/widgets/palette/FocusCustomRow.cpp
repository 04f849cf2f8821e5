/*
 * Lets the user put together a focus template from three steppers and start it. The steppers hold
 * the only copy of the values: shape() reads them afresh for the total line and for the start
 * signal, so the two agree. Each stepper change runs refresh, which rewrites the total.
 */
#include "widgets/palette/FocusCustomRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/palette/FocusPickerStyle.h"
#include "widgets/palette/FocusStepper.h"
#include "widgets/palette/FocusTemplateRow.h"
#include "widgets/palette/SheetTintedButton.h"

namespace nolvex {
namespace {

// Minutes from 1 to 180 in steps of 5. The clamp can leave the grid of fives: 5 minus one step
// gives 0, held at 1, and the next plus gives 6.
const FocusStepperRange kFocusWorkRange{QStringLiteral("work"), QStringLiteral("m"), 1, 180, 5};
// The minimum of 0 allows a session without breaks.
const FocusStepperRange kFocusBreakRange{QStringLiteral("break"), QStringLiteral("m"), 0, 60, 1};
const FocusStepperRange kFocusRoundsRange{QStringLiteral("rounds"), QString(), 1, 12, 1};
// These must lie within the ranges above, or the stepper clamps them.
constexpr int kFocusDefaultWork = 25;
constexpr int kFocusDefaultBreak = 5;
constexpr int kFocusDefaultRounds = 4;

}  // namespace

FocusCustomRow::FocusCustomRow(const TarpinColors& colors, QWidget* parent)
    : QWidget(parent),
      work_(new FocusStepper(kFocusWorkRange, kFocusDefaultWork, colors, this)),
      break_(new FocusStepper(kFocusBreakRange, kFocusDefaultBreak, colors, this)),
      rounds_(new FocusStepper(kFocusRoundsRange, kFocusDefaultRounds, colors, this)),
      total_(new QLabel(this)) {
  using namespace FocusPickerStyle;
  setObjectName(QStringLiteral("FocusCustomRow"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kRowPadX, kRowPadY, kRowPadX, kRowPadY);
  column->setSpacing(kCustomLineGap);

  auto* steppers = new QHBoxLayout;
  steppers->setSpacing(kStepperGap);
  for (FocusStepper* stepper : {work_, break_, rounds_}) {
    steppers->addWidget(stepper);
    // Connected before the refresh at the end of the constructor, which is still needed because a
    // stepper sends no signal for its first value.
    connect(stepper, &FocusStepper::changed, this, [this] { refresh(); });
  }
  steppers->addStretch(1);
  column->addLayout(steppers);

  auto* totalLine = new QHBoxLayout;
  total_->setObjectName(QStringLiteral("FocusCustomTotal"));
  total_->setTextFormat(Qt::PlainText);
  QFont small = total_->font();
  small.setPixelSize(kTotalTextPx);
  total_->setFont(small);
  total_->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                            .arg(QColor::fromRgba(colors.textMuted).name(QColor::HexArgb)));
  // The stretch gives the label the spare width and pushes Start to the right edge.
  totalLine->addWidget(total_, 1);
  auto* start = new SheetTintedButton(QStringLiteral("Start"), colors.accent, kStartTintAlpha,
                                      kStartBorderAlpha, this);
  start->setObjectName(QStringLiteral("FocusCustomStart"));
  start->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  start_ = start;
  totalLine->addWidget(start_);
  column->addLayout(totalLine);

  // The template is built at the click, so it carries the values shown at that moment.
  connect(start_, &QAbstractButton::clicked, this, [this] { emit startRequested(shape()); });
  refresh();
}

// The steppers hold plain ints; the first two are wrapped as minutes here, the rounds stay a
// count.
FocusTemplate FocusCustomRow::shape() const {
  return customFocusTemplate(FocusTemplate::Minutes(work_->value()),
                             FocusTemplate::Minutes(break_->value()), rounds_->value());
}

QString FocusCustomRow::totalLine() const {
  return total_->text();
}

void FocusCustomRow::refresh() {
  total_->setText(QStringLiteral("Total ") + focusTotalText(shape()));
}

}  // namespace nolvex
