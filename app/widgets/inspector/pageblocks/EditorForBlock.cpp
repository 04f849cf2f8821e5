#include "widgets/inspector/pageblocks/EditorForBlock.h"

#include "widgets/inspector/pageblocks/FrameEditor.h"

namespace nolvex {
namespace {

using EditorMaker = BlockEditor* (*)(Container& container, const BlockEditorInput& input,
                                     QWidget* parent);

// One entry per kind that has an editor in this build; the kind table's editors are added here
// as they land. A kind with none draws nothing under its card's header.
BlockEditor* makeFrameEditor(Container& container, const BlockEditorInput& input,
                             QWidget* parent) {
  return new FrameEditor(container, input, parent);
}

EditorMaker editorMakerFor(PageBlockKind kind) {
  switch (kind) {
    case PageBlockKind::frame:
      return makeFrameEditor;
    default:
      return nullptr;
  }
}

}  // namespace

QWidget* editorForBlock(Container& container, const BlockEditorInput& input, QWidget* parent) {
  const PageBlockKind kind = input.block.kind;
  if (PageBlockKindX::isPlacement(kind)) {
    return input.partBuilder ? input.partBuilder(kind, parent) : nullptr;
  }
  const EditorMaker make = editorMakerFor(kind);
  return make ? make(container, input, parent) : nullptr;
}

void refreshBlockView(QWidget* view, const BlockEditorInput& input) {
  if (auto* editor = qobject_cast<BlockEditor*>(view)) editor->setInput(input);
}

}  // namespace nolvex
