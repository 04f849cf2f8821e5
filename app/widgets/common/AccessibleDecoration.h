#pragma once
// Marks a widget as pure decoration for assistive technology: it is announced as invisible and
// with none of its children, so a looping picture does not flood a screen reader.

class QWidget;

namespace nolvex {

void markAsDecoration(QWidget& widget);

}  // namespace nolvex
