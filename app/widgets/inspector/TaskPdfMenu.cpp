/*
 * Shows a PDF button that opens a popup with two export choices for the task last given to
 * showTask. The widget keeps its own copy of that task, and each choice passes a further copy to
 * the matching export function with this widget as the view for messages. showTask has to run
 * before a choice is made, or an empty TaskBlock is exported.
 */
#include "widgets/inspector/TaskPdfMenu.h"

#include <QHBoxLayout>
#include <QMenu>

#include "core/cells/Container.h"
#include "data/tables/TaskBlocks.h"
#include "theme/ThemeColors.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/toolbar/ToolbarMenuLook.h"
#include "widgets/inspector/InspectorHeader.h"
#include "widgets/inspector/TaskPdfExport.h"

namespace nolvex {

TaskPdfMenu::TaskPdfMenu(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      task_(std::make_unique<TaskBlock>()),
      button_(new HeaderGlyphButton(QStringLiteral("picture_as_pdf"), this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(button_);
  button_->setObjectName(QStringLiteral("InspectorPdfMenu"));
  button_->setToolTip(QStringLiteral("Export or send as PDF"));
  Tooltips::setWait(button_, kTooltipWaitMs);
  connect(button_, &QAbstractButton::clicked, this, [this] { open(); });
}

// Defaulted here because the header only forward-declares TaskBlock, and unique_ptr needs the
// complete type to delete it.
TaskPdfMenu::~TaskPdfMenu() = default;

void TaskPdfMenu::showTask(const TaskBlock& row) { *task_ = row; }

void TaskPdfMenu::setInk(QRgb ink) { button_->setInk(ink); }

void TaskPdfMenu::open() {
  menu_ = new QMenu(this);
  // Closing deletes the menu, so the next press builds one with the theme colours of that moment.
  menu_->setAttribute(Qt::WA_DeleteOnClose);
  applyToolbarMenuLook(menu_, container_.read(themeColorsProvider).state());
  const auto choose = [this](_PdfExportAction action) {
    // The header may be rebuilt while the dialog is open: the task goes by value.
    const TaskBlock task = *task_;
    if (action == _PdfExportAction::fillable) {
      _exportFillablePage(this, container_, task);
    } else {
      exportTaskAsPdf(this, container_, task);
    }
  };
  // The actions hold copies of choose, since popup returns at once and the local is gone before an
  // entry is picked.
  menu_->addAction(QStringLiteral("Export as PDF"), this,
                   [choose] { choose(_PdfExportAction::exportPdf); });
  menu_->addAction(QStringLiteral("Send as fillable form"), this,
                   [choose] { choose(_PdfExportAction::fillable); });
  connect(menu_, &QObject::destroyed, this, [this] { menu_ = nullptr; });
  menu_->popup(button_->mapToGlobal(QPoint(0, button_->height())));
}

}  // namespace nolvex
