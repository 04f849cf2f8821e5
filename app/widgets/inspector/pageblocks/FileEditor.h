#pragma once
// The editor of a file block: a "Choose a file" button while none is attached, else an outlined
// card with the file's name (and a "Missing" line when it is gone) over a caption.

#include <QWidget>

#include "widgets/inspector/pageblocks/BlockEditor.h"

namespace nolvex {

class BlockField;
class BlockGlyphButton;
class GhostButton;
struct BlockFieldInput;

// The attached file's card: icon, name, missing line and a close control; a click reveals a
// present file and does nothing for a missing one.
class FileCard final : public QWidget {
  Q_OBJECT

 public:
  FileCard(Container& container, std::function<void()> onRemove, QWidget* parent = nullptr);

  // Looks the file up once (AttachmentStore::exists) and shows it.
  void setPath(const QString& path);

  const QString& path() const { return path_; }
  bool isPresent() const { return present_; }
  QString shownName() const;
  // The line under the name; empty while the file is there.
  QString missingText() const;
  BlockGlyphButton* removeButton() const { return remove_; }
  // What a click on the card does: reveals a present file; false when nothing was asked.
  bool tap();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Container& container_;
  QString path_;
  bool present_ = false;
  bool hovered_ = false;
  BlockGlyphButton* remove_;
};

class FileEditor final : public BlockEditor {
  Q_OBJECT

 public:
  FileEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  // The attached file's path: the first entry of links, empty when none.
  QString _path() const;
  // Asks for one file of any type and attaches its kept copy.
  void _pick();
  // Detaches the file (links empty); the file itself stays where it is.
  void _remove();

  GhostButton* chooseButton() const { return choose_; }
  FileCard* card() const { return card_; }
  BlockField* captionField() const { return caption_; }

 protected:
  void inputChanged() override;

 private:
  BlockFieldInput captionInput();
  void sync();

  GhostButton* choose_;
  QWidget* attached_;
  FileCard* card_;
  BlockField* caption_;
};

}  // namespace nolvex
