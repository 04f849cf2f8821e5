#pragma once
// The task snapshot a share link carries: a template of the task, its files counted as left
// behind.

#include <QDateTime>
#include <QString>
#include <optional>

#include "models/template/TaskTemplate.h"

namespace nolvex {

struct TaskBlock;

// Files that stay behind before the pages are looked at: each attachment, the voice note and the
// main drawing.
int filesLeftBehindOf(const TaskBlock& task);

// The template of the task made at `at`; `by` is the signed-in account's user name.
TaskTemplate templateOf(const TaskBlock& task, const std::optional<QString>& by,
                        const QDateTime& at);

}  // namespace nolvex
