#include "audio/MpvEngine.h"

#include <mpv/client.h>

#include <clocale>

#include "audio/MpvOptions.h"

namespace nolvex::plugins {

QString MpvEngine::outputFromEnvironment() {
  return qEnvironmentVariable(kOutputVariable);
}

Status MpvEngine::initialize() {
  if (outcome_) return *outcome_;
  // The application object set the user's numeric locale; libmpv reads and prints numbers with
  // the C library and refuses any other.
  std::setlocale(LC_NUMERIC, "C");
  mpv_handle* probe = mpv_create();
  if (!probe) {
    outcome_ = Status::failure(QStringLiteral("libmpv could not start"));
    return *outcome_;
  }
  const MpvOptionList quiet = {{"vo", "null"}, {"idle", "yes"}};
  if (!applyMpvOptions(probe, QStringLiteral("media engine refused an option"), quiet,
                       audioOutput_)) {
    outcome_ = Status::failure(QStringLiteral("libmpv refused the hardened options"));
  } else if (const int code = mpv_initialize(probe); code < 0) {
    outcome_ = Status::failure(QString::fromUtf8(mpv_error_string(code)));
  } else {
    outcome_ = Status::success();
  }
  mpv_terminate_destroy(probe);
  return *outcome_;
}

}  // namespace nolvex::plugins
