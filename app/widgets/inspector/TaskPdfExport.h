#pragma once
// Saving the task an inspector shows as a PDF: the printed document or the fillable form, the
// proposed file name, and the message that says where it went and what the font cannot draw.

#include <QString>

#include "data/tables/TaskBlocks.h"

class QWidget;

namespace nolvex {

class Container;

// The choice made in the header's PDF menu.
enum class PdfExportAction { exportPdf, fillable };

// The printed document of the whole task: composed on a worker, then saved through the save
// dialog; the message shows only while view is still on screen. The held task stands in when
// its row is gone.
void exportTaskAsPdf(QWidget* view, Container& container, const TaskBlock& task);
// The same document with questions and signature lines as fields to fill in.
void _exportFillablePage(QWidget* view, Container& container, const TaskBlock& task);

// A title made into a file stem: \ / : * ? " < > | become "-", blanks at both ends go, and the
// rest is cut to 60 UTF-16 units, or 59 where the 60th would split a character in two.
QString _fileSafe(const QString& text);

}  // namespace nolvex
