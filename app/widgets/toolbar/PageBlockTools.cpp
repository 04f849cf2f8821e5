/*
 * Lays out the toolbar row for one page block from a handle that carries values and actions. Every
 * new handle goes through build(), which retires the whole previous row and creates another, so no
 * control has to be updated in place. The optional tools come first, each followed by its own
 * divider, and then the move, group, visibility, copy, remove and "Done" actions. The kind label
 * at the front is painted by hand and measures itself with the same font it draws with.
 */
#include "widgets/toolbar/PageBlockTools.h"

#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/common/toolbar/ToolbarDivider.h"
#include "widgets/toolbar/ChartSource.h"
#include "widgets/toolbar/FrameArrangeTools.h"
#include "widgets/toolbar/ImageTools.h"
#include "widgets/toolbar/QuestionTypeChoice.h"
#include "widgets/toolbar/StepperTool.h"
#include "widgets/toolbar/TableSort.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

PageBlockTools::PageBlockTools(Container& container, PageBlockToolbarController handle,
                               QWidget* parent)
    : QWidget(parent), container_(container), handle_(std::move(handle)) {
  setObjectName(QStringLiteral("PageBlockTools"));
  line_ = new QHBoxLayout(this);
  line_->setContentsMargins(0, 0, 0, 0);
  line_->setSpacing(0);
  build();
}

// The handle is stored before build(), which reads handle_ and copies the actions into the new
// controls. Values shown in the row therefore change only through another call here.
void PageBlockTools::setHandle(PageBlockToolbarController handle) {
  handle_ = std::move(handle);
  build();
}

void PageBlockTools::build() {
  if (content_) {
    // The old controls may be running the tap that led here: they leave now and go afterwards.
    line_->removeWidget(content_);
    retireWidget(content_);
  }
  // All controls of one build live under this widget: adding them to its layout makes it their
  // parent. Retiring it later removes the complete row in one step.
  content_ = new QWidget(this);
  auto* line = new QHBoxLayout(content_);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(ToolbarStyle::kClusterGap);
  Container& c = container_;
  const PageBlockToolbarController& h = handle_;
  auto divide = [&] { line->addWidget(new ToolbarDivider(c)); };
  auto add = [&](ToolIconOptions options) { line->addWidget(new ToolIcon(c, std::move(options))); };
  // Turns a missing optional action into an empty function, so the icon keeps its place in the row
  // with nothing to call.
  auto optional = [](const auto& action) -> std::function<void()> {
    return action ? *action : std::function<void()>();
  };

  line->addWidget(new PageBlockKindLabel(c, h.kind));
  divide();
  // A tool needs both its value and its setter. The divider belongs to the same branch, so a
  // skipped tool doesn't leave two dividers side by side.
  if (h.frame && h.setFrame) {
    line->addWidget(new FrameArrangeTools(c, *h.frame, *h.setFrame));
    divide();
  }
  if (h.image && h.setImage) {
    line->addWidget(new ImageTools(c, *h.image, *h.setImage));
    divide();
  }
  if (h.totals && h.toggleTotals) {
    add({.icon = QStringLiteral("functions"),
         .tooltip =
             *h.totals ? QStringLiteral("Hide the totals row") : QStringLiteral("Add a totals row"),
         .onTap = *h.toggleTotals,
         .active = *h.totals});
    // Sorting is offered only inside the totals branch, and only when there is at least one column
    // to sort by.
    if (h.columns && !h.columns->isEmpty() && h.sortRows) {
      line->addWidget(new TableSortButton(c, *h.columns, *h.sortRows));
    }
    divide();
  }
  if (h.questionType && h.setQuestionType) {
    line->addWidget(new QuestionTypeButton(c, *h.questionType, *h.setQuestionType));
    divide();
  }
  // With an empty list of tables there is nothing to choose, so the button is left out. A block
  // without a source passes an empty id.
  if (h.tables && h.setSource && !h.tables->empty()) {
    line->addWidget(
        new ChartSourceButton(c, *h.tables, h.sourceId.value_or(QString()), *h.setSource));
    divide();
  }
  if (h.space && h.setSpace) {
    // The stepper works in whole numbers while the handle stores a double, so 12.6 is shown as 13
    // and a new value is converted back. The setter is captured by copy because handle_ may be
    // replaced while the stepper is calling it.
    line->addWidget(
        new StepperTool(c, static_cast<int>(std::lround(*h.space)),
                        {4, 300, 8, QStringLiteral("How much space"), QStringLiteral("Less space"),
                         QStringLiteral("More space")},
                        [set = *h.setSpace](int value) { set(static_cast<double>(value)); }));
    divide();
  }
  if (h.grow && h.toggleGrow) {
    add({.icon = QStringLiteral("open_in_full"),
         .tooltip = *h.grow
                        ? QString::fromUtf8("Fills the group — tap to hug its own content instead")
                        : QString::fromUtf8("Hugs its own content — tap to fill the group instead"),
         .onTap = *h.toggleGrow,
         .active = *h.grow});
    divide();
  }
  // When the block can't move this way the icon still appears, but with an empty action, so the
  // row keeps its layout from block to block.
  add({.icon = QStringLiteral("arrow_upward"),
       .tooltip = QStringLiteral("Move up"),
       .onTap = h.canMoveUp ? h.moveUp : std::function<void()>()});
  add({.icon = QStringLiteral("arrow_downward"),
       .tooltip = QStringLiteral("Move down"),
       .onTap = h.canMoveDown ? h.moveDown : std::function<void()>()});
  divide();
  add({.icon = QStringLiteral("subdirectory_arrow_right"),
       .tooltip = QStringLiteral("Move into the group above"),
       .onTap = optional(h.moveIntoGroupAbove)});
  add({.icon = QStringLiteral("crop_free"),
       .tooltip = QStringLiteral("Wrap this in a new group"),
       .onTap = h.wrapInGroup});
  divide();
  add({.icon = h.hidden ? QStringLiteral("visibility_off") : QStringLiteral("picture_as_pdf"),
       .tooltip = h.hidden ? QString::fromUtf8("Hidden from the PDF — show it again")
                           : QStringLiteral("Keep on the page, leave out of the PDF"),
       .onTap = h.toggleHidden,
       .active = h.hidden});
  add({.icon = QStringLiteral("content_copy"),
       .tooltip = QStringLiteral("Duplicate this block"),
       .onTap = h.duplicateBlock});
  add({.icon = QStringLiteral("delete_outline"),
       .tooltip = QStringLiteral("Remove this block"),
       .onTap = h.deleteBlock});
  divide();
  add({.icon = QStringLiteral("check"), .tooltip = QStringLiteral("Done"), .onTap = h.deselect});
  line_->addWidget(content_);
  // The tools differ between handles, so the row is resized to fit what was just built.
  adjustSize();
}

