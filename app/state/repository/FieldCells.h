#pragma once
// The custom fields in use across the live tasks: their names by use, and the kind of each.

#include <QList>

#include "models/task/PropertySchema.h"
#include "state/cells/Cells.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

// Most used first, ties by name; the stored, normalised names.
extern const StreamCell<QList<TaskRepository::NameCount>> propertyNamesInUseProvider;
// Inferred from the fields of every live task.
extern const StreamCell<PropertySchema> propertySchemaProvider;

}  // namespace nolvex
