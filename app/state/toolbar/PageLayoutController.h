#pragma once
// The handle the inspector publishes for the page on screen: its layout, how to store another one
// and whether the page is the task itself.

#include <functional>

#include "models/page/PageLayout.h"
#include "state/toolbar/OwnerToken.h"

class QObject;

namespace nolvex {

struct PageLayoutController {
  OwnerToken owner;
  PageLayout layout;
  // Stores the layout's hidden sections for the task and page; returns once stored.
  std::function<void(const PageLayout& layout)> applyLayout;
  // Page 1, the task itself: it offers every section.
  bool isFirstPage = true;

  // A copy whose callbacks do nothing once editor is destroyed.
  PageLayoutController guardedBy(QObject* editor) const;
};

}  // namespace nolvex
