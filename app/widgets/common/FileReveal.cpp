/*
 * Supplies revealFile as a plain function pointer; reading the cell reveals nothing.
 */
#include "widgets/common/FileReveal.h"

#include "platform/RevealFile.h"

namespace nolvex {

const Cell<FileRevealer> fileRevealerProvider{
    "fileRevealerProvider", [](Ref&) -> FileRevealer { return &revealFile; }};

}  // namespace nolvex