PageBlockKindLabel::PageBlockKindLabel(Container& container, PageBlockKind kind, QWidget* parent)
    : QWidget(parent),
      container_(container),
      icon_(PageBlockKindX::icon(kind)),
      text_(PageBlockKindX::label(kind)) {
  setObjectName(QStringLiteral("PageBlockKindLabel"));
  // The text is painted and not held in a child label, so assistive tools need it as the
  // accessible name.
  setAccessibleName(text_);
}

// Used by both sizeHint() and paintEvent(). If the two used different fonts, the measured width
// would no longer fit the drawn text.
QFont PageBlockKindLabel::labelFont() const {
  QFont f = font();
  setLiftedPixelSize(f, ToolbarStyle::kKindTextPx);
  f.setWeight(QFont::DemiBold);
  return f;
}

// Padding counts twice, for left and right, around the icon, the gap and the text. paintEvent()
// places things by the same constants, so a change to one needs the other.
QSize PageBlockKindLabel::sizeHint() const {
  const int text = QFontMetrics(labelFont()).horizontalAdvance(text_);
  return {2 * ToolbarStyle::kKindPadX + ToolbarStyle::kKindIconPx + ToolbarStyle::kKindGap + text,
          ToolbarStyle::kPillHeight};
}

void PageBlockKindLabel::paintEvent(QPaintEvent*) {
  // Colours are read on each paint, so a repaint is enough to pick up a changed theme.
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int iconPx = ToolbarStyle::kKindIconPx;
  // Dividing by 2.0 keeps the half pixel when the spare height is odd: 15 spare pixels put the
  // icon at 7.5.
  drawIconGlyph(painter, icon_, QPointF(ToolbarStyle::kKindPadX, (height() - iconPx) / 2.0), iconPx,
                QColor::fromRgba(colors.textSecondary));
  painter.setFont(labelFont());
  painter.setPen(QColor::fromRgba(colors.text));
  const int left = ToolbarStyle::kKindPadX + iconPx + ToolbarStyle::kKindGap;
  painter.drawText(QRect(left, 0, width() - left, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text_);
}

}  // namespace nolvex
