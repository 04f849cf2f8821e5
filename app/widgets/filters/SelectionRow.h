#pragma once
// One row of the saved selections dialog: a frozen list (bookmark, its count of stored ids) or a
// smart view (filter, its rule and how many tasks it finds now), each with its lens, a button to
// store the present layout on it and one to delete it.

#include <QWidget>
#include <optional>

#include "data/SavedListQueries.h"
#include "models/filter/FilterRule.h"
#include "models/lens/ViewLens.h"
#include "theme/TarpinColors.h"

namespace nolvex {

class Container;
class ElidedLabel;
class GlyphButton;

class SelectionRow final : public QWidget {
  Q_OBJECT

 public:
  SelectionRow(Container& container, const SavedSelection& selection, const TarpinColors& colors,
               QWidget* parent = nullptr);

  const SavedSelection& selection() const { return selection_; }
  // The lens decoded when the row was built; the one applied on opening.
  const std::optional<ViewLens>& lens() const { return lens_; }
  bool isSmart() const { return rule_.has_value(); }
  QString subtitle() const;
  GlyphButton* lensButton() const { return lensButton_; }
  GlyphButton* deleteButton() const { return deleteButton_; }

 signals:
  // A tap on the row outside its buttons.
  void opened();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString smartSubtitle(Container& container) const;
  QString frozenSubtitle() const;
  QString withLens(const QString& text) const;

  SavedSelection selection_;
  std::optional<FilterRule> rule_;
  std::optional<ViewLens> lens_;
  TarpinColors colors_;
  ElidedLabel* subtitle_;
  GlyphButton* lensButton_;
  GlyphButton* deleteButton_;
  bool hovered_ = false;
};

}  // namespace nolvex
