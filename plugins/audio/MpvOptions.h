#pragma once
// The options every libmpv handle of the planner starts with: only the local file it is given,
// no configuration files, scripts, key bindings, network helpers or protocols but local files.

#include <QString>
#include <utility>
#include <vector>

struct mpv_handle;

namespace nolvex::plugins {

using MpvOptionList = std::vector<std::pair<const char*, const char*>>;

// Sets the hardened options, then extra (the caller's video and end-of-file choices), then the
// audio output when one is named; false (with a diagnostic under phrase) when mpv refuses one.
bool applyMpvOptions(mpv_handle* mpv, const QString& phrase, const MpvOptionList& extra,
                     const QString& audioOutput);

}  // namespace nolvex::plugins
