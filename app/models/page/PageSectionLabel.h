#pragma once
// What the planner calls each page section in text for people.

#include <QString>

#include "models/page/PageSection.h"

namespace nolvex::PageSectionX {

// "Title", "Properties", "Notes", "Checklist", "Sub-tasks", "Comments", "Canvas", "Board",
// "Voice note", "Files", "Logged time".
QString label(PageSection section);

}  // namespace nolvex::PageSectionX
