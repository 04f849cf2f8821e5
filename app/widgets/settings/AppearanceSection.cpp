/*
 * Stacks the appearance settings in one column and hands the container to each child, keeping no
 * state itself. The order of the calls in the constructor is the order on screen.
 */
#include "widgets/settings/AppearanceSection.h"

#include <QVBoxLayout>

#include "widgets/settings/AppearancePickers.h"
#include "widgets/settings/AppearanceStyle.h"
#include "widgets/settings/ClockWidgetSettings.h"
#include "widgets/settings/SettingsControls.h"
#include "widgets/settings/ThemePackPicker.h"

namespace nolvex {

namespace A = AppearanceStyle;

AppearanceSection::AppearanceSection(Container& container, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AppearanceSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The layout adds no spacing of its own, so the gaps come only from the addSpacing() calls and
  // can differ from block to block.
  column->setSpacing(0);
  // Adds a captioned block: the gap above, the caption, the smaller caption gap, then the body.
  // Rows that carry their own title are added directly instead.
  const auto group = [&](int gap, const QString& caption, QWidget* body) {
    column->addSpacing(gap);
    column->addWidget(new SettingsLabel(container, caption));
    column->addSpacing(A::kCaptionGap);
    column->addWidget(body);
  };
  column->addWidget(new ThemePackPicker(container));
  group(A::kFirstGroupGap, QStringLiteral("FONT"), new FontPicker(container));
  group(A::kGroupGap, QStringLiteral("APP ICON"), new AppIconPicker(container));
  group(A::kGroupGap, QStringLiteral("WRITING (NOTES & PAGES)"), new WritingPicker(container));
  column->addSpacing(A::kRowGap);
  column->addWidget(new AmbientGlowToggle(container));
  column->addSpacing(A::kRowGap);
  column->addWidget(new ClockStyleToggle(container));
  column->addSpacing(A::kGroupGap);
  column->addWidget(new GradientDivider(container));
  column->addSpacing(A::kRowGap);
  column->addWidget(new ClockWidgetSettings(container));
}

}  // namespace nolvex
