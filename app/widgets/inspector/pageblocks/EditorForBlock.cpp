/*
 * Chooses and creates the view for a block from its kind, and later passes new input to that view.
 * The choice is split in two: a switch returns a maker function or null, and editorForBlock either
 * calls the maker or turns to the host's part builder. The outcome can be null, so callers must be
 * ready for a block without a view. Refreshing works on the finished view alone and does not go
 * through the switch again.
 */
#include "widgets/inspector/pageblocks/EditorForBlock.h"

#include "widgets/inspector/pageblocks/BoxedTextEditors.h"
#include "widgets/inspector/pageblocks/ButtonEditor.h"
#include "widgets/inspector/pageblocks/ChartEditor.h"
#include "widgets/inspector/pageblocks/CodeEditor.h"
#include "widgets/inspector/pageblocks/CountdownEditor.h"
#include "widgets/inspector/pageblocks/EmbedEditor.h"
#include "widgets/inspector/pageblocks/EquationEditor.h"
#include "widgets/inspector/pageblocks/FileEditor.h"
#include "widgets/inspector/pageblocks/FrameEditor.h"
#include "widgets/inspector/pageblocks/GalleryEditor.h"
#include "widgets/inspector/pageblocks/HeadingEditors.h"
#include "widgets/inspector/pageblocks/ImageBlockEditor.h"
#include "widgets/inspector/pageblocks/LayoutBlocks.h"
#include "widgets/inspector/pageblocks/ListBlockEditors.h"
#include "widgets/inspector/pageblocks/ProfileEditor.h"
#include "widgets/inspector/pageblocks/QuestionEditor.h"
#include "widgets/inspector/pageblocks/SignatureEditors.h"
#include "widgets/inspector/pageblocks/SyncedBlockEditor.h"
#include "widgets/inspector/pageblocks/TableEditor.h"
#include "widgets/inspector/pageblocks/TableOfContentsEditor.h"
#include "widgets/inspector/pageblocks/TextEditor.h"
#include "widgets/inspector/pageblocks/ToggleEditor.h"
#include "widgets/inspector/pageblocks/VoiceClipEditor.h"

namespace nolvex {
namespace {

using EditorMaker = BlockEditor* (*)(Container& container, const BlockEditorInput& input,
                                     QWidget* parent);

// Gives each editor class a plain function of one shared signature, so the switch can return a
// pointer to it without creating anything. A class used here must derive from BlockEditor and be
// constructible from the container, the input and the parent. The new editor belongs to the
// parent; with a null parent the caller owns it.
template <class Editor>
BlockEditor* makeBlockEditor(Container& container, const BlockEditorInput& input, QWidget* parent) {
  return new Editor(container, input, parent);
}

// The editor of every kind, a switch with no default so that a kind without an editor does not
// build. A placement kind has none of its own: the host's part view stands in its place.
EditorMaker editorMakerFor(PageBlockKind kind) {
  // Several kinds may share one class. The kind is not passed separately, but the editor can still
  // read it from the block in its input.
  switch (kind) {
    case PageBlockKind::heading:
      return &makeBlockEditor<HeadingEditor>;
    case PageBlockKind::subtitle:
      return &makeBlockEditor<SubtitleEditor>;
    case PageBlockKind::text:
      return &makeBlockEditor<TextEditor>;
    case PageBlockKind::checklist:
      return &makeBlockEditor<ChecklistBlockEditor>;
    // These three kinds differ in the block's kind alone as far as this choice goes; one class
    // edits them all.
    case PageBlockKind::links:
    case PageBlockKind::bullets:
    case PageBlockKind::numbered:
      return &makeBlockEditor<LinesEditor>;
    case PageBlockKind::code:
      return &makeBlockEditor<CodeEditor>;
    case PageBlockKind::callout:
      return &makeBlockEditor<CalloutEditor>;
    case PageBlockKind::quote:
      return &makeBlockEditor<QuoteEditor>;
    case PageBlockKind::divider:
      return &makeBlockEditor<DividerBlock>;
    case PageBlockKind::spacer:
      return &makeBlockEditor<SpacerBlock>;
    case PageBlockKind::tableOfContents:
      return &makeBlockEditor<TableOfContentsEditor>;
    case PageBlockKind::frame:
      return &makeBlockEditor<FrameEditor>;
    case PageBlockKind::image:
      return &makeBlockEditor<ImageBlockEditor>;
    case PageBlockKind::gallery:
      return &makeBlockEditor<GalleryEditor>;
    case PageBlockKind::file:
      return &makeBlockEditor<FileEditor>;
    case PageBlockKind::voiceClip:
      return &makeBlockEditor<VoiceClipEditor>;
    case PageBlockKind::embed:
      return &makeBlockEditor<EmbedEditor>;
    case PageBlockKind::profile:
      return &makeBlockEditor<ProfileEditor>;
    case PageBlockKind::equation:
      return &makeBlockEditor<EquationEditor>;
    case PageBlockKind::button:
      return &makeBlockEditor<ButtonEditor>;
    case PageBlockKind::signature:
      return &makeBlockEditor<SignatureLine>;
    case PageBlockKind::signatureDrawn:
      return &makeBlockEditor<SignaturePad>;
    case PageBlockKind::countdown:
      return &makeBlockEditor<CountdownEditor>;
    case PageBlockKind::synced:
      return &makeBlockEditor<SyncedBlockEditor>;
    // All five kinds get the same class, so a change to ChartEditor affects progress and stats
    // blocks as well as the charts.
    case PageBlockKind::chart:
    case PageBlockKind::chartLine:
    case PageBlockKind::chartPie:
    case PageBlockKind::progress:
    case PageBlockKind::stats:
      return &makeBlockEditor<ChartEditor>;
    case PageBlockKind::table:
      return &makeBlockEditor<TableEditor>;
    case PageBlockKind::question:
      return &makeBlockEditor<QuestionEditor>;
    case PageBlockKind::toggle:
      return &makeBlockEditor<ToggleEditor>;
    // Null here is a normal answer and not a failure: it sends editorForBlock to the part builder.
    case PageBlockKind::pageTitle:
    case PageBlockKind::pageNotes:
    case PageBlockKind::pageChecklist:
    case PageBlockKind::pageCanvas:
    case PageBlockKind::pageBoard:
    case PageBlockKind::pageVoice:
    case PageBlockKind::pageAttachments:
      return nullptr;
  }
  // Reached only by a value that matches no enumerator, such as one cast from a number. It is then
  // handled like a placement kind.
  return nullptr;
}

}  // namespace

QWidget* editorForBlock(Container& container, const BlockEditorInput& input, QWidget* parent) {
  const PageBlockKind kind = input.block.kind;
  // A heading block gets a maker and returns here, and the part builder is not consulted. A
  // pageTitle block gets null and falls through to the next line.
  if (const EditorMaker make = editorMakerFor(kind)) return make(container, input, parent);
  // The builder is optional, and calling an empty std::function would throw, so it is tested
  // first.
  return input.partBuilder ? input.partBuilder(kind, parent) : nullptr;
}

void refreshBlockView(QWidget* view, const BlockEditorInput& input) {
  // The cast gives null for a null view and for a part view, and both are then left alone. The
  // kind is not compared: a text editor handed a quote block stays a text editor, so a changed
  // kind needs a new view from editorForBlock.
  if (auto* editor = qobject_cast<BlockEditor*>(view)) editor->setInput(input);
}

}  // namespace nolvex
