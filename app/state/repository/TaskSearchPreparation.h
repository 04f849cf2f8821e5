#pragma once
// Starts the task search's first reading on a worker once the window is up, so that the first
// search over a planner of years does not read every task on the window's thread.

namespace nolvex {

class TaskRepository;

// Call on the database's own thread; does nothing once the search has read its tasks.
void prepareTaskSearch(TaskRepository& repository);

}  // namespace nolvex
