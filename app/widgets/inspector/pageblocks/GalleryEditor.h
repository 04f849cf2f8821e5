#pragma once
// The editor of a gallery block: a "Choose pictures" button while empty, else square thumbs in a
// wrapping row, each with a remove control, and an "Add more" button.

#include <QAbstractButton>
#include <QList>

#include "widgets/inspector/pageblocks/BlockEditor.h"

namespace nolvex {

class BlockPictureView;
class GhostButton;
class FlowLayout;

// The small close control over a thumb's corner: a close icon on a half-transparent black circle.
class ThumbRemoveButton final : public QAbstractButton {
  Q_OBJECT

 public:
  ThumbRemoveButton(Container& container, std::function<void()> onTap, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
};

// One picture of a gallery: filled and cropped into a rounded square.
class GalleryThumb final : public QWidget {
  Q_OBJECT

 public:
  GalleryThumb(Container& container, int size, std::function<void()> onRemove,
               QWidget* parent = nullptr);

  // Looks the file up again and shows its picture, decoded at twice the thumb's size.
  void setPath(const QString& path);
  BlockPictureView* picture() const { return picture_; }
  ThumbRemoveButton* removeButton() const { return remove_; }

 private:
  int size_;
  BlockPictureView* picture_;
  ThumbRemoveButton* remove_;
};

class GalleryEditor final : public BlockEditor {
  Q_OBJECT

 public:
  GalleryEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  // The block's image height (220 when automatic) kept to 80 … 160; a gallery stores no image
  // settings, so 160.
  static int thumbSizeOf(const PageBlock& block);

  // Asks for any number of pictures; the kept copies go to the end, in the picker's order.
  void _addPictures();
  // Removes the picture at that position.
  void _remove(int index);

  GhostButton* chooseButton() const { return choose_; }
  GhostButton* addMoreButton() const { return addMore_; }
  const QList<GalleryThumb*>& thumbs() const { return thumbs_; }

 protected:
  void inputChanged() override;

 private:
  void sync();

  GhostButton* choose_;
  QWidget* filled_;
  FlowLayout* flow_;
  GhostButton* addMore_;
  QList<GalleryThumb*> thumbs_;
  QStringList shownPaths_;
  int shownSize_ = 0;
};

}  // namespace nolvex
