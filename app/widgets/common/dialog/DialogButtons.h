#pragma once
// The text buttons of the planner's dialogs: a quiet one (Cancel), one filled in the accent (Save)
// and one in the danger colour for what cannot be undone.

#include <QPushButton>

#include "theme/TarpinColors.h"

namespace nolvex {

enum class DialogButtonKind { Quiet, Accent, Danger };

QPushButton* dialogButton(const QString& text, DialogButtonKind kind, const TarpinColors& colors,
                          QWidget* parent);

}  // namespace nolvex
