#pragma once
// Lets the tools that only read answer on worker threads, each over a read-only twin of the
// repository, so that callers on several connections are served together and none waits for
// another's read on the main thread.

#include <functional>
#include <memory>
#include <vector>

#include "mcp/McpTool.h"

namespace nolvex {

class RepositoryReaders;

// The same tools; each that only reads and has a reader also answers through a reply sink by
// running that reader on a worker over a twin lent by `readers`, handing the answer back on the
// thread that called these tools. When no twin can be lent it answers on the calling thread as
// before, and so it does while `alone` (when given) says the caller's connection is the only one
// open: a lone caller waits for nobody, and the hop to a worker would only add to its wait. Call on
// the thread that serves the tools.
std::vector<McpTool> answerReadsOnWorkers(std::vector<McpTool> tools,
                                          std::shared_ptr<RepositoryReaders> readers,
                                          std::function<bool()> alone = {});

}  // namespace nolvex
