/*
 * Supplies the pickers as a DialogPickers built on the container that the reading ref belongs to.
 */
#include "widgets/common/pickers/Pickers.h"

#include "widgets/common/pickers/DialogPickers.h"

namespace nolvex {

const Cell<std::shared_ptr<Pickers>> pickersProvider{
    "pickersProvider", [](Ref& ref) -> std::shared_ptr<Pickers> {
      return std::make_shared<DialogPickers>(ref.container());
    }};

}  // namespace nolvex
