#include "audio/MpvOptions.h"

#include <mpv/client.h>

#include <QByteArray>

#include "core/Diagnostics.h"

namespace nolvex::plugins {

bool applyMpvOptions(mpv_handle* mpv, const QString& phrase, const MpvOptionList& extra,
                     const QString& audioOutput) {
  MpvOptionList required = {
      {"config", "no"},
      {"load-scripts", "no"},
      {"ytdl", "no"},
      {"input-default-bindings", "no"},
      {"input-vo-keyboard", "no"},
      {"terminal", "no"},
      // A playlist file opens only what is safe to open from one.
      {"load-unsafe-playlists", "no"},
      // A container may name further sources (playlists, concat lists, HLS): only local files.
      {"demuxer-lavf-o", "protocol_whitelist=file"},
  };
  required.insert(required.end(), extra.begin(), extra.end());
  for (const auto& [name, value] : required) {
    if (mpv_set_option_string(mpv, name, value) < 0) {
      printDiagnostic(phrase, QStringLiteral("mpv refused the option %1").arg(QLatin1String(name)));
      return false;
    }
  }
  // Built-in scripts exist only where mpv was built with Lua; where they do not, there is
  // nothing to turn off.
  for (const char* script :
       {"osc", "load-stats-overlay", "load-osd-console", "load-auto-profiles"}) {
    mpv_set_option_string(mpv, script, "no");
  }
  if (!audioOutput.isEmpty()) {
    const QByteArray output = audioOutput.toUtf8();
    if (mpv_set_option_string(mpv, "ao", output.constData()) < 0) {
      printDiagnostic(phrase, QStringLiteral("mpv refused the audio output"));
      return false;
    }
  }
  return true;
}

}  // namespace nolvex::plugins
