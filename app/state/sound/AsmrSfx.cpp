#include "state/sound/AsmrSfx.h"

namespace nolvex {

const Cell<std::shared_ptr<AsmrSfx>> asmrSfxProvider{
    "asmrSfxProvider", [](Ref&) { return std::shared_ptr<AsmrSfx>(); }};

}  // namespace nolvex
