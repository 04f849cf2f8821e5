/*
 * Builds a section view around a title field and connects it to the task repository, the theme and
 * the text scale. make creates and styles the field once, and refresh passes later contexts to the
 * same widget. Both fill it through showPlacedTitle().
 */
#include "widgets/inspector/TitleSection.h"

#include "core/cells/Container.h"
#include "data/TaskQueries.h"
#include "data/tables/TaskBlocks.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/WorkspaceCells.h"
#include "theme/ThemeColors.h"
#include "widgets/inspector/ContentScale.h"
#include "widgets/inspector/HeaderStyle.h"
#include "widgets/inspector/TitleField.h"

namespace nolvex {

namespace {

void showPlacedTitle(TitleField* field, const SectionViewContext& context) {
  const TaskBlock& row = context.row;
  // An icon that is set but empty counts as no icon, and a section that is not editable locks the
  // field.
  field->showTask(row.id, row.title, row.icon.has_value() && !row.icon->isEmpty(),
                  !context.planned.editable);
}

}  // namespace

SectionView titleFieldSectionView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    Container& container = context.container;
    auto* field = new TitleField(
        [&container](const QString& taskId, const QString& title) {
          container.read(taskRepositoryProvider)->fields().setTitle(taskId, title);
        },
        parent);
    const auto applyLook = [field, &container] {
      QFont base = field->font();
      // Reset to the base size before scaling, because the field's font already carries the last
      // scale: 1.5 applied twice would give 2.25. Family and weight stay as the field set them.
      base.setPixelSize(HeaderStyle::kTitlePx);
      field->setFont(scaledContentFont(base, container.read(contentScaleProvider)));
      const TarpinColors& colors = container.read(themeColorsProvider).state();
      QPalette palette = field->palette();
      palette.setColor(QPalette::Text, QColor::fromRgba(colors.text));
      palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(colors.textMuted));
      field->setPalette(palette);
    };
    container.listen(contentScaleProvider, field, [applyLook](const auto&) { applyLook(); });
    container.listen(themeColorsProvider, field, [applyLook](const auto&) { applyLook(); });
    applyLook();
    showPlacedTitle(field, context);
    return field;
  };
  view.refresh = [](QWidget* shown, const SectionViewContext& context) {
    // The cast relies on shown being the widget that make returned.
    showPlacedTitle(static_cast<TitleField*>(shown), context);
  };
  return view;
}

}  // namespace nolvex
