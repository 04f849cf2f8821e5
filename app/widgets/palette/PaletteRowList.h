#pragma once
// The list of a quick sheet: rows of one height, a clamped highlight (no wrap-around) that the
// keys move and the pointer sets, scrolled into view with a short ease-out.

#include <QListView>
#include <QVariantAnimation>
#include <vector>

#include "theme/TarpinColors.h"
#include "widgets/palette/PaletteRow.h"

namespace nolvex {

class PaletteRowDelegate;
class PaletteRowModel;

class PaletteRowList final : public QListView {
  Q_OBJECT

 public:
  PaletteRowList(const TarpinColors& colors, PaletteRowLook look, QWidget* parent = nullptr);

  // Replaces the rows and puts the highlight back on the first.
  void setRows(std::vector<PaletteRow> rows);
  const std::vector<PaletteRow>& rows() const;
  int count() const;
  // The highlight as drawn: the stored one clamped to the list, 0 when it is empty.
  int highlight() const;
  void setHighlight(int row);
  // Moves the highlight by the step, clamped, and scrolls its top to row × height.
  void move(int step);

 signals:
  void activatedRow(int row);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void scrollToHighlight();

  PaletteRowModel* model_;
  PaletteRowDelegate* delegate_;
  PaletteRowLook look_;
  int highlight_ = 0;
  QVariantAnimation scroll_;
};

}  // namespace nolvex
