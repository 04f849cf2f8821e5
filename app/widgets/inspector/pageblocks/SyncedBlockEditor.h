#pragma once
// The editor of a synced block: a placeholder that shows another page block, wherever it lives,
// and edits it in place; until a source is chosen, or once it is gone, it offers to choose one.

#include <QPointer>
#include <optional>

#include "models/page/PageBlockHome.h"
#include "widgets/inspector/pageblocks/BlockEditor.h"
#include "widgets/inspector/pageblocks/SyncedPicker.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace nolvex {

class GhostButton;

class SyncedBlockEditor final : public BlockEditor {
  Q_OBJECT

 public:
  enum class Face { choose, missing, source };

  SyncedBlockEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  Face face() const { return face_; }
  GhostButton* chooseButton() const { return choose_; }
  GhostButton* chooseAnotherButton() const { return another_; }
  QLabel* missingText() const { return missing_; }
  // The header of the framed source: "Synced from " and where the source lives.
  const QString& fromText() const { return fromText_; }
  QPushButton* unsyncButton() const { return unsync_; }
  // The source's own editor, shown in the frame.
  QWidget* sourceView() const { return sourceView_; }
  // The picker while it is open.
  SyncedPicker* picker() const { return picker_; }

  // Opens the picker; a pick sets the block's source.
  void choose();
  // Reports a copy of the source under this block's id and hidden flag.
  void unsync();

 protected:
  void inputChanged() override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void showFace(Face face);
  void store(const PageBlock& source);
  void elideFrom();

  QVBoxLayout* column_;
  GhostButton* choose_;
  QLabel* missing_;
  GhostButton* another_;
  QWidget* frame_;
  QLabel* from_;
  QString fromText_;
  QPushButton* unsync_;
  QVBoxLayout* frameColumn_;
  QWidget* sourceView_ = nullptr;
  std::optional<PageBlockHome> home_;
  QPointer<SyncedPicker> picker_;
  Face face_ = Face::choose;
  bool toldGone_ = false;
};

}  // namespace nolvex
