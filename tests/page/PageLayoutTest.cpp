/*
 * Checks how page layouts, content frames and countdown targets move between stored text and
 * values, and what is tolerated on the way. Layout text is decoded into blocks plus a list of
 * hidden sections, changed through calls that return new layouts, and encoded in the shortest form
 * that holds it. Odd but readable input falls back to defaults, while broken JSON or a wrongly
 * typed block field gives an error. The countdown and location tests cover the text shown to the
 * user.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "core/JsonRead.h"
#include "models/page/ContentFrame.h"
#include "models/page/PageBlockHome.h"
#include "models/page/PageCountdown.h"
#include "models/page/PageLayout.h"

namespace nolvex {
namespace {

// Uses EXPECT because the ASSERT macros return without a value and cannot be used in a function
// that returns one. After a failed decode the caller gets an empty layout.
PageLayout decodedLayout(const std::optional<QString>& text) {
  auto layout = PageLayout::decode(text);
  EXPECT_TRUE(layout.ok()) << layout.error().toStdString();
  return layout.valueOr({});
}

TEST(PageLayout, DecodesBothFormsAndDropsUnknownSections) {
  for (const auto& text : {std::optional<QString>(), std::optional<QString>(""),
                           std::optional<QString>("42"), std::optional<QString>("\"x\"")}) {
    const PageLayout layout = decodedLayout(text);
    EXPECT_TRUE(layout.blocks.isEmpty());
    EXPECT_TRUE(layout.hidden.isEmpty());
  }
  // Unknown names, non-strings and repeats drop out of the hidden list, leaving title once. The
  // block without a kind reads as heading, and encoding then writes that kind explicitly.
  const PageLayout object = decodedLayout(R"({"b":[{"id":"a"}],"h":["title","nope",3,"title"]})");
  EXPECT_EQ(object.blocks.size(), 1);
  EXPECT_EQ(object.hidden, QList<PageSection>({PageSection::title}));
  EXPECT_EQ(object.encode(), R"({"b":[{"id":"a","k":"heading"}],"h":["title"]})");
  EXPECT_EQ(decodedLayout(R"([{"id":"a","k":"text"}])").blocks.first().kind, PageBlockKind::text);
  EXPECT_TRUE(decodedLayout(R"({"b":5,"h":"title"})").hidden.isEmpty());
}

TEST(PageLayout, UnreadableTextIsAFailureNotAnEmptyPage) {
  // Failure has to stay distinct from an empty layout, since a caller could not otherwise tell
  // unreadable text from a page without blocks. The error prefix separates text that is not JSON
  // from a field of the wrong type.
  const auto malformed = PageLayout::decode(QStringLiteral("[{\"id\":"));
  ASSERT_FALSE(malformed.ok());
  EXPECT_TRUE(malformed.error().startsWith(kJsonFormatError));
  const auto wrongType = PageLayout::decode(QStringLiteral(R"({"b":[{"id":"a","t":5}]})"));
  ASSERT_FALSE(wrongType.ok());
  EXPECT_TRUE(wrongType.error().startsWith(kJsonTypeError));
}

TEST(PageLayout, EncodesNothingAPlainListOrTheObjectForm) {
  // An empty layout encodes to no value, and blocks alone to a plain list. As soon as a section is
  // hidden the object form is used, with "b" written even when it is empty.
  EXPECT_FALSE(PageLayout{}.encode().has_value());
  const PageLayout blocks{{{.id = "a", .kind = PageBlockKind::text}}, {}};
  EXPECT_EQ(blocks.encode(), R"([{"id":"a","k":"text"}])");
  EXPECT_EQ(PageLayout{}.toggle(PageSection::comments).encode(), R"({"b":[],"h":["comments"]})");
  const PageLayout twice = PageLayout{}.toggle(PageSection::voice).toggle(PageSection::title);
  EXPECT_EQ(twice.hidden, QList<PageSection>({PageSection::voice, PageSection::title}));
  // In memory the hidden sections keep the order in which they were toggled, but the encoded order
  // is fixed, so the same set gives the same text.
  EXPECT_EQ(twice.encode(), R"({"b":[],"h":["title","voice"]})");
  EXPECT_TRUE(twice.toggle(PageSection::voice).shows(PageSection::voice));
}

TEST(PageLayout, FocusedFullAndPlacement) {
  const PageLayout focused = PageLayout{}.focused();
  EXPECT_TRUE(focused.isFocused());
  // Showing or hiding one more section ends focus, whereas adding blocks does not, because only
  // the hidden sections decide it.
  EXPECT_FALSE(focused.toggle(PageSection::board).isFocused());
  EXPECT_TRUE(focused.full().hidden.isEmpty());
  const PageLayout withBlock =
      focused.copyWith({.blocks = QList<PageBlock>{{.id = "a", .kind = PageBlockKind::text}}});
  EXPECT_TRUE(withBlock.isFocused());
  EXPECT_EQ(withBlock.blocks.size(), 1);

  const PageLayout placed{{{.id = "f",
                            .kind = PageBlockKind::frame,
                            .children = {{.id = "n", .kind = PageBlockKind::pageNotes}}},
                           {.id = "v", .kind = PageBlockKind::pageVoice}},
                          {}};
  // The count includes the block nested in the frame. Placement searches that same depth, so the
  // pageNotes inside f places the description section.
  EXPECT_EQ(placed.allBlocks().size(), 3);
  EXPECT_TRUE(placed.isPlaced(PageSection::description));
  EXPECT_TRUE(placed.isPlaced(PageSection::voice));
  EXPECT_FALSE(placed.isPlaced(PageSection::title));
  for (PageBlockKind kind : PageBlockKindX::all()) {
    // For a kind that is not a placement the optional is empty, and an empty optional is unequal
    // to any section, so this check holds for those kinds too.
    EXPECT_NE(PageSectionX::forPlacement(kind), PageSection::comments);
    EXPECT_EQ(PageSectionX::forPlacement(kind).has_value(), PageBlockKindX::isPlacement(kind));
  }
}

TEST(ContentFrame, ReadsOnlyProperCrops) {
  const auto read = [](const char* text) { return ContentFrame::fromJson(Json::parse(text)); };
  // The four numbers are left, top, right and bottom: right 5 lies before left 10, so the crop is
  // refused. Zero width, a string entry or fewer than four numbers also leave it unset.
  EXPECT_FALSE(read(R"({"c":[10,10,5,20]})").crop.has_value());
  EXPECT_FALSE(read(R"({"c":[0,0,0,5]})").crop.has_value());
  EXPECT_FALSE(read(R"({"c":[0,0,"5",5]})").crop.has_value());
  EXPECT_FALSE(read(R"({"c":[0,0,5]})").crop.has_value());
  // Entries after the fourth are ignored, and "h" counts only as a real boolean, so 1 does not
  // hide the frame.
  const ContentFrame cropped = read(R"({"c":[0,0,100,50,7],"h":1})");
  ASSERT_TRUE(cropped.crop.has_value());
  EXPECT_EQ(cropped.crop->toRectF(), QRectF(0, 0, 100, 50));
  EXPECT_FALSE(cropped.hidden);
  EXPECT_EQ(dumpJsonUtf8(cropped.copyWith({.hidden = true}).toJson()),
            R"({"c":[0.0,0.0,100.0,50.0],"h":true})");
  EXPECT_EQ(dumpJsonUtf8(ContentFrame{}.toJson()), "{}");
  EXPECT_TRUE(read("[1]").isDefault());
  // When both are given, clearCrop wins over a new crop.
  EXPECT_FALSE(cropped.copyWith({.crop = CropRect{1, 1, 2, 2}, .clearCrop = true}).crop);
}

TEST(PageCountdown, RemainingTimeText) {
  const QDateTime now(QDate(2025, 6, 10), QTime(10, 0), Qt::UTC);
  struct Case {
    qint64 ms;
    const char* text;
  };
  // The two largest units are shown and the rest is cut off, not rounded. 90061000 ms is 1 day, 1
  // hour, 1 minute and 1 second, giving "1d 1h", and 59900 ms gives 59 seconds. Less than one
  // whole second reads as "Now", as does a time already past.
  for (const Case& c : {Case{90061000, "1d 1h"}, Case{3725000, "1h 2m"}, Case{59900, "0m 59s"},
                        Case{1000, "0m 1s"}, Case{500, "Now"}, Case{-5000, "Now"}}) {
    EXPECT_EQ(PageCountdown::remaining(now.addMSecs(c.ms), now), c.text) << c.ms;
  }
}

TEST(PageCountdown, StoredTarget) {
  const QDateTime target(QDate(2025, 12, 31), QTime(23, 59, 5, 120), Qt::UTC);
  const QString stored = PageCountdown::encode(target);
  EXPECT_EQ(stored, "2025-12-31T23:59:05.120Z");
  const PageBlock block{.kind = PageBlockKind::countdown, .links = {" " + stored + " "}};
  EXPECT_EQ(PageCountdown::at(block), target);
  // Targets are stored in UTC with milliseconds, so 02:00 at an offset of 3600 seconds becomes
  // 01:00.
  EXPECT_EQ(PageCountdown::encode(QDateTime(QDate(2025, 1, 1), QTime(2, 0), QTimeZone(3600))),
            "2025-01-01T01:00:00.000Z");
  for (const QStringList& links : {QStringList(), QStringList({" "}), QStringList({"soon"})}) {
    EXPECT_FALSE(PageCountdown::at({.kind = PageBlockKind::countdown, .links = links}));
  }
  // A date without a time means midnight in local time, not in UTC.
  EXPECT_EQ(PageCountdown::at({.kind = PageBlockKind::countdown, .links = {"2025-03-04"}}),
            QDateTime(QDate(2025, 3, 4), QTime(0, 0), Qt::LocalTime));
}

TEST(PageBlockHome, LocationText) {
  EXPECT_EQ((PageBlockHome{"t", "Plan", 1, {}}.where()), "Plan");
  // The page number appears only from page 2 on or later; 0 and 1 both give the bare title.
  EXPECT_EQ((PageBlockHome{"t", "Plan", 0, {}}.where()), "Plan");
  EXPECT_EQ((PageBlockHome{"t", "Plan", 3, {}}.where()), "Plan · page 3");
}

}  // namespace
}  // namespace nolvex
