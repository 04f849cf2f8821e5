#pragma once
// Which of its four faces the inspector shows for a task at a moment.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>

namespace nolvex {

struct TaskBlock;

enum class InspectorFace { empty, sealed, reading, editing };

// Empty without a live row (loading, failed, gone or in the trash); sealed while the seal holds
// and the task was not opened this run; otherwise reading while locked, else editing.
InspectorFace inspectorFaceFor(const std::optional<TaskBlock>& row, const QDateTime& now,
                               const QSet<QString>& unsealedForSession, bool locked);

}  // namespace nolvex
