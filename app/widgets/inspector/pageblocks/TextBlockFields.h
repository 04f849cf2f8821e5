#pragma once
// The input of a text block editor's field, with or without the block's writing target.

#include "widgets/inspector/pageblocks/BlockEditor.h"
#include "widgets/inspector/pageblocks/BlockField.h"

namespace nolvex {

// A field input showing text; with a writing target when targeted, naming the editor's task,
// page and block.
BlockFieldInput blockFieldInput(const BlockEditorInput& editor, const QString& text,
                                const QString& hint, bool targeted);

}  // namespace nolvex
