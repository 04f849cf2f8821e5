#pragma once
// The caption field of the media block editors: one line, small and muted, "Caption (optional)".

#include <functional>

#include "widgets/inspector/pageblocks/BlockEditor.h"
#include "widgets/inspector/pageblocks/BlockField.h"

namespace nolvex {

// The block's title in a caption field that reports each new text to onText.
BlockFieldInput mediaCaptionInput(const BlockEditorInput& editor,
                                  std::function<void(const QString& text)> onText);

}  // namespace nolvex
