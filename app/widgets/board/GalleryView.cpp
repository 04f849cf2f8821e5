/*
 * Shows either the grid of tiles or a message that there are none, both laid over the whole
 * widget. Listeners pass changes of the tasks, the selection and the theme on to the tiles. A tap
 * goes the other way: it only changes the shared selection, and the highlight comes back through
 * the selection's listener.
 */
#include "widgets/board/GalleryView.h"

#include <QLabel>
#include <QPainter>

#include "core/cells/Container.h"
#include "models/board/GalleryGrid.h"
#include "state/repository/TaskCells.h"
#include "state/shell/Selection.h"
#include "theme/ThemeColors.h"
#include "widgets/board/GalleryStyle.h"
#include "widgets/board/GalleryTiles.h"

namespace nolvex {

GalleryView::GalleryView(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      tiles_(new GalleryTiles(
          container,
          [this](const QString& id) { container_.read(selectionProvider).selectOnly(id); }, this)),
      empty_(new QLabel(QStringLiteral("Nothing here yet."), this)) {
  setObjectName(QStringLiteral("GalleryView"));
  empty_->setObjectName(QStringLiteral("GalleryEmpty"));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setTextFormat(Qt::PlainText);
  empty_->setFont(GalleryStyle::emptyFont());

  container_.listen(personalBlocksProvider, this, [this](const auto&) { rebuild(); });
  container_.listen(selectionProvider, this, [this](const auto&) {
    tiles_->setSelection(container_.read(selectionProvider).state());
  });
  container_.listen(themeColorsProvider, this, [this](const auto&) { applyColors(); });
  // Sets the starting state directly, without relying on a listener having run.
  tiles_->setSelection(container_.read(selectionProvider).state());
  applyColors();
  rebuild();
}

bool GalleryView::isEmptyShown() const {
  // Asks for the label's own hidden flag, so the answer also holds while the gallery itself is not
  // on screen.
  return !empty_->isHidden();
}

void GalleryView::rebuild() {
  const auto& tasks = container_.read(personalBlocksProvider);
  // A provider without a value counts as an empty list, so the message shows then too.
  tiles_->setTasks(galleryOrder(tasks.hasValue() ? tasks.value().copied() : std::vector<TaskBlock>()));
  const bool empty = tiles_->tasks().empty();
  empty_->setVisible(empty);
  tiles_->setVisible(!empty);
}

void GalleryView::applyColors() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  tiles_->setColors(colors);
  QPalette palette = empty_->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colors.textMuted));
  empty_->setPalette(palette);
  // The background is painted from the theme in paintEvent, so it needs its own repaint.
  update();
}

void GalleryView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgba(container_.read(themeColorsProvider).state().background));
}

void GalleryView::resizeEvent(QResizeEvent*) {
  tiles_->setGeometry(rect());
  empty_->setGeometry(rect());
}

}  // namespace nolvex
