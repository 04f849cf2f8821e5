#pragma once
// Making the PDF of one stored task: read afresh and resolved for export, with its board cards
// and the connections between them.

#include <QByteArray>
#include <QFuture>
#include <QString>

#include "core/Result.h"

namespace nolvex {

class Container;

// The task document of the task with that id, printed or fillable; a failure when the task is
// missing or cannot be read. The bytes are made on a worker thread.
QFuture<Result<QByteArray>> buildStoredTaskDocument(Container& container, const QString& taskId,
                                                    bool interactive);

}  // namespace nolvex
