/*
 * Edits the text of heading and subtitle blocks through block fields. Each editor builds its field
 * inputs from the current block, once in the constructor and again whenever the input changes.
 * Typed text goes back through the base class's report callbacks, so the editors keep no copy of
 * it themselves.
 */
#include "widgets/inspector/pageblocks/HeadingEditors.h"

#include <QVBoxLayout>

#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/TextBlockFields.h"
#include "widgets/inspector/pageblocks/TextBlockStyle.h"

namespace nolvex {

namespace TS = TextBlockStyle;

HeadingEditor::HeadingEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      title_(new BlockField(container, titleInput(), this)),
      body_(new BlockField(container, bodyInput(), this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(title_);
  column->addWidget(body_);
}

BlockFieldInput HeadingEditor::titleInput() {
  BlockFieldInput field = blockFieldInput(input(), input().block.title, QStringLiteral("Title"),
                                          /*targeted=*/false);
  field.style.size = TS::kTitleSize;
  field.style.weight = QFont::Bold;
  // Focus is asked for only while the block is empty, so a block with content does not claim it.
  field.autofocus = input().block.isEmpty();
  field.onChanged = reportsTitle();
  return field;
}

BlockFieldInput HeadingEditor::bodyInput() {
  BlockFieldInput field =
      blockFieldInput(input(), input().block.body,
                      QStringLiteral("What this section is about\u2026"), /*targeted=*/true);
  field.multiline = true;
  field.onChanged = reportsBody();
  return field;
}

void HeadingEditor::inputChanged() {
  title_->setInput(titleInput());
  body_->setInput(bodyInput());
}

SubtitleEditor::SubtitleEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      field_(new BlockField(container, fieldInput(), this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(field_);
}

BlockFieldInput SubtitleEditor::fieldInput() {
  // The subtitle's text lives in the block's title, which is why its changes are reported as a
  // title even though the field is multiline.
  BlockFieldInput field = blockFieldInput(
      input(), input().block.title, QStringLiteral("A line about it\u2026"), /*targeted=*/true);
  field.style.size = TS::kTitleSize;
  field.style.ink = BlockInk::secondary;
  field.style.lineHeight = TS::kSubtitleLineHeight;
  field.multiline = true;
  field.autofocus = input().block.isEmpty();
  field.onChanged = reportsTitle();
  return field;
}

void SubtitleEditor::inputChanged() {
  field_->setInput(fieldInput());
}

}  // namespace nolvex
