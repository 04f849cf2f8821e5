#include "widgets/toolbar/TypingTools.h"

#include <QHBoxLayout>

#include "widgets/toolbar/ToolIcon.h"
#include "widgets/toolbar/ToolbarDivider.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

struct TypingButtonSpec {
  const char* tooltip;
  const char* glyph;
  const char* value;
};

constexpr TypingButtonSpec kInlineMarkers[] = {
    {"Bold", "format_bold", "**"},
    {"Italic", "format_italic", "*"},
    {"Strikethrough", "format_strikethrough", "~~"},
    {"Highlight", "format_color_fill", "=="},
    {"Code", "code", "`"},
};

constexpr TypingButtonSpec kLineKinds[] = {
    {"Bullet list", "format_list_bulleted", "bullet"},
    {"Numbered list", "format_list_numbered", "number"},
    {"Checklist", "checklist", "todo"},
    {"Quote", "format_quote", "quote"},
};

struct HeadingSpec {
  const char* tooltip;
  const char* glyph;
  int size;
};

constexpr HeadingSpec kHeadingSizes[] = {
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
  auto add = [&](const char* glyph, const char* tooltip, std::function<void()> tap) {
    line->addWidget(new ToolIcon(container, {.icon = QString::fromUtf8(glyph),
                                             .tooltip = QString::fromUtf8(tooltip),
                                             .onTap = std::move(tap)}));
  };
  for (const TypingButtonSpec& spec : kInlineMarkers) {
    add(spec.glyph, spec.tooltip,
        [this, marker = QString::fromUtf8(spec.value)] { handle_.wrapSelection(marker); });
  }
  if (handle_.toggleLinePrefix) {
    line->addWidget(new ToolbarDivider(container));
    for (const TypingButtonSpec& spec : kLineKinds) {
      add(spec.glyph, spec.tooltip,
          [this, kind = QString::fromUtf8(spec.value)] { (*handle_.toggleLinePrefix)(kind); });
    }
  }
  if (handle_.setLineSize) {
    line->addWidget(new ToolbarDivider(container));
    for (const HeadingSpec& spec : kHeadingSizes) {
      add(spec.glyph, spec.tooltip, [this, size = spec.size] { (*handle_.setLineSize)(size); });
    }
  }
}

}  // namespace nolvex
