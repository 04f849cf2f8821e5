/*
 * Shows a task's colour as a round swatch and writes a new one picked from a popover. showTask
 * rebuilds the button's options from the task it is given, and the tap handler it installs opens
 * ThemeColorPopover with that colour. A pick goes to the repository by task id, and then the
 * popover closes itself. The write does not touch the swatch from here: it changes at the next
 * showTask.
 */
#include "widgets/toolbar/ThemeButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/TaskQueries.h"
#include "data/tables/TaskBlocks.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/inspector/ColorPickerRow.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

ThemeColorPopover::ThemeColorPopover(Container& container, const QString& title,
                                     std::optional<QRgb> current, std::function<void(QRgb)> pick,
                                     QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ThemeColorPopover"));
  setFixedWidth(ToolbarStyle::kThemePopoverWidth);
  auto* column = new QVBoxLayout(this);
  const int pad = ToolbarStyle::kThemePopoverPad;
  column->setContentsMargins(pad, pad, pad, pad);
  auto* heading = new QLabel(title, this);
  heading->setObjectName(QStringLiteral("ThemeColorPopoverTitle"));
  heading->setTextFormat(Qt::PlainText);
  QFont headingFont = heading->font();
  headingFont.setBold(true);
  heading->setFont(headingFont);
  QPalette headingPalette = heading->palette();
  headingPalette.setColor(QPalette::WindowText,
                          QColor::fromRgba(container.read(themeColorsProvider).state().text));
  heading->setPalette(headingPalette);
  column->addWidget(heading);
  // A colour no swatch holds leaves every swatch unmarked.
  picker_ = new ColorPickerRow(
      container, current.value_or(0),
      [this, pick = std::move(pick)](QRgb colour) {
        // pick runs before close, so the callback has finished by the time the popover begins to
        // go away.
        if (pick) pick(colour);
        // The write is not awaited: content that closes itself closes its popover.
        close();
      },
      {}, this);
  column->addWidget(picker_);
  column->addStretch(1);
}

void openThemeColorPopover(Container& container, QWidget* control, const QString& title,
                           std::optional<QRgb> current, std::function<void(QRgb)> pick) {
  showAbovePopover(container, control,
                   new ThemeColorPopover(container, title, current, std::move(pick)),
                   ToolbarStyle::kThemePopoverHeight);
}

ThemeButton::ThemeButton(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), button_(new ToolIcon(container, {}, this)) {
  setObjectName(QStringLiteral("ThemeButton"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(button_);
  container_.listen(themeColorsProvider, this, [this](const auto&) {
    // Without a task the tint comes from the theme and has to follow it; a task's own colour does
    // not. An empty onTap is the sign that no task is shown.
    if (!button_->options().onTap) showTask(nullptr);
  });
  showTask(nullptr);
}

void ThemeButton::showTask(const TaskBlock* task) {
  // The swatch: a round glyph in the task's colour; without a task, faint.
  ToolIconOptions options{.icon = QStringLiteral("circle"), .tooltip = QStringLiteral("Theme")};
  if (!task) {
    options.tint = container_.read(themeColorsProvider).state().textMuted;
    button_->setOptions(std::move(options));
    return;
  }
  // Cast to the 32-bit QRgb, so a wider stored number keeps its low 32 bits.
  const QRgb colour = static_cast<QRgb>(task->colorValue);
  options.tint = colour;
  Container& c = container_;
  // The id and colour are copied because task is not kept past this call. The inner handler holds
  // the container and the id but not the button, so a pick can still be written once the button
  // has gone.
  options.onTap = [&c, self = this, id = task->id, colour] {
    openThemeColorPopover(c, self->button_, QStringLiteral("Theme"), colour, [&c, id](QRgb picked) {
      const auto written = c.read(taskRepositoryProvider)->fields().setColor(id, picked);
      if (!written) printDiagnostic(QStringLiteral("could not change the colour"), written.error());
    });
  };
  button_->setOptions(std::move(options));
}

}  // namespace nolvex
