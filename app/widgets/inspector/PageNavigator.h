#pragma once
// The page navigator of the inspector's header: back and forward through the step order, the
// breadcrumb, the outline of pages, and the read, add and delete buttons, all for the page
// shown. It holds no page state of its own; the panel gives it everything on every build.

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/inspector/PageNavigation.h"

namespace nolvex {

class Breadcrumb;
class Container;
class NavBtn;
class OutlineButton;
struct BlockPage;

struct PageNavigatorActions {
  std::function<void(int page)> goTo;
  // Adds a page, under the given one or at the top level.
  std::function<void(std::optional<int> under)> add;
  std::function<void(int page, int target)> move;
  std::function<void(int page)> remove;
  // Given only while the task is not locked.
  std::function<void()> read;
};

class PageNavigator final : public QWidget {
  Q_OBJECT

 public:
  PageNavigator(Container& container, QWidget* parent = nullptr);

  void showPages(const QString& taskTitle, const QList<BlockPage>& pages, int shown, bool locked,
                 PageNavigatorActions actions);

  const PageNavigation& navigation() const { return navigation_; }
  NavBtn* backButton() const { return back_; }
  NavBtn* forwardButton() const { return forward_; }
  Breadcrumb* breadcrumb() const { return breadcrumb_; }
  OutlineButton* outline() const { return outline_; }
  NavBtn* readButton() const { return read_; }
  NavBtn* addButton() const { return add_; }
  NavBtn* deleteButton() const { return delete_; }

 private:
  PageNavigation navigation_;
  PageNavigatorActions actions_;
  int shown_ = 1;
  NavBtn* back_;
  NavBtn* forward_;
  Breadcrumb* breadcrumb_;
  OutlineButton* outline_;
  NavBtn* read_;
  NavBtn* add_;
  NavBtn* delete_;
};

}  // namespace nolvex
