#pragma once
// The one dispatch from a block's kind to the view that edits it, used by the cards, the group
// editors and the synced block.

#include <QWidget>

#include "widgets/inspector/pageblocks/BlockEditor.h"

namespace nolvex {

// The editor of the block's kind; a page-part kind gets the host's part view (none without a
// part builder or when it draws nothing).
QWidget* editorForBlock(Container& container, const BlockEditorInput& input, QWidget* parent);

// Hands a kept view its block's new input: editors take it in place; a part view stays.
void refreshBlockView(QWidget* view, const BlockEditorInput& input);

}  // namespace nolvex
