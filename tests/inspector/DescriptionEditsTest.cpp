/*
 * Checks the pure text functions behind the description editor and the small state that decides
 * whether the mention bar shows. The functions take a text with positions and give back the new
 * text with its selection, or nothing when the edit does not apply, so no widget is needed. The
 * bar's state is fed the mention under the caret again and again, and its answers tell whether
 * what is shown has changed.
 */
#include <gtest/gtest.h>

#include "models/inspector/DescriptionEdits.h"

namespace nolvex {
namespace {

TEST(DescriptionEdits, OnlyASingleTypedSlashCounts) {
  // The arguments are the text before, the text after and the caret. The result is the place of
  // the slash, one before the caret: caret 4 in "ab\n/" gives 3.
  EXPECT_EQ(typedSlashAt(QString(), QStringLiteral("/"), 1), 0);
  EXPECT_EQ(typedSlashAt(QStringLiteral("ab\n"), QStringLiteral("ab\n/"), 4), 3);
  EXPECT_EQ(typedSlashAt(QStringLiteral("ab"), QStringLiteral("a/b"), 2), 1);
  // Pasted with other characters, typed elsewhere than before the caret, or a deletion.
  EXPECT_EQ(typedSlashAt(QString(), QStringLiteral("/x"), 1), std::nullopt);
  // A single character was typed, but it is no slash.
  EXPECT_EQ(typedSlashAt(QStringLiteral("a"), QStringLiteral("ab"), 2), std::nullopt);
  // A slash does stand before the caret here, but the text became shorter, so it was not typed
  // just now.
  EXPECT_EQ(typedSlashAt(QStringLiteral("/ab"), QStringLiteral("/a"), 1), std::nullopt);
  // A caret at 0 has nothing before it, and one at 2 lies beyond the text of length 1. Both give
  // no slash and must not read outside the text.
  EXPECT_EQ(typedSlashAt(QString(), QStringLiteral("/"), 0), std::nullopt);
  EXPECT_EQ(typedSlashAt(QString(), QStringLiteral("/"), 2), std::nullopt);

  EXPECT_TRUE(slashStartsLine(QStringLiteral("/"), 0));
  EXPECT_TRUE(slashStartsLine(QStringLiteral("ab\n/"), 3));
  EXPECT_FALSE(slashStartsLine(QStringLiteral("a/"), 1));
  // A space before the slash is enough to make it no line start.
  EXPECT_FALSE(slashStartsLine(QStringLiteral("a /"), 2));
}

TEST(DescriptionEdits, RemovesTheSlashOnlyWhileItIsStillThere) {
  // The caret goes where the slash was, as an empty selection at 3.
  EXPECT_EQ(removeSlash(QStringLiteral("ab\n/"), 3), (MarkupEdit{QStringLiteral("ab\n"), 3, 3}));
  EXPECT_EQ(removeSlash(QStringLiteral("ab\nx"), 3), std::nullopt);
  // A position behind the end or below zero is refused like a missing slash, because the text may
  // have changed since the position was noted.
  EXPECT_EQ(removeSlash(QStringLiteral("ab"), 5), std::nullopt);
  EXPECT_EQ(removeSlash(QStringLiteral("ab"), -1), std::nullopt);
}

TEST(DescriptionEdits, LinksReplaceTheMentionWithTheToken) {
  // In the first case the span from 4 to 9, "[[pro", is replaced. The token "@[Project](t-1)" has
  // 15 characters, so the caret ends at 4 + 15 = 19. Brackets inside a title would break the
  // token, so they are dropped.
  const QString id = QStringLiteral("t-1");
  // Open link: replaced up to the caret only.
  EXPECT_EQ(linkOverMention(QStringLiteral("see [[pro x]]"), NixoMention{4, QStringLiteral("pro"), 9},
                            QStringLiteral("Project"), id),
            (MarkupEdit{QStringLiteral("see @[Project](t-1) x]]"), 19, 19}));
  // Closed right after the caret: the "]]" goes too.
  EXPECT_EQ(linkOverMention(QStringLiteral("see [[proj]] on"), NixoMention{4, QStringLiteral("proj"), 12},
                            QStringLiteral("Project"), id),
            (MarkupEdit{QStringLiteral("see @[Project](t-1) on"), 19, 19}));
  // Brackets leave the title; a title of brackets only is "untitled".
  EXPECT_EQ(linkOverMention(QStringLiteral("@a"), NixoMention{0, QStringLiteral("a"), 2},
                            QStringLiteral("a[b](c)"), id)
                .text,
            QStringLiteral("@[abc](t-1)"));
  EXPECT_EQ(linkOverMention(QStringLiteral("@a"), NixoMention{0, QStringLiteral("a"), 2},
                            QStringLiteral("[]()"), id)
                .text,
            QStringLiteral("@[untitled](t-1)"));
  // A mention beyond a text that shrank meanwhile is clamped to it.
  EXPECT_EQ(linkOverMention(QStringLiteral("ab"), NixoMention{5, QStringLiteral("x"), 9},
                            QStringLiteral("T"), id),
            (MarkupEdit{QStringLiteral("ab@[T](t-1)"), 11, 11}));
}

TEST(DescriptionEdits, TheLinkButtonReplacesTheSelectionOrAppends) {
  const QString id = QStringLiteral("t-2");
  // The ends may come in either order, as when selecting backwards: 8 and 5 cover "Sam". The token
  // has 11 characters, which puts the caret at 5 + 11 = 16.
  EXPECT_EQ(linkOverSelection(QStringLiteral("call Sam now"), 8, 5, QStringLiteral("Sam"), id),
            (MarkupEdit{QStringLiteral("call @[Sam](t-2) now"), 16, 16}));
  // An empty selection inserts at the caret and replaces nothing.
  EXPECT_EQ(linkOverSelection(QStringLiteral("ab"), 1, 1, QStringLiteral("X"), id),
            (MarkupEdit{QStringLiteral("a@[X](t-2)b"), 10, 10}));
  // -1 stands for no valid selection, and the token goes to the end of the text.
  EXPECT_EQ(linkOverSelection(QStringLiteral("ab"), -1, -1, QStringLiteral("X"), id),
            (MarkupEdit{QStringLiteral("ab@[X](t-2)"), 11, 11}));
}

TEST(DescriptionEdits, FormatOperationsActOnTheSelectionOrTheEnd) {
  EXPECT_EQ(wrapSelection(QString(), 0, 0, QStringLiteral("**")), (MarkupEdit{QStringLiteral("****"), 2, 2}));
  const MarkupEdit bold = wrapSelection(QStringLiteral("word"), 0, 4, QStringLiteral("**"));
  // Both ends move by the length of the opening marker, from 0 and 4 to 2 and 6, so the same word
  // stays selected.
  EXPECT_EQ(bold, (MarkupEdit{QStringLiteral("**word**"), 2, 6}));
  // Taking the markers off looks just outside the selection, which is why the result above can be
  // passed straight back in.
  EXPECT_EQ(wrapSelection(bold.text, bold.start, bold.end, QStringLiteral("**")),
            (MarkupEdit{QStringLiteral("word"), 0, 4}));
  // No valid selection (an outside update dropped it): at the end of the text.
  EXPECT_EQ(wrapSelection(QStringLiteral("ab"), -1, -1, QStringLiteral("**")),
            (MarkupEdit{QStringLiteral("ab****"), 4, 4}));

  // The caret is inside the line, at 3, but the prefix goes to the start of that line.
  EXPECT_EQ(prefixSelectedLines(QStringLiteral("call Sam"), 3, 3, QStringLiteral("todo")).text,
            QStringLiteral("- [ ] call Sam"));
  // Any other kind is a quote, and toggles off again.
  const MarkupEdit quoted = prefixSelectedLines(QStringLiteral("hm"), 0, 0, QStringLiteral("other"));
  EXPECT_EQ(quoted.text, QStringLiteral("> hm"));
  EXPECT_EQ(prefixSelectedLines(quoted.text, quoted.start, quoted.end, QStringLiteral("other")).text,
            QStringLiteral("hm"));

  EXPECT_EQ(sizeSelectedLines(QStringLiteral("Plan"), 0, 0, 1).text, QStringLiteral("# Plan"));
  // Going down by more than the heading has stops at plain text.
  EXPECT_EQ(sizeSelectedLines(QStringLiteral("## Plan"), 0, 0, -4).text, QStringLiteral("Plan"));
}

TEST(MentionBarState, EscapeKeepsTheBarClosedForThatMentionOnly) {
  MentionBarState bar;
  EXPECT_FALSE(bar.dismiss());  // nothing shows: the key goes on
  EXPECT_TRUE(bar.refresh(NixoMention{0, QStringLiteral("an"), 3}));
  EXPECT_FALSE(bar.refresh(NixoMention{0, QStringLiteral("an"), 3}));  // same start and query
  EXPECT_TRUE(bar.refresh(NixoMention{0, QStringLiteral("ann"), 4}));

  // True means that a shown bar was closed, so the caller can tell whether the Escape key was used
  // up.
  EXPECT_TRUE(bar.dismiss());
  EXPECT_FALSE(bar.shown());
  EXPECT_FALSE(bar.refresh(NixoMention{0, QStringLiteral("anne"), 5}));  // same mention
  EXPECT_FALSE(bar.shown());
  EXPECT_TRUE(bar.refresh(NixoMention{7, QStringLiteral("bo"), 10}));  // a mention elsewhere
  // The mention at 7 is a different one by its start, so the earlier dismissal at 0 no longer
  // counts.
  EXPECT_EQ(bar.shown()->start, 7);
  // Once the caret left the dismissed mention, returning to it shows the bar again.
  EXPECT_TRUE(bar.dismiss());
  // Nothing was showing, so losing the mention is no visible change. It does forget the dismissal,
  // as the next line proves.
  EXPECT_TRUE(bar.refresh(std::nullopt) == false);
  EXPECT_TRUE(bar.refresh(NixoMention{7, QStringLiteral("bo"), 10}));
}

TEST(MentionBarState, TheLinkJustWrittenNeverReopensTheBar) {
  MentionBarState bar;
  bar.refresh(NixoMention{4, QStringLiteral("pro"), 7});
  const MarkupEdit linked = linkOverMention(QStringLiteral("see @pro"), *bar.shown(),
                                            QStringLiteral("Project"), QStringLiteral("t-9"));
  // The token starts with "@" at the same place as the mention it replaced. Marking that start
  // keeps the bar from taking the fresh link for a new mention.
  bar.linkedAt(4);
  EXPECT_FALSE(bar.shown());
  EXPECT_FALSE(bar.refresh(nixoMentionAt(linked.text, int(linked.start))));
  EXPECT_FALSE(bar.shown());
  // An "@" typed further on has another start, so the bar opens as usual.
  EXPECT_TRUE(bar.refresh(nixoMentionAt(linked.text + QStringLiteral(" @x"), int(linked.text.size()) + 3)));
}

}  // namespace
}  // namespace nolvex
