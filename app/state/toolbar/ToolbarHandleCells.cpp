/*
 * Defines the four handle cells with one shared builder, so that a container reading a cell before
 * any publish gets an empty optional.
 */
#include "state/toolbar/ToolbarHandleCells.h"

namespace nolvex {
namespace {

template <class Handle>
std::optional<Handle> none(Ref&) {
  return std::nullopt;
}

}  // namespace

// The extern declarations in the header give these constants external linkage; without them each
// const would be private to this translation unit.
const HandleCell<DescriptionFormatController> descriptionFormatControllerProvider{
    "descriptionFormatControllerProvider", none<DescriptionFormatController>};
const HandleCell<CanvasToolbarController> canvasToolbarProvider{"canvasToolbarProvider",
                                                                none<CanvasToolbarController>};
const HandleCell<PageBlockToolbarController> pageBlockToolbarProvider{
    "pageBlockToolbarProvider", none<PageBlockToolbarController>};
const HandleCell<PageLayoutController> pageLayoutToolbarProvider{"pageLayoutToolbarProvider",
                                                                 none<PageLayoutController>};

}  // namespace nolvex
