#pragma once
// The checklist section of a page as the inspector places it: the editor wired to the repository
// and to the saved checklists.

class QWidget;

namespace nolvex {

struct SectionViewContext;

QWidget* makeChecklistSection(const SectionViewContext& context, QWidget* parent);
// Passes the page's steps and the task's span as read in this build.
void refreshChecklistSection(QWidget* view, const SectionViewContext& context);

}  // namespace nolvex
