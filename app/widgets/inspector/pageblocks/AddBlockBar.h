#pragma once
// How new blocks get onto a page or into a group: a ghost button that opens a box listing every
// kind as a tile by group, the table size prompt and, where templates are offered, the list of
// page templates.

#include <QList>
#include <QMap>
#include <QSet>
#include <QWidget>
#include <functional>

#include "models/page/PageBlock.h"

class QLineEdit;
class QVBoxLayout;

namespace nolvex {

class Container;
class GhostButton;
class KindTile;

struct AddBlockBarInput {
  std::function<void(const PageBlock& block)> onAdd;
  // None: no templates are offered.
  std::function<void(const QList<PageBlock>& blocks)> onAddMany;
  QSet<PageBlockKind> placedParts;
  // "Add to this page", "Add to this group" or "Add inside".
  QString label;
};

class AddBlockBar final : public QWidget {
  Q_OBJECT

 public:
  enum class Face { closed, kinds, size, templates };

  AddBlockBar(Container& container, AddBlockBarInput input, QWidget* parent = nullptr);

  // Takes new callbacks and placed parts, keeping what is open and the typed size.
  void setInput(AddBlockBarInput input);
  Face face() const { return face_; }
  void setFace(Face face);

  GhostButton* openButton() const { return openButton_; }
  QLineEdit* sizeField() const { return sizeField_; }
  // The tiles in order, and the one of a kind.
  const QList<KindTile*>& tiles() const { return tiles_; }
  KindTile* tile(PageBlockKind kind) const;
  // The tile count under each group heading as shown ("WRITE", …).
  QMap<QString, int> tilesByHeading() const;

  // Taps a kind as its tile would.
  void pickKind(PageBlockKind kind);
  // Confirms the size field's text as Enter and "Add" do.
  void confirmSize();
  // Picks the template of that name as its entry would.
  void pickTemplate(const QString& name);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* makeKindPanel();
  QWidget* makeSizePrompt();
  QWidget* makeTemplateList();
  QWidget* makeHeaderRow(QWidget* parent, bool templates);
  QWidget* faceWidget(Face face) const;
  // What takes the keyboard when the face shows.
  QWidget* keyboardOwner(Face face) const;
  // Closes the box and adds the block, then shows it and hands it the keyboard.
  void add(const PageBlock& block);
  // Scrolls the new block's card into view and gives the keyboard to its first field.
  void reveal(const QString& blockId);

  Container& container_;
  AddBlockBarInput input_;
  Face face_ = Face::closed;
  QVBoxLayout* faces_;
  QWidget* closed_ = nullptr;
  GhostButton* openButton_;
  QWidget* kindPanel_ = nullptr;
  QWidget* templateButton_ = nullptr;
  QWidget* sizePrompt_;
  QWidget* templateList_;
  QLineEdit* sizeField_ = nullptr;
  QList<KindTile*> tiles_;
  QMap<QString, int> headingCounts_;
};

}  // namespace nolvex
