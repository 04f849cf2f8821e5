/*
 * Lets the user filter the addable block kinds by typing and emits the chosen one. Each edit of
 * the field runs search(), which replaces offered_ and the shown rows together and in the same
 * order. A row number from the list can therefore index offered_ directly, whether it comes from a
 * click or from the highlight on Enter. The picker only emits picked(); adding the block is left
 * to whoever is connected.
 */
#include "widgets/palette/BlockKindPicker.h"

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/palette/BlockKindChoices.h"
#include "widgets/palette/PaletteColumn.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteListBody.h"
#include "widgets/palette/PaletteMetrics.h"

namespace nolvex {
namespace {

constexpr PaletteRowLook kLook{40, 0.14, 0.35, true};

}  // namespace

BlockKindPicker::BlockKindPicker(Container& container, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("BlockKindPicker"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  field_ =
      new PaletteField(QStringLiteral("add_box"), QStringLiteral("Add a block…"), colors, this);
  body_ = new PaletteListBody(colors, kLook, this);
  setFocusProxy(field_);
  layOutPaletteColumn(
      this, field_, body_,
      new PaletteFooter(QStringLiteral("↑↓ to move · Enter to add · Esc to cancel"), colors, this),
      colors);
  connect(field_, &PaletteField::changed, this, &BlockKindPicker::search);
  connect(field_, &PaletteField::submitted, this, &BlockKindPicker::pickHighlighted);
  body_->followArrowsOf(field_);
  connect(body_->list(), &PaletteRowList::activatedRow, this,
          [this](int row) { emit picked(offered_[static_cast<std::size_t>(row)]); });
  // The empty query offers all selectable kinds, so the list is filled before the first keystroke.
  search(QString());
}

QSize BlockKindPicker::sizeHint() const {
  return QSize(PaletteMetrics::kCardMaxWidth, PaletteMetrics::kCardMaxHeight);
}

int BlockKindPicker::highlight() const {
  return body_->list()->highlight();
}

void BlockKindPicker::search(const QString& text) {
  offered_ = BlockKindChoices::offered(text);
  std::vector<PaletteRow> rows;
  // One row per offered kind, in order: row 2 on screen must stay offered_[2], so a row may not be
  // skipped or sorted here.
  for (PageBlockKind kind : offered_) {
    rows.push_back({PageBlockKindX::label(kind),
                    {},
                    BlockKindChoices::groupLabel(kind),
                    BlockKindChoices::icon(kind),
                    {},
                    {},
                    true});
  }
  body_->show(std::move(rows), QStringLiteral("Nothing matches that"));
}

void BlockKindPicker::pickHighlighted() {
  // With no rows there is no valid highlight, and indexing the empty vector would be undefined.
  if (offered_.empty()) return;
  emit picked(offered_[static_cast<std::size_t>(highlight())]);
}

}  // namespace nolvex
