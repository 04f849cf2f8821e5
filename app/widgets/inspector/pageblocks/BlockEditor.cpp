/*
 * Deletes the nested fields while input_ still exists; QWidget would delete them only after it.
 */
#include "widgets/inspector/pageblocks/BlockEditor.h"

#include "widgets/inspector/pageblocks/BlockField.h"

namespace nolvex {

BlockEditor::~BlockEditor() {
  qDeleteAll(findChildren<BlockField*>());
}

}  // namespace nolvex
