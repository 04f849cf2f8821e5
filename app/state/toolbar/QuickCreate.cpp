/*
 * Stores a new block starting now and, if the write succeeds, opens it for typing.
 */
#include "state/toolbar/QuickCreate.h"

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/TitleTyping.h"

namespace nolvex {

Result<TaskBlock> quickCreate(Container& container) {
  // Read once, so that start and end lie exactly 1800 seconds apart.
  const QDateTime now = container.read(clockProvider)->now();
  Result<TaskBlock> made = container.read(taskRepositoryProvider)
                               ->tasks()
                               .createBlock(now, now.addSecs(kQuickCreateSeconds),
                                            {.trackId = QStringLiteral("default")});
  // Only a stored block has an id to open.
  if (made) openForTyping(container, made->id);
  return made;
}

}  // namespace nolvex
