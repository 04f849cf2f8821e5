#pragma once
// The four cells through which editors hand the toolbar their handles, and the rules by which a
// handle is published and released: a publish replaces whatever a cell holds; a release clears it
// only while it holds a handle of the releasing view.

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "core/cells/Cells.h"
#include "state/toolbar/CanvasToolbarController.h"
#include "state/toolbar/DescriptionFormatController.h"
#include "state/toolbar/OwnerToken.h"
#include "state/toolbar/PageBlockToolbarController.h"
#include "state/toolbar/PageLayoutController.h"

namespace nolvex {

template <class Handle>
using HandleCell = StateCell<std::optional<Handle>>;

// Each starts as none, is made on first use and lives as long as its container.
extern const HandleCell<DescriptionFormatController> descriptionFormatControllerProvider;
extern const HandleCell<CanvasToolbarController> canvasToolbarProvider;
extern const HandleCell<PageBlockToolbarController> pageBlockToolbarProvider;
extern const HandleCell<PageLayoutController> pageLayoutToolbarProvider;

// Publishes at once; the handle's callbacks do nothing once editor is destroyed.
template <class Handle>
void publishHandle(Container& container, const HandleCell<Handle>& cell, QObject* editor,
                   const Handle& handle) {
  container.set(cell, std::optional<Handle>(handle.guardedBy(editor)));
}

// Clears the cell at once, only while it holds a handle of owner.
template <class Handle>
void releaseHandle(Container& container, const HandleCell<Handle>& cell, const OwnerToken& owner) {
  const std::optional<Handle>& held = container.read(cell);
  if (held && held->owner == owner) container.set(cell, std::optional<Handle>());
}

// After the current frame, in the order scheduled: builds the view's handle and publishes it, or
// releases the view's handle when build answers none. Nothing happens when the view or the
// container is gone by then.
template <class Handle>
void publishAfterFrame(Container& container, const HandleCell<Handle>& cell, QObject* view,
                       const OwnerToken& owner, std::function<std::optional<Handle>()> build) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [guard = QPointer<Container>(&container), &cell, viewGuard = QPointer<QObject>(view), owner,
       build = std::move(build)] {
        if (!guard || !viewGuard) return;
        if (std::optional<Handle> handle = build()) {
          publishHandle(*guard, cell, viewGuard.data(), *handle);
        } else {
          releaseHandle(*guard, cell, owner);
        }
      },
      Qt::QueuedConnection);
}

// After the current frame, in the order scheduled, through the container the view remembered: the
// view itself may be gone by then. Nothing happens when the container is gone too.
template <class Handle>
void releaseAfterFrame(Container& container, const HandleCell<Handle>& cell,
                       const OwnerToken& owner) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [guard = QPointer<Container>(&container), &cell, owner] {
        if (guard) releaseHandle(*guard, cell, owner);
      },
      Qt::QueuedConnection);
}

}  // namespace nolvex
