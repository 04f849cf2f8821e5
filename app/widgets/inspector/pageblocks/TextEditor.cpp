/*
 * Edits a text block's body through one field whose texts come back to take. fieldInput builds the
 * field's whole setup from the current block, the theme and the companion settings, and
 * inputChanged hands a fresh one over when the block's input or those settings change. take
 * reports the edited block first and, if the text holds a finished slash command, then has the
 * surrounding PageContents insert a new block after it.
 */
#include "widgets/inspector/pageblocks/TextEditor.h"

#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "models/page/SlashCommand.h"
#include "state/companion/CompanionSettingsCells.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeColors.h"
#include "theme/WritingLook.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/PageContents.h"
#include "widgets/inspector/pageblocks/TextBlockFields.h"
#include "widgets/inspector/pageblocks/TextBlockStyle.h"

namespace nolvex {

TextEditor::TextEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      field_(new BlockField(container, fieldInput(), this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(field_);
  // The writing font and size follow the companion's settings.
  container.listen(companionSettingsProvider, this, [this](const auto&) { inputChanged(); });
}

BlockFieldInput TextEditor::fieldInput() {
  BlockFieldInput field = blockFieldInput(input(), input().block.body, kTextBlockHint,
                                          /*targeted=*/true);
  const MarkupLook look = writingLook(container().read(themeColorsProvider).state(),
                                      container().read(companionSettingsProvider));
  field.style.size = look.fontSize;
  // An empty family leaves the families that blockFieldInput set.
  if (!look.fontFamily.isEmpty()) field.style.families = {look.fontFamily};
  field.style.lineHeight = TextBlockStyle::kTextLineHeight;
  field.multiline = true;
  field.liveMarkup = true;
  field.autofocus = input().block.isEmpty();
  field.onChanged = [this](const QString& text) { take(text); };
  return field;
}

void TextEditor::take(const QString& text) {
  PageContents* contents = PageContents::hostOf(this);
  // With no PageContents around the editor, or one that offers no insertion, nothing is parsed and
  // the slash text stays in the body as typed.
  const std::optional<SlashCommand> command =
      contents && contents->offersInsertAfter() ? slashCommandIn(text) : std::nullopt;
  PageBlockChanges changes;
  changes.body = command ? command->body : text;
  const PageBlock block = input().block.copyWith(changes);
  report(block);
  if (!command) return;
  // The field shows the body it reported, even while it keeps the focus.
  field_->takeText(block.body);
  contents->insertAfter(block.id, slashInsertedBlock(command->kind));
}

void TextEditor::inputChanged() {
  field_->setInput(fieldInput());
}

}  // namespace nolvex
