/*
 * Shows the routine a task belongs to as a rounded card with its name, a summary line and a button
 * to leave it. The constructor builds the parts hidden, then follows stackForBlockProvider for the
 * task; its values alone decide whether the card shows and what it says. Leaving goes through the
 * habit store, and the card reacts once the provider reports the change.
 */
#include "widgets/inspector/TaskStackRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "models/inspector/SeriesRows.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/dialog/DialogParts.h"

namespace nolvex {

namespace {

constexpr int kStackIconPx = 18;
constexpr int kStackNamePx = 13;
constexpr int kStackLinePx = 11;
constexpr int kStackLeavePx = 16;
constexpr int kStackPadding = 10;
constexpr double kStackRadius = 10;
constexpr int kStackTooltipWaitMs = 400;

}  // namespace

// The parameter is moved into taskId_, so the body has to use the member from here on.
TaskStackRow::TaskStackRow(Container& container, QString taskId, QWidget* parent)
    : QWidget(parent), container_(container), taskId_(std::move(taskId)) {
  setObjectName(QStringLiteral("TaskStackRow"));
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kStackPadding, kStackPadding, kStackPadding, kStackPadding);
  row->setSpacing(kStackPadding);
  row->addWidget(new GlyphButton(QStringLiteral("repeat"), kStackIconPx, colors.accent, QString(),
                                 this));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  name_ = new ElidedLabel(QString(), 1, this);
  name_->setObjectName(QStringLiteral("TaskStackName"));
  QFont nameFont = name_->font();
  nameFont.setPixelSize(kStackNamePx);
  nameFont.setWeight(QFont::DemiBold);
  name_->setFont(nameFont);
  name_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(colors.text)));
  // The name's own width is ignored in the layout, so a long name is shortened to the space
  // between the icons and does not widen the row.
  name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  line_ = dialogText(QString(), kStackLinePx, colors.textMuted, this);
  texts->addWidget(name_);
  texts->addWidget(line_);
  row->addLayout(texts, 1);
  leave_ = new GlyphButton(QStringLiteral("logout"), kStackLeavePx, colors.textSecondary,
                           QStringLiteral("Leave the routine — keeps the task"), this);
  Tooltips::setWait(leave_, kStackTooltipWaitMs);
  row->addWidget(leave_);
  // The click does not hide the card or touch its texts; that is left to the watcher below.
  connect(leave_, &QAbstractButton::clicked, this, [this] {
    container_.read(taskRepositoryProvider)->habits().removeFromStack(taskId_);
  });
  hide();
  const auto show = [this](const auto& stream) {
    // Two checks are needed: the stream may hold no value yet, and a value may itself be empty
    // when the task is in no routine. Either case hides the card and returns before the summary is
    // read.
    const bool member = stream.hasValue() && stream.value().has_value();
    setVisible(member);
    if (!member) return;
    const HabitStore::StackSummary& summary = *stream.value();
    name_->setFullText(summary.stack.name);
    line_->setText(routineLineFor(summary.members, summary.streak));
  };
  watch_ = container_.subscribe(stackForBlockProvider(taskId_), show);
  // Applies the current state straight away, so a value that is already there shows without
  // waiting for a change.
  show(container_.read(stackForBlockProvider(taskId_)));
}

void TaskStackRow::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor::fromRgba(colors.hairline), 1));
  painter.setBrush(QColor::fromRgba(colors.raised));
  // The pen is 1 wide and centred on the path, so the half-pixel inset keeps the outline inside
  // the widget: at a width of 200 the path runs from 0.5 to 199.5 and the line covers 0 to 200.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kStackRadius,
                          kStackRadius);
}

}  // namespace nolvex
