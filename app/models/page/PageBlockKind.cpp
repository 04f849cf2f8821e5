#include "models/page/PageBlockKind.h"

namespace nolvex {

namespace {

struct KindInfo {
  const char* name;
  const char* label;
  // The glyph's name in the bundled icon font.
  const char* icon;
  PageBlockGroup group;
  bool chart;
  bool placement;
};

using G = PageBlockGroup;

// One row per kind, in declaration order.
constexpr std::array<KindInfo, PageBlockKindX::kindCount> kKinds = {{
    {"heading", "Title & text", "title", G::write, false, false},
    {"subtitle", "Subtitle", "text_fields", G::write, false, false},
    {"text", "Text", "subject", G::write, false, false},
    {"checklist", "Checklist", "checklist", G::write, false, false},
    {"links", "Links", "link", G::write, false, false},
    {"code", "Code", "code", G::write, false, false},
    {"table", "Table", "grid_on", G::show, false, false},
    {"chart", "Bar chart", "bar_chart", G::show, true, false},
    {"callout", "Callout", "lightbulb_outline", G::write, false, false},
    {"quote", "Quote", "format_quote", G::write, false, false},
    {"divider", "Divider", "horizontal_rule", G::write, false, false},
    {"question", "Question", "quiz", G::sign, false, false},
    {"spacer", "Space", "height", G::write, false, false},
    {"image", "Image", "image", G::show, false, false},
    {"bullets", "Bullets", "format_list_bulleted", G::write, false, false},
    {"numbered", "Numbered", "format_list_numbered", G::write, false, false},
    {"chartLine", "Line chart", "show_chart", G::show, true, false},
    {"chartPie", "Pie chart", "pie_chart_outline", G::show, true, false},
    {"progress", "Progress", "linear_scale", G::show, true, false},
    {"signature", "Signature line", "draw", G::sign, false, false},
    {"signatureDrawn", "Sign here", "gesture", G::sign, false, false},
    {"tableOfContents", "Contents", "toc", G::write, false, false},
    {"pageTitle", "Title here", "badge", G::page, false, true},
    {"pageNotes", "Notes here", "notes", G::page, false, true},
    {"pageChecklist", "Checklist here", "checklist_rtl", G::page, false, true},
    {"pageCanvas", "Canvas here", "brush", G::page, false, true},
    {"pageBoard", "Board here", "dashboard", G::page, false, true},
    {"pageVoice", "Voice note here", "mic_none", G::page, false, true},
    {"pageAttachments", "Files here", "attach_file", G::page, false, true},
    {"frame", "Group", "space_dashboard", G::write, false, false},
    {"toggle", "Toggle", "arrow_drop_down_circle", G::write, false, false},
    {"button", "Button", "smart_button", G::write, false, false},
    {"gallery", "Gallery", "photo_library", G::show, false, false},
    {"file", "File", "insert_drive_file", G::show, false, false},
    {"voiceClip", "Recording", "graphic_eq", G::show, false, false},
    {"synced", "Synced block", "sync_alt", G::write, false, false},
    {"equation", "Equation", "functions", G::write, false, false},
    {"embed", "Embed", "web", G::show, false, false},
    {"profile", "Profile", "account_circle", G::show, false, false},
    {"stats", "Stats", "leaderboard", G::show, true, false},
    {"countdown", "Countdown", "hourglass_bottom", G::show, false, false},
}};

const KindInfo& info(PageBlockKind kind) {
  return kKinds[static_cast<size_t>(kind)];
}

}  // namespace

namespace PageBlockKindX {

const std::array<PageBlockKind, kindCount>& all() {
  static constexpr auto kinds = []() {
    std::array<PageBlockKind, kindCount> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<PageBlockKind>(i);
    return all;
  }();
  return kinds;
}

QString icon(PageBlockKind kind) {
  return QString::fromLatin1(info(kind).icon);
}

QString name(PageBlockKind kind) {
  return QString::fromLatin1(info(kind).name);
}

PageBlockKind parse(const std::optional<QString>& storedName) {
  if (!storedName) return PageBlockKind::heading;
  for (PageBlockKind kind : all()) {
    if (*storedName == QLatin1String(info(kind).name)) return kind;
  }
  return PageBlockKind::heading;
}

QString label(PageBlockKind kind) {
  return QString::fromUtf8(info(kind).label);
}

PageBlockGroup group(PageBlockKind kind) {
  return info(kind).group;
}

bool isChart(PageBlockKind kind) {
  return info(kind).chart;
}

bool isPlacement(PageBlockKind kind) {
  return info(kind).placement;
}

QString describe(PageBlockKind kind) {
  return QStringLiteral("PageBlockKind.") + name(kind);
}

}  // namespace PageBlockKindX

namespace PageBlockGroupX {

QString name(PageBlockGroup group) {
  switch (group) {
    case PageBlockGroup::write:
      return QStringLiteral("write");
    case PageBlockGroup::show:
      return QStringLiteral("show");
    case PageBlockGroup::sign:
      return QStringLiteral("sign");
    case PageBlockGroup::page:
      return QStringLiteral("page");
  }
  return QStringLiteral("write");
}

QString describe(PageBlockGroup group) {
  return QStringLiteral("PageBlockGroup.") + name(group);
}

}  // namespace PageBlockGroupX

}  // namespace nolvex
