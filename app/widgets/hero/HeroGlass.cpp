/*
 * Wraps a content widget in a frosted card that drops its padding and its paint when it already
 * stands on glass. The answer comes from InheritedHeroGlass each time drawsFrame is asked, so no
 * stored flag can go stale when the card moves. refreshFraming turns it into margins, and
 * paintEvent asks again before drawing.
 */
#include "widgets/hero/HeroGlass.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/HeroStyle.h"
#include "widgets/hero/InheritedHeroGlass.h"
#include "widgets/hero/StatPills.h"

namespace nolvex {

HeroGlass::HeroGlass(Container& container, QWidget* content, QWidget* parent)
    : QWidget(parent), content_(content), colors_(container.read(themeColorsProvider).state()) {
  setAttribute(Qt::WA_TranslucentBackground);
  InheritedHeroGlass::mark(this);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  layout->addWidget(content_);
  // Must come after the layout is created, as refreshFraming sets the margins through layout()
  // without a null check.
  refreshFraming();
  // Pills built before their tile was framed learn only now that they stand on glass.
  for (StatPillShell* shell : findChildren<StatPillShell*>()) shell->refreshFraming();
  container.listen(themeColorsProvider, this, [this](ThemeColorsNotifier& colors) {
    colors_ = colors.state();
    update();
  });
}

bool HeroGlass::drawsFrame() const { return !InheritedHeroGlass::of(this); }

bool HeroGlass::event(QEvent* event) {
  // A new parent may put the card on glass or take it off, so the margins are worked out again
  // then, and once more on show.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) refreshFraming();
  return QWidget::event(event);
}

void HeroGlass::refreshFraming() {
  const bool framed = drawsFrame();
  layout()->setContentsMargins(framed ? HeroStyle::kGlassPadX : 0,
                               framed ? HeroStyle::kGlassPadY : 0,
                               framed ? HeroStyle::kGlassPadX : 0,
                               framed ? HeroStyle::kGlassPadY : 0);
  update();
}

void HeroGlass::paintEvent(QPaintEvent*) {
  // Without a frame the content shows alone; a second frost here would lie on top of the outer
  // card's.
  if (!drawsFrame()) return;
  QPainter painter(this);
  FrostLook look;
  look.radius = HeroStyle::kGlassRadius;
  look.sigma = HeroStyle::kGlassBlur;
  look.diagonalFill = true;
  look.borderOpacity = HeroStyle::kGlassBorderOpacity;
  paintFrostedSurface(painter, *this, QRectF(rect()), look, colors_);
}

}  // namespace nolvex
