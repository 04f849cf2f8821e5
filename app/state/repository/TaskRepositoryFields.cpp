#include "models/task/TaskBlockX.h"
#include "models/task/TaskProperty.h"
#include "models/task/TaskTag.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

Result<std::optional<TaskBlock>> TaskRepository::mutateSynced(
    const QString& id, const std::function<TaskBlock(const TaskBlock&)>& change,
    const QString& label) {
  using Outcome = Result<std::optional<TaskBlock>>;
  return recordedStep(label, [&](ChangeSet& step) {
    auto stored = db_->getBlock(id);
    if (!stored) return Outcome::failure(stored.error());
    if (!stored.value()) return Outcome::success(std::nullopt);
    const TaskBlock changed = change(**stored);
    if (Status saved = writeBlock(step, *stored, changed); !saved) {
      return Outcome::failure(saved.error());
    }
    auto parts = db_->getSegmentsOf((*stored)->rootTaskId);
    if (!parts) return Outcome::failure(parts.error());
    for (const TaskBlock& part : *parts) {
      if (part.id == id) continue;
      if (Status saved = writeBlock(step, part, change(part)); !saved) {
        return Outcome::failure(saved.error());
      }
    }
    return Outcome::success(changed);
  });
}

Result<std::optional<TaskBlock>> TaskRepository::setDescription(const QString& id,
                                                                const QString& text) {
  return mutateSynced(
      id,
      [&](const TaskBlock& row) {
        TaskBlock copy = row;
        copy.description = text;
        copy.updatedAt = now();
        return copy;
      },
      QStringLiteral("Edit description"));
}

Result<std::optional<TaskBlock>> TaskRepository::setChecklist(const QString& id,
                                                              const QList<ChecklistItem>& items) {
  const QString encoded = encodeChecklist(items);
  return mutateSynced(
      id,
      [&](const TaskBlock& row) {
        TaskBlock copy = row;
        copy.checklistJson = encoded;
        copy.updatedAt = now();
        return copy;
      },
      QStringLiteral("Edit checklist"));
}

Result<std::optional<TaskBlock>> TaskRepository::setTags(const QString& id,
                                                         const QStringList& tags) {
  const QString encoded = TaskTag::encode(tags);
  return mutateSynced(
      id,
      [&](const TaskBlock& row) {
        TaskBlock copy = row;
        copy.tagsJson = encoded;
        copy.updatedAt = now();
        return copy;
      },
      QStringLiteral("Set tags"));
}

Result<std::optional<TaskBlock>> TaskRepository::setProperty(const QString& id, const QString& name,
                                                             const QString& value) {
  using Outcome = Result<std::optional<TaskBlock>>;
  auto stored = db_->getBlock(id);
  if (!stored) return Outcome::failure(stored.error());
  const QString key = TaskProperty::normalizeName(name);
  if (!stored.value() || key.isEmpty()) return Outcome::success(std::nullopt);
  QList<TaskProperty> fields = TaskBlockX::properties(**stored);
  fields.removeIf([&](const TaskProperty& field) { return field.name == key; });
  if (!value.trimmed().isEmpty()) fields.append(TaskProperty{key, value});
  const QString encoded = TaskProperty::encode(fields);
  return mutateSynced(
      id,
      [&](const TaskBlock& row) {
        TaskBlock copy = row;
        copy.propertiesJson = encoded;
        copy.updatedAt = now();
        return copy;
      },
      QStringLiteral("Set field"));
}

}  // namespace nolvex
