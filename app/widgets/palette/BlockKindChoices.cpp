#include "widgets/palette/BlockKindChoices.h"

#include <QHash>

namespace nolvex::BlockKindChoices {

const std::vector<PageBlockKind>& selectable() {
  static const std::vector<PageBlockKind> kinds = [] {
    std::vector<PageBlockKind> all;
    for (PageBlockKind kind : PageBlockKindX::all()) {
      if (!PageBlockKindX::isPlacement(kind) && kind != PageBlockKind::table) all.push_back(kind);
    }
    return all;
  }();
  return kinds;
}

std::vector<PageBlockKind> offered(const QString& query) {
  const QString q = query.trimmed().toLower();
  std::vector<PageBlockKind> kinds;
  for (PageBlockKind kind : selectable()) {
    if (q.isEmpty() || PageBlockKindX::label(kind).toLower().contains(q)) kinds.push_back(kind);
  }
  return kinds;
}

QString icon(PageBlockKind kind) {
  using K = PageBlockKind;
  static const QHash<K, QString> icons{
      {K::heading, "title"},
      {K::subtitle, "text_fields"},
      {K::text, "subject"},
      {K::checklist, "checklist"},
      {K::links, "link"},
      {K::code, "code"},
      {K::chart, "bar_chart"},
      {K::callout, "lightbulb_outline"},
      {K::quote, "format_quote"},
      {K::divider, "horizontal_rule"},
      {K::question, "quiz"},
      {K::spacer, "height"},
      {K::image, "image"},
      {K::bullets, "format_list_bulleted"},
      {K::numbered, "format_list_numbered"},
      {K::chartLine, "show_chart"},
      {K::chartPie, "pie_chart_outline"},
      {K::progress, "linear_scale"},
      {K::signature, "draw"},
      {K::signatureDrawn, "gesture"},
      {K::tableOfContents, "toc"},
      {K::frame, "space_dashboard"},
      {K::toggle, "arrow_drop_down_circle"},
      {K::button, "smart_button"},
      {K::gallery, "photo_library"},
      {K::file, "insert_drive_file"},
      {K::voiceClip, "graphic_eq"},
      {K::synced, "sync_alt"},
      {K::equation, "functions"},
      {K::embed, "web"},
      {K::profile, "account_circle"},
      {K::stats, "leaderboard"},
      {K::countdown, "hourglass_bottom"},
  };
  return icons.value(kind, QStringLiteral("add_box"));
}

QString groupLabel(PageBlockKind kind) {
  return PageBlockGroupX::name(PageBlockKindX::group(kind)).toUpper();
}

}  // namespace nolvex::BlockKindChoices
