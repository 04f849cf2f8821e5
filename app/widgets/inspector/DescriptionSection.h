#pragma once
// The inspector's notes row: a description editor for one page, stored through the inspector's
// page writes and drawn in the writing look of the active colours and settings.

class QWidget;
class QString;

namespace nolvex {

class Container;
class DescriptionEditor;

DescriptionEditor* makeDescriptionSection(Container& container, const QString& taskId, int page,
                                          const QString& description, bool editable,
                                          QWidget* parent);

}  // namespace nolvex
