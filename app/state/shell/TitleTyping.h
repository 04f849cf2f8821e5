#pragma once
// The request that a task just made and opened takes the user's next typing in its title: the
// commands that make an untitled task ask here, and the inspector that opens it answers once.

#include <QString>
#include <optional>

#include "core/cells/Cells.h"

namespace nolvex {

class Container;

// The new task whose inspector should put the keyboard in its title, until that inspector takes it.
extern const StateCell<std::optional<QString>> titleTypingRequestProvider;

// Makes the new task the only selection, with its title ready for typing when its inspector opens.
void openForTyping(Container& container, const QString& taskId);

// True once for the task asked for: the request is then cleared.
bool takeTitleTypingRequest(Container& container, const QString& taskId);

}  // namespace nolvex
