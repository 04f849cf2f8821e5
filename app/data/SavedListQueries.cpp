/*
 * Reads and writes four kinds of saved list, each with an upsert and a delete that goes through
 * deleteRowWithTombstone. The live queries share watchAllRows, which selects the whole table and
 * takes an optional rest of the statement. Stacks have a plain read instead of a live query, and a
 * recipe can also be read alone by its id.
 */
#include "data/SavedListQueries.h"

#include "data/QuerySupport.h"

namespace nolvex {

namespace {

// Every row of Row's table as a live query, with the rest of the statement after the select.
template <class Row>
DatabaseWatch watchAllRows(AppDatabase& db, WatchReceiver<std::vector<Row>> receiver,
                           const QString& clause = {}) {
  // The query can run after this call has returned, so it holds its own copy of the clause; the
  // database is held by pointer and must be alive whenever the query runs.
  return watchTable<std::vector<Row>>(
      db, Row::table(),
      [database = &db, clause] { return selectRowsWhere<Row>(*database, clause); },
      std::move(receiver));
}

}  // namespace

AppDatabase& SavedListQueries::db() {
  return static_cast<AppDatabase&>(*this);
}

Result<HabitStacks> SavedListQueries::getAllStacks() {
  return selectRowsWhere<HabitStack>(db());
}

Status SavedListQueries::upsertStack(const HabitStacksCompanion& row) {
  return db().upsert(row);
}

Status SavedListQueries::deleteStackRow(const QString& id) {
  return deleteRowWithTombstone(db(), HabitStack::table(), SyncEntity::habitStacks, id);
}

DatabaseWatch SavedListQueries::watchSavedSelections(WatchReceiver<SavedSelections> receiver) {
  // With no clause given, selectRowsWhere runs the bare select and adds nothing after it.
  return watchAllRows<SavedSelection>(db(), std::move(receiver));
}

Status SavedListQueries::upsertSavedSelection(const SavedSelectionsCompanion& row) {
  return db().upsert(row);
}

Status SavedListQueries::deleteSavedSelection(const QString& id) {
  return deleteRowWithTombstone(db(), SavedSelection::table(), SyncEntity::savedSelections, id);
}

DatabaseWatch SavedListQueries::watchChecklistSnippets(WatchReceiver<ChecklistSnippets> receiver) {
  return watchAllRows<ChecklistSnippet>(db(), std::move(receiver));
}

Status SavedListQueries::upsertChecklistSnippet(const ChecklistSnippetsCompanion& row) {
  return db().upsert(row);
}

Status SavedListQueries::deleteChecklistSnippet(const QString& id) {
  return deleteRowWithTombstone(db(), ChecklistSnippet::table(), SyncEntity::checklistSnippets, id);
}

Result<std::optional<Recipe>> SavedListQueries::getRecipe(const QString& id) {
  return selectRowById<Recipe>(db(), id);
}

DatabaseWatch SavedListQueries::watchRecipes(WatchReceiver<Recipes> receiver) {
  // Recipes with the same stored creation time have no set order among themselves.
  return watchAllRows<Recipe>(db(), std::move(receiver), QStringLiteral("ORDER BY \"created_at\""));
}

Status SavedListQueries::upsertRecipe(const RecipesCompanion& row) {
  return db().upsert(row);
}

Status SavedListQueries::deleteRecipe(const QString& id) {
  return deleteRowWithTombstone(db(), Recipe::table(), SyncEntity::recipes, id);
}

}  // namespace nolvex
