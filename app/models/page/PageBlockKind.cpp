#include "models/page/PageBlockKind.h"

namespace nolvex {

namespace {

struct KindInfo {
  const char* name;
  const char* label;
  PageBlockGroup group;
  bool chart;
  bool placement;
};

using G = PageBlockGroup;

// One row per kind, in declaration order.
constexpr std::array<KindInfo, PageBlockKindX::kindCount> kKinds = {{
    {"heading", "Title & text", G::write, false, false},
    {"subtitle", "Subtitle", G::write, false, false},
    {"text", "Text", G::write, false, false},
    {"checklist", "Checklist", G::write, false, false},
    {"links", "Links", G::write, false, false},
    {"code", "Code", G::write, false, false},
    {"table", "Table", G::show, false, false},
    {"chart", "Bar chart", G::show, true, false},
    {"callout", "Callout", G::write, false, false},
    {"quote", "Quote", G::write, false, false},
    {"divider", "Divider", G::write, false, false},
    {"question", "Question", G::sign, false, false},
    {"spacer", "Space", G::write, false, false},
    {"image", "Image", G::show, false, false},
    {"bullets", "Bullets", G::write, false, false},
    {"numbered", "Numbered", G::write, false, false},
    {"chartLine", "Line chart", G::show, true, false},
    {"chartPie", "Pie chart", G::show, true, false},
    {"progress", "Progress", G::show, true, false},
    {"signature", "Signature line", G::sign, false, false},
    {"signatureDrawn", "Sign here", G::sign, false, false},
    {"tableOfContents", "Contents", G::write, false, false},
    {"pageTitle", "Title here", G::page, false, true},
    {"pageNotes", "Notes here", G::page, false, true},
    {"pageChecklist", "Checklist here", G::page, false, true},
    {"pageCanvas", "Canvas here", G::page, false, true},
    {"pageBoard", "Board here", G::page, false, true},
    {"pageVoice", "Voice note here", G::page, false, true},
    {"pageAttachments", "Files here", G::page, false, true},
    {"frame", "Group", G::write, false, false},
    {"toggle", "Toggle", G::write, false, false},
    {"button", "Button", G::write, false, false},
    {"gallery", "Gallery", G::show, false, false},
    {"file", "File", G::show, false, false},
    {"voiceClip", "Recording", G::show, false, false},
    {"synced", "Synced block", G::write, false, false},
    {"equation", "Equation", G::write, false, false},
    {"embed", "Embed", G::show, false, false},
    {"profile", "Profile", G::show, false, false},
    {"stats", "Stats", G::show, true, false},
    {"countdown", "Countdown", G::show, false, false},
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
