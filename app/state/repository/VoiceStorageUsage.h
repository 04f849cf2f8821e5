#pragma once
// The room the recorded voice notes take: the files directly inside the "voice" folder of the
// application-support folder, links followed and broken links passed over.

#include "core/Result.h"
#include "models/stats/TaskInsights.h"
#include "platform/AppFolders.h"

namespace nolvex {

// 0 bytes and 0 files when the folder does not exist; a failing folder lookup is passed on.
Result<VoiceStorage> voiceStorageUsage(const AppFolders& folders);

}  // namespace nolvex
