/*
 * Keeps two children filling one widget: the current view and, above it, a transparent overlay
 * that paints the border. A resize rebuilds the rounded mask and refits both, while a change of
 * view fits the newcomer and puts the overlay back on top.
 */
#include "widgets/home/PaneOutline.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/RetireWidget.h"

namespace nolvex {

namespace {

class OutlineOverlay final : public QWidget {
 public:
  OutlineOverlay(Container& container, double radius, QWidget* parent)
      : QWidget(parent), container_(container), radius_(radius) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    container_.listen(themeColorsProvider, this, [this](const auto&) { update(); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TarpinColors& colors = container_.read(themeColorsProvider).state();
    const double stroke = colors.isDark() ? 1.0 : 1.6;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(colors.border), stroke));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so moving the path in by half the stroke, 0.5 for dark colours
    // or 0.8 otherwise, keeps the full line inside the widget.
    const double inset = stroke / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius_,
                            radius_);
  }

 private:
  Container& container_;
  double radius_;
};

}  // namespace

PaneOutline::PaneOutline(Container& container, double radius, QWidget* parent)
    : QWidget(parent),
      container_(container),
      radius_(radius),
      outline_(new OutlineOverlay(container, radius, this)) {}

void PaneOutline::setView(QWidget* view) {
  // Without this check, setting the current view again would retire the very widget that is to
  // stay.
  if (view_ == view) return;
  // The old view may be running the press that replaced it (a pane's own close button): it
  // leaves the pane now and goes once the press has returned.
  retireWidget(view_);
  view_ = view;
  if (view_) {
    view_->setParent(this);
    view_->setGeometry(rect());
    view_->show();
  }
  // A newly parented child is stacked above its siblings and would cover the outline.
  outline_->raise();
}

void PaneOutline::resizeEvent(QResizeEvent*) {
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), radius_, radius_);
  // A mask takes whole pixels, so the curve is first flattened to an integer polygon.
  setMask(QRegion(path.toFillPolygon().toPolygon()));
  if (view_) view_->setGeometry(rect());
  outline_->setGeometry(rect());
  outline_->raise();
}

}  // namespace nolvex
