#include "widgets/inspector/DescriptionSection.h"

#include <QPlainTextEdit>
#include <QString>

#include "core/cells/Container.h"
#include "models/companion/CompanionSettings.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/inspector/InspectorPageWrites.h"
#include "theme/ThemeColors.h"
#include "theme/WritingLook.h"
#include "widgets/inspector/DescriptionEditor.h"
#include "widgets/inspector/SaveTimer.h"

namespace nolvex {

DescriptionEditor* makeDescriptionSection(Container& container, const QString& taskId, int page,
                                          const QString& description, bool editable,
                                          QWidget* parent) {
  auto* editor = new DescriptionEditor(
      container, description,
      [&container, taskId, page](const QString& text) {
        storePageDescription(container, taskId, page, text);
      },
      taskId, page, makeQtSaveTimer(), parent);
  editor->field()->setReadOnly(!editable);
  auto restyle = [&container, editor] {
    editor->setLook(writingLook(container.read(themeColorsProvider).state(),
                                container.read(companionSettingsProvider)));
  };
  restyle();
  container.listen(themeColorsProvider, editor, [restyle](const auto&) { restyle(); });
  container.listen(companionSettingsProvider, editor, [restyle](const auto&) { restyle(); });
  return editor;
}

}  // namespace nolvex
