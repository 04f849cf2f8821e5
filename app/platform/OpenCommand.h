#pragma once
// The operating system's "open" command, started with one URL as its only argument; the sign-ins
// send the browser to their pages through it.

#include <QUrl>
#include <memory>

#include "core/cells/Cells.h"

namespace nolvex {

class OpenCommand {
 public:
  virtual ~OpenCommand() = default;
  // Starts the command without a shell and answers once it has started (not when it ends);
  // false when it could not be started.
  virtual bool open(const QUrl& url) = 0;
};

// "xdg-open" with the URL's text as its only argument.
class XdgOpenCommand final : public OpenCommand {
 public:
  bool open(const QUrl& url) override;
};

extern const Cell<std::shared_ptr<OpenCommand>> openCommandProvider;

}  // namespace nolvex
