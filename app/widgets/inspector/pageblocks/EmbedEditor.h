#pragma once
// The editor of an embed block: the link's preview card when the link can be opened, then the
// link field.

#include "widgets/inspector/pageblocks/BlockEditor.h"

namespace nolvex {

class BlockField;
class LinkPreviewCard;
struct BlockFieldInput;

class EmbedEditor final : public BlockEditor {
  Q_OBJECT

 public:
  EmbedEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  // The trimmed first entry of links; empty when none.
  QString _url() const;

  // The card of the shown link; null while the link cannot be opened.
  LinkPreviewCard* card() const { return card_; }
  BlockField* linkField() const { return field_; }

 protected:
  void inputChanged() override;

 private:
  BlockFieldInput fieldInput();
  void syncCard();

  LinkPreviewCard* card_ = nullptr;
  BlockField* field_;
};

}  // namespace nolvex
