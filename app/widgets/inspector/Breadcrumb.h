#pragma once
// The path from the task to the page shown, on one line that scrolls sideways: muted crumbs that
// go to their page while a go-to action is given, and the current crumb in bold. Drawn rather
// than laid out, so a path thousands of pages deep costs only what is in view.

#include <QList>
#include <QScrollArea>
#include <functional>

#include "models/inspector/PageNavigation.h"

namespace nolvex {

class Container;
class BreadcrumbStrip;

class Breadcrumb final : public QScrollArea {
  Q_OBJECT

 public:
  using GoTo = std::function<void(int page)>;

  static constexpr int kCrumbMaxWidth = 180;
  static constexpr int kChevronWidth = 16;
  static constexpr int kHeight = 28;
  static constexpr int kTextPx = 13;
  // Beyond this the path scrolls, so that the title beside it keeps its room.
  static constexpr int kPreferredMaxWidth = 240;

  Breadcrumb(Container& container, QWidget* parent = nullptr);

  // Shows the crumbs; an extra page starts scrolled to the end.
  void setCrumbs(const QList<PageCrumb>& crumbs, GoTo goTo);
  const QList<PageCrumb>& crumbs() const;
  // Each crumb's place in the strip.
  QList<QRect> crumbRects() const;
  BreadcrumbStrip* strip() const { return strip_; }
  // Taps the crumb at that index as a click would.
  void tapCrumb(int index);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void scrollToPinnedEnd();

  BreadcrumbStrip* strip_;
  // While set, the strip stays scrolled to its end through resizes.
  bool pinEnd_ = false;
};

}  // namespace nolvex
