#pragma once
// Making the PDF of one stored task: read afresh and resolved for export, with its board cards
// and the connections between them.

#include <QByteArray>
#include <QFuture>
#include <QString>

#include "core/Result.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex {

class Container;

// The task as it went into the document (read afresh and resolved), and the document's bytes.
struct StoredTaskDocument {
  TaskBlock task;
  QByteArray bytes;
};

// The task document of the task with that id, printed or fillable; a failure when the task is
// missing or cannot be read. The bytes are made on a worker thread.
QFuture<Result<QByteArray>> buildStoredTaskDocument(Container& container, const QString& taskId,
                                                    bool interactive);

// The same for a task a view holds: its row is read afresh, and the held copy stands in when
// the row was removed for good meanwhile (a task in the trash is read like any other).
QFuture<Result<StoredTaskDocument>> buildHeldTaskDocument(Container& container,
                                                          const TaskBlock& held, bool interactive);

}  // namespace nolvex
