#pragma once
// The editor of a recording block: the voice-note view, owned by the block, over a caption.

#include <memory>

#include "widgets/inspector/pageblocks/BlockEditor.h"

namespace nolvex {

class BlockField;
class VoiceNoteSection;
struct BlockFieldInput;

class VoiceClipEditor final : public BlockEditor {
  Q_OBJECT

 public:
  VoiceClipEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);
  ~VoiceClipEditor() override;

  // The recording's path: the first entry of links, none when links is empty.
  std::optional<QString> _path() const;

  VoiceNoteSection* voiceNote() const { return voice_; }
  BlockField* captionField() const { return caption_; }

 protected:
  void inputChanged() override;

 private:
  BlockFieldInput captionInput();
  // The block with links set to the recording, or emptied when it was deleted.
  void recordingChanged(const std::optional<QString>& path);

  VoiceNoteSection* voice_;
  BlockField* caption_;
  // The latest block, shared with the recording's callback, which may outlive this editor.
  std::shared_ptr<PageBlock> lastBlock_;
  // False once this editor is going away.
  std::shared_ptr<bool> shown_ = std::make_shared<bool>(true);
};

}  // namespace nolvex
