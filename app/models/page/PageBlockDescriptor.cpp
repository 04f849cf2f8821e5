/*
 * Holds a constant table of per-kind facts and a lookup that turns a kind into its row. A row
 * names just what differs from the defaults in PageBlockDescriptor, and its designated
 * initializers must keep that struct's field order. Row order must match the declaration order of
 * the kinds, because the lookup uses the kind as an index; the static_assert stops the build when
 * they disagree. Agent ranks follow their own order: bullets has 6 although its row comes after
 * question with 19. The ranks run from 1 to 20 without gaps or repeats, which a newly ranked kind
 * has to preserve.
 */
#include "models/page/PageBlockDescriptor.h"

#include "core/KindTable.h"

namespace nolvex {

namespace {

using K = PageBlockKind;
using G = PageBlockGroup;
using S = PageSection;
using Blank = BlankContent;
using Empty = EmptyWhen;
using Shared = SharedCleaning;

// One row per kind, in declaration order.
// clang-format off
constexpr std::array<PageBlockDescriptor, PageBlockKindX::kindCount> kDescriptors{{
    {.kind = K::heading, .name = "heading", .label = "Title & text", .icon = "title",
     .group = G::write, .headline = true, .slashWords = "heading|h1|title|header", .agentRank = 1},
    {.kind = K::subtitle, .name = "subtitle", .label = "Subtitle", .icon = "text_fields",
     .group = G::write, .headline = true, .slashWords = "subtitle|h2|subheading", .agentRank = 2},
    {.kind = K::text, .name = "text", .label = "Text", .icon = "subject", .group = G::write,
     .slashWords = "text|paragraph|note|p", .agentRank = 3},
    {.kind = K::checklist, .name = "checklist", .label = "Checklist", .icon = "checklist",
     .group = G::write, .blank = Blank::oneCheck, .shared = Shared::ticks,
     .slashWords = "checklist|todo|task|checkbox", .agentRank = 4},
    {.kind = K::links, .name = "links", .label = "Links", .icon = "link", .group = G::write,
     .blank = Blank::oneLine, .slashWords = "links|link|related", .agentRank = 5},
    {.kind = K::code, .name = "code", .label = "Code", .icon = "code", .group = G::write,
     .slashWords = "code|snippet", .agentRank = 8},
    {.kind = K::table, .name = "table", .label = "Table", .icon = "grid_on", .group = G::show,
     .slashWords = "table|grid", .agentRank = 9},
    {.kind = K::chart, .name = "chart", .label = "Bar chart", .icon = "bar_chart",
     .group = G::show, .chart = true, .blank = Blank::oneBar, .slashWords = "chart|bar|graph",
     .agentRank = 10},
    {.kind = K::callout, .name = "callout", .label = "Callout", .icon = "lightbulb_outline",
     .group = G::write, .headline = true, .slashWords = "callout|aside|info", .agentRank = 14},
    {.kind = K::quote, .name = "quote", .label = "Quote", .icon = "format_quote",
     .group = G::write, .slashWords = "quote|blockquote", .agentRank = 15},
    {.kind = K::divider, .name = "divider", .label = "Divider", .icon = "horizontal_rule",
     .group = G::write, .empty = Empty::never, .slashWords = "divider|rule|line|separator",
     .agentRank = 16},
    {.kind = K::question, .name = "question", .label = "Question", .icon = "quiz",
     .group = G::sign, .empty = Empty::noTitle, .shared = Shared::answers,
     .slashWords = "question|ask|prompt", .agentRank = 19},
    {.kind = K::spacer, .name = "spacer", .label = "Space", .icon = "height", .group = G::write,
     .empty = Empty::never, .slashWords = "spacer|space|gap", .agentRank = 17},
    {.kind = K::image, .name = "image", .label = "Image", .icon = "image", .group = G::show,
     .empty = Empty::noPicture, .shared = Shared::picture, .slashWords = "image|picture|photo",
     .agentRank = 18},
    {.kind = K::bullets, .name = "bullets", .label = "Bullets", .icon = "format_list_bulleted",
     .group = G::write, .blank = Blank::oneLine, .slashWords = "bullets|list|bulleted",
     .agentRank = 6},
    {.kind = K::numbered, .name = "numbered", .label = "Numbered", .icon = "format_list_numbered",
     .group = G::write, .blank = Blank::oneLine, .slashWords = "numbered|ordered|steps",
     .agentRank = 7},
    {.kind = K::chartLine, .name = "chartLine", .label = "Line chart", .icon = "show_chart",
     .group = G::show, .chart = true, .blank = Blank::oneBar, .slashWords = "line chart|trend",
     .agentRank = 11},
    {.kind = K::chartPie, .name = "chartPie", .label = "Pie chart", .icon = "pie_chart_outline",
     .group = G::show, .chart = true, .blank = Blank::oneBar, .slashWords = "pie|pie chart",
     .agentRank = 12},
    {.kind = K::progress, .name = "progress", .label = "Progress", .icon = "linear_scale",
     .group = G::show, .chart = true, .blank = Blank::oneBar, .slashWords = "progress|bar",
     .agentRank = 13},
    {.kind = K::signature, .name = "signature", .label = "Signature line", .icon = "draw",
     .group = G::sign, .empty = Empty::never, .agentRank = 20},
    {.kind = K::signatureDrawn, .name = "signatureDrawn", .label = "Sign here", .icon = "gesture",
     .group = G::sign, .shared = Shared::ink},
    {.kind = K::tableOfContents, .name = "tableOfContents", .label = "Contents", .icon = "toc",
     .group = G::write, .slashWords = "contents|toc|outline"},
    {.kind = K::pageTitle, .name = "pageTitle", .label = "Title here", .icon = "badge",
     .group = G::page, .places = S::title, .headline = true},
    {.kind = K::pageNotes, .name = "pageNotes", .label = "Notes here", .icon = "notes",
     .group = G::page, .places = S::description},
    {.kind = K::pageChecklist, .name = "pageChecklist", .label = "Checklist here",
     .icon = "checklist_rtl", .group = G::page, .places = S::checklist},
    {.kind = K::pageCanvas, .name = "pageCanvas", .label = "Canvas here", .icon = "brush",
     .group = G::page, .places = S::canvas},
    {.kind = K::pageBoard, .name = "pageBoard", .label = "Board here", .icon = "dashboard",
     .group = G::page, .places = S::board},
    {.kind = K::pageVoice, .name = "pageVoice", .label = "Voice note here", .icon = "mic_none",
     .group = G::page, .places = S::voice},
    {.kind = K::pageAttachments, .name = "pageAttachments", .label = "Files here",
     .icon = "attach_file", .group = G::page, .places = S::attachments},
    {.kind = K::frame, .name = "frame", .label = "Group", .icon = "space_dashboard",
     .group = G::write, .empty = Empty::never, .slashWords = "frame|group|columns"},
    {.kind = K::toggle, .name = "toggle", .label = "Toggle", .icon = "arrow_drop_down_circle",
     .group = G::write, .headline = true, .empty = Empty::never,
     .slashWords = "toggle|collapse|details|fold"},
    {.kind = K::button, .name = "button", .label = "Button", .icon = "smart_button",
     .group = G::write, .slashWords = "button|cta"},
    {.kind = K::gallery, .name = "gallery", .label = "Gallery", .icon = "photo_library",
     .group = G::show, .shared = Shared::fileLinks, .slashWords = "gallery|images|photos"},
    {.kind = K::file, .name = "file", .label = "File", .icon = "insert_drive_file",
     .group = G::show, .empty = Empty::noTarget, .shared = Shared::fileLinks,
     .slashWords = "file|attachment"},
    {.kind = K::voiceClip, .name = "voiceClip", .label = "Recording", .icon = "graphic_eq",
     .group = G::show, .empty = Empty::noTarget, .shared = Shared::fileLinks},
    {.kind = K::synced, .name = "synced", .label = "Synced block", .icon = "sync_alt",
     .group = G::write, .empty = Empty::noSource, .slashWords = "synced|sync|mirror|reuse"},
    {.kind = K::equation, .name = "equation", .label = "Equation", .icon = "functions",
     .group = G::write, .slashWords = "equation|math|tex|latex"},
    {.kind = K::embed, .name = "embed", .label = "Embed", .icon = "web", .group = G::show,
     .empty = Empty::noTarget, .shared = Shared::webLinkOnly,
     .slashWords = "embed|bookmark|preview|web"},
    {.kind = K::profile, .name = "profile", .label = "Profile", .icon = "account_circle",
     .group = G::show, .slashWords = "profile|bio|about me|avatar"},
    {.kind = K::stats, .name = "stats", .label = "Stats", .icon = "leaderboard", .group = G::show,
     .chart = true, .blank = Blank::oneBar, .slashWords = "stats|numbers|figures|metrics"},
    {.kind = K::countdown, .name = "countdown", .label = "Countdown", .icon = "hourglass_bottom",
     .group = G::show, .slashWords = "countdown|deadline|launch"},
}};
// clang-format on

static_assert(rowsFollowKinds(kDescriptors), "one row per page block kind, in declaration order");

}  // namespace

// Uses the kind's numeric value as the index, without a search, so the kind must be a declared
// one: operator[] does no range check. The reference points into static storage and stays valid
// for the whole run. PageBlock::isEmpty reads the row's empty rule and blankPageBlock its blank
// content, so editing a row changes both: a new progress block starts with one bar and is
// therefore not empty. Slash words and agent rank are independent, as signature has rank 20 but no
// words, and a word may serve several kinds, as "bar" does for chart and progress.
const PageBlockDescriptor& PageBlockDescriptors::of(PageBlockKind kind) {
  return kDescriptors[static_cast<std::size_t>(kind)];
}

}  // namespace nolvex
