/*
 * Pins the mapping between block kinds, their stored names and their enum positions. One table of
 * names drives a round trip: each name is parsed to a kind, the kind is compared with the table
 * index, and it is then turned back into its name. A second test fixes the fallback for names that
 * cannot be matched. The last test samples labels and groups, then walks the full set of kinds to
 * count flags and compare them with the groups.
 */
#include <gtest/gtest.h>

#include "models/page/PageBlockKind.h"

namespace nolvex {
namespace {

TEST(PageBlockKind, EveryStoredNameParsesBackToItsKindInDeclarationOrder) {
  // The position in this array is the expected enum value: "heading" must be 0 and "text" must be
  // 2. Inserting or reordering a kind therefore means changing the same position here.
  const char* names[] = {"heading",
                         "subtitle",
                         "text",
                         "checklist",
                         "links",
                         "code",
                         "table",
                         "chart",
                         "callout",
                         "quote",
                         "divider",
                         "question",
                         "spacer",
                         "image",
                         "bullets",
                         "numbered",
                         "chartLine",
                         "chartPie",
                         "progress",
                         "signature",
                         "signatureDrawn",
                         "tableOfContents",
                         "pageTitle",
                         "pageNotes",
                         "pageChecklist",
                         "pageCanvas",
                         "pageBoard",
                         "pageVoice",
                         "pageAttachments",
                         "frame",
                         "toggle",
                         "button",
                         "gallery",
                         "file",
                         "voiceClip",
                         "synced",
                         "equation",
                         "embed",
                         "profile",
                         "stats",
                         "countdown"};
  // This has to stop the test on a mismatch, because the loop runs to kindCount and would read
  // past the end of a shorter array.
  ASSERT_EQ(std::size(names), size_t(PageBlockKindX::kindCount));
  for (int i = 0; i < PageBlockKindX::kindCount; ++i) {
    const auto kind = PageBlockKindX::parse(QString::fromLatin1(names[i]));
    EXPECT_EQ(static_cast<int>(kind), i) << names[i];
    EXPECT_EQ(PageBlockKindX::name(kind), QString::fromLatin1(names[i]));
  }
}

// Matching is case-sensitive, so "Text" does not find text. It ends up as heading, exactly like an
// absent, unknown or empty name.
TEST(PageBlockKind, UnknownOrMiscasedNameReadsAsHeading) {
  for (const auto& stored : {std::optional<QString>(), std::optional<QString>("Text"),
                             std::optional<QString>("nope"), std::optional<QString>("")}) {
    EXPECT_EQ(PageBlockKindX::parse(stored), PageBlockKind::heading);
  }
}

TEST(PageBlockKind, LabelsGroupsAndFlags) {
  EXPECT_EQ(PageBlockKindX::label(PageBlockKind::heading), "Title & text");
  EXPECT_EQ(PageBlockKindX::label(PageBlockKind::voiceClip), "Recording");
  EXPECT_EQ(PageBlockKindX::label(PageBlockKind::pageAttachments), "Files here");
  EXPECT_EQ(PageBlockKindX::group(PageBlockKind::question), PageBlockGroup::sign);
  EXPECT_EQ(PageBlockKindX::group(PageBlockKind::countdown), PageBlockGroup::show);
  int charts = 0;
  int placements = 0;
  for (auto kind : PageBlockKindX::all()) {
    // Each bool adds 0 or 1, so the sums count the kinds that carry the flag.
    charts += PageBlockKindX::isChart(kind);
    placements += PageBlockKindX::isPlacement(kind);
    // The flag and the group must agree in both directions for each kind: a placement outside the
    // page group fails, and so does a page-group kind that is not a placement.
    EXPECT_EQ(PageBlockKindX::isPlacement(kind),
              PageBlockKindX::group(kind) == PageBlockGroup::page);
  }
  EXPECT_EQ(charts, 5);
  EXPECT_EQ(placements, 7);
  EXPECT_TRUE(PageBlockKindX::isChart(PageBlockKind::stats));
  EXPECT_EQ(PageBlockKindX::describe(PageBlockKind::chartPie), "PageBlockKind.chartPie");
}

}  // namespace
}  // namespace nolvex
