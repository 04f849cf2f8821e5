#include "widgets/inspector/pageblocks/VoiceClipEditor.h"

#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "widgets/inspector/VoiceNoteSection.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/MediaBlockStyle.h"
#include "widgets/inspector/pageblocks/MediaCaption.h"

namespace nolvex {

namespace {

PageBlock withRecordingPath(const PageBlock& block, const std::optional<QString>& path) {
  PageBlockChanges changes;
  changes.links = path ? QStringList{*path} : QStringList{};
  return block.copyWith(changes);
}

}  // namespace

VoiceClipEditor::VoiceClipEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(MediaBlockStyle::kCaptionGap);
  // A recording may end after this editor has gone (the page closed while recording): the block
  // then goes to the store directly, so that the recording is never lost.
  std::shared_ptr<TaskRepository> repository = container.read(taskRepositoryProvider);
  auto lastBlock = std::make_shared<PageBlock>(this->input().block);
  voice_ = new VoiceNoteSection(
      container, this->input().block.id, _path(),
      [editor = this, shown = shown_, repository, lastBlock](const std::optional<QString>& path) {
        if (*shown) {
          editor->recordingChanged(path);
          return;
        }
        const Result<bool> written = repository->pages().updatePageBlockAnywhere(
            withRecordingPath(*lastBlock, path));
        if (!written) {
          printDiagnostic(QStringLiteral("could not store the recording"), written.error());
        } else if (!*written) {
          printDiagnostic(QStringLiteral("could not store the recording"),
                          QStringLiteral("the block is gone"));
        }
      },
      this);
  lastBlock_ = lastBlock;
  column->addWidget(voice_);
  caption_ = new BlockField(container, captionInput(), this);
  column->addWidget(caption_);
}

VoiceClipEditor::~VoiceClipEditor() {
  // From here on a recording's end goes to the store: the section stops a running recording as
  // it goes, and neither this editor nor its host may be reached any more.
  *shown_ = false;
  delete voice_;
}

std::optional<QString> VoiceClipEditor::_path() const {
  const QStringList& links = input().block.links;
  if (links.isEmpty()) return std::nullopt;
  return links.first();
}

BlockFieldInput VoiceClipEditor::captionInput() {
  return mediaCaptionInput(input(), [this](const QString& text) {
    PageBlockChanges changes;
    changes.title = text;
    report(input().block.copyWith(changes));
    *lastBlock_ = input().block;
  });
}

void VoiceClipEditor::recordingChanged(const std::optional<QString>& path) {
  report(withRecordingPath(input().block, path));
  *lastBlock_ = input().block;
  voice_->setNotePath(_path());
}

void VoiceClipEditor::inputChanged() {
  *lastBlock_ = input().block;
  voice_->setNotePath(_path());
  caption_->setInput(captionInput());
}

}  // namespace nolvex
