/*
 * Builds a field's input from its editor's input, leaving task, page and block id at their
 * defaults unless the field is targeted.
 */
#include "widgets/inspector/pageblocks/TextBlockFields.h"

namespace nolvex {

BlockFieldInput blockFieldInput(const BlockEditorInput& editor, const QString& text,
                                const QString& hint, bool targeted) {
  BlockFieldInput input;
  input.text = text;
  input.hint = hint;
  if (targeted) {
    input.taskId = editor.taskId;
    input.page = editor.page;
    input.pageBlockId = editor.block.id;
  }
  return input;
}

}  // namespace nolvex
