#pragma once
// The picker of a new page block's kind: type part of a kind's name, move with the arrows, Enter
// or a click adds it.

#include <QWidget>
#include <vector>

#include "models/page/PageBlockKind.h"

namespace nolvex {

class Container;
class PaletteField;
class PaletteListBody;

class BlockKindPicker final : public QWidget {
  Q_OBJECT

 public:
  explicit BlockKindPicker(Container& container, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  PaletteField* field() const { return field_; }
  PaletteListBody* body() const { return body_; }
  const std::vector<PageBlockKind>& offered() const { return offered_; }
  int highlight() const;

  void search(const QString& text);
  // Enter: picks the highlighted kind; nothing when none is offered.
  void pickHighlighted();

 signals:
  void picked(const PageBlockKind& kind);

 private:
  PaletteField* field_;
  PaletteListBody* body_;
  std::vector<PageBlockKind> offered_;
};

}  // namespace nolvex
