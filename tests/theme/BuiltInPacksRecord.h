#pragma once
// Test fixture: the packRecord of every built-in pack, in list order, as the packs held them
// when they were still built in code.

namespace nolvex::testing {

extern const char* const kBuiltInPacksRecord;

}  // namespace nolvex::testing
