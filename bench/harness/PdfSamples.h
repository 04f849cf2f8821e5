#pragma once
// Sample documents for looking at the PDF writer's output: a timeline of a few days, and a
// gallery of every kind of element the layout knows.

#include <QDateTime>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "utils/export/pdf/layout/PdfElements.h"

namespace nolvex::samples {

// The moment the sample timeline is exported: local Mar 3, 2025, 09:00.
QDateTime samplePdfNow();

// Two days of tasks (one completed, rated and struck through, an all-day task of two days, a
// long title that wraps, one with an emoji), unscheduled tasks and a deleted one.
std::vector<TaskBlock> sampleTimelineTasks();
// Three weeks of the same days, enough for page breaks inside tables and between days.
std::vector<TaskBlock> sampleLongTimelineTasks();

// Paragraphs, a heading, a table with lines and a header, bullets, boxes, a row and a wrap, a
// drawing, pictures, form fields, and a fixed page after the flow.
PdfContent sampleElementGallery();

}  // namespace nolvex::samples
