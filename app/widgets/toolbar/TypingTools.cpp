/*
 * Builds a row of formatting buttons from three constant tables, in table order. Each tap holds
 * its entry's value and hands it unchanged to a call of handle_, so a new table row is enough to
 * add a button. The line-kind and heading groups, each behind its own divider, appear only if the
 * handle offers the matching call, which is settled once in the constructor.
 */
#include "widgets/toolbar/TypingTools.h"

#include <QHBoxLayout>

#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/common/toolbar/ToolbarDivider.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

struct TypingButtonEntry {
  const char* tooltip;
  const char* glyph;
  const char* value;
};

constexpr TypingButtonEntry kInlineMarkers[] = {
    {"Bold", "format_bold", "**"},
    {"Italic", "format_italic", "*"},
    {"Strikethrough", "format_strikethrough", "~~"},
    {"Highlight", "format_color_fill", "=="},
    {"Code", "code", "`"},
};

constexpr TypingButtonEntry kLineKinds[] = {
    {"Bullet list", "format_list_bulleted", "bullet"},
    {"Numbered list", "format_list_numbered", "number"},
    {"Checklist", "checklist", "todo"},
    {"Quote", "format_quote", "quote"},
};

struct HeadingEntry {
  const char* tooltip;
  const char* glyph;
  int size;
};

constexpr HeadingEntry kHeadingSizes[] = {
    {"Large heading", "title", 1},
    {"Medium heading", "text_fields", 2},
    {"Small heading", "text_format", 3},
    {"Normal text size", "format_clear", 0},
};

}  // namespace

TypingTools::TypingTools(Container& container, DescriptionFormatController handle, QWidget* parent)
    : QWidget(parent), handle_(std::move(handle)) {
  setObjectName(QStringLiteral("TypingTools"));
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(ToolbarStyle::kClusterGap);
  // The std::function parameter lets taps with different captures share one helper. The icons are
  // made without a parent: addWidget makes them children of this widget, which then owns them.
  auto add = [&](const char* glyph, const char* tooltip, std::function<void()> tap) {
    line->addWidget(new ToolIcon(container, {.icon = QString::fromUtf8(glyph),
                                             .tooltip = QString::fromUtf8(tooltip),
                                             .onTap = std::move(tap)}));
  };
  for (const TypingButtonEntry& entry : kInlineMarkers) {
    add(entry.glyph, entry.tooltip,
        [this, marker = QString::fromUtf8(entry.value)] { handle_.wrapSelection(marker); });
  }
  // Tests the member, since the parameter has been moved from. The taps dereference the call
  // without checking again, so handle_ must keep what it holds here for the life of the row.
  if (handle_.toggleLinePrefix) {
    line->addWidget(new ToolbarDivider(container));
    for (const TypingButtonEntry& entry : kLineKinds) {
      add(entry.glyph, entry.tooltip,
          [this, kind = QString::fromUtf8(entry.value)] { (*handle_.toggleLinePrefix)(kind); });
    }
  }
  if (handle_.setLineSize) {
    line->addWidget(new ToolbarDivider(container));
    for (const HeadingEntry& entry : kHeadingSizes) {
      add(entry.glyph, entry.tooltip, [this, size = entry.size] { (*handle_.setLineSize)(size); });
    }
  }
}

}  // namespace nolvex
