/*
 * Answers two questions about custom fields through askPerTaskChange, each with a function that
 * queries the repository. The name counts come straight from one repository call, while the schema
 * is built here from the property lists of all blocks.
 */
#include "state/repository/FieldCells.h"

#include "models/task/TaskBlockX.h"
#include "state/shell/PerTaskChange.h"

namespace nolvex {

namespace {

constexpr CellOptions kAuto{.autoDispose = true};

}  // namespace

const StreamCell<QList<TaskRepository::NameCount>> propertyNamesInUseProvider{
    "propertyNamesInUseProvider",
    [](Ref& ref, Emitter<QList<TaskRepository::NameCount>> out) {
      askPerTaskChange<QList<TaskRepository::NameCount>>(
          ref, out, [](TaskRepository& repo) { return repo.propertyNamesInUse(); });
    },
    kAuto};

const StreamCell<PropertySchema> propertySchemaProvider{
    "propertySchemaProvider",
    [](Ref& ref, Emitter<PropertySchema> out) {
      askPerTaskChange<PropertySchema>(ref, out, [](TaskRepository& repo) {
        // A failed read is passed on as a failure, so it can't be mistaken for an empty schema.
        auto tasks = repo.getAllBlocks();
        if (!tasks) return Result<PropertySchema>::failure(tasks.error());
        QList<QList<TaskProperty>> fieldLists;
        for (const TaskBlock& task : *tasks) fieldLists.append(TaskBlockX::properties(task));
        return Result<PropertySchema>::success(PropertySchema::from(fieldLists));
      });
    },
    kAuto};

}  // namespace nolvex
