#pragma once
// The one way a view opens a web link: only http and https links with a host go to the default
// browser through the link launcher; anything else is refused with a snack bar.

#include <QString>

class QWidget;

namespace nolvex {

class Container;

// The trimmed text parses as a URI whose scheme is http or https and whose host is not empty.
bool isOpenableLink(const QString& text);

// Hands the parsed link to the link launcher; tells the user, on view's window while the view
// is still there, when the link cannot be opened.
void openLink(Container& container, QWidget* view, const QString& text);

}  // namespace nolvex
