#pragma once
// What the palette harness puts behind the overview sheets: linked and loose notes for the
// knowledge graph, kept files and tray tasks for the files sheet, and sample files for the viewer.

#include <QDateTime>
#include <QString>

class QWidget;

namespace nolvex {

class Container;
class TaskRepository;

// Twelve notes joined by links and six with none.
void seedGraphNotes(TaskRepository& repo, const QDateTime& now);
// Points at the dot of the graph's best-linked note, so its links are traced.
void hoverGraphNote(QWidget* window);
// Two tray tasks, and a task holding a present PDF, a picture and a file that is gone.
void seedKeptFiles(TaskRepository& repo, const QDateTime& now, const QString& folder);
// A generated PDF of a few pages, and a picture; their paths.
QString writeSamplePdf(const QString& folder);
QString writeSamplePicture(const QString& folder);

}  // namespace nolvex
