/*
 * Builds the input of a caption field by taking the shared field input for the block's title and
 * setting a smaller size, muted ink and the caller's handler over it.
 */
#include "widgets/inspector/pageblocks/MediaCaption.h"

#include "widgets/inspector/pageblocks/MediaBlockStyle.h"
#include "widgets/inspector/pageblocks/TextBlockFields.h"

namespace nolvex {

BlockFieldInput mediaCaptionInput(const BlockEditorInput& editor,
                                  std::function<void(const QString& text)> onText) {
  BlockFieldInput field = blockFieldInput(editor, editor.block.title,
                                          QStringLiteral("Caption (optional)"), /*targeted=*/false);
  field.style.size = MediaBlockStyle::kCaptionSize;
  field.style.ink = BlockInk::muted;
  // Set last, so it replaces whatever handler the shared builder put there.
  field.onChanged = std::move(onText);
  return field;
}

}  // namespace nolvex
