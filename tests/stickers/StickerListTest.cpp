/*
 * Checks the built-in sticker list, its search, and the file names made from sticker ids. The list
 * test ties each entry's id, URL and file name together, so an entry changed in only one of them
 * is caught. The search tests compare exact lists of names, which fixes the order as well as the
 * matches. The last test feeds in ids with separators, dots and other awkward characters and
 * checks that each still names a file directly inside the folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "BuildSettings.h"
#include "state/stickers/StickerCache.h"
#include "utils/stickers/NotoAnimatedEmoji.h"

namespace nolvex {
namespace {

QStringList namesOf(const std::vector<Sticker>& stickers) {
  QStringList names;
  for (const Sticker& sticker : stickers) names.append(sticker.name);
  return names;
}

TEST(StickerList, HoldsSixtyFiveDistinctStickersOnTheBuildsImageHost) {
  const std::vector<Sticker>& all = NotoAnimatedEmoji::all();
  ASSERT_EQ(all.size(), 65u);
  // Sets drop duplicates, so finding 65 entries in each after the loop proves that no id and no
  // name occurs twice.
  QSet<QString> ids, names;
  const QUrl host(QString::fromUtf8(build::kStickerHostUrl));
  for (const Sticker& sticker : all) {
    SCOPED_TRACE(sticker.id.toStdString());
    ids.insert(sticker.id);
    names.insert(sticker.name);
    EXPECT_TRUE(sticker.id.startsWith(QStringLiteral("noto-")));
    EXPECT_EQ(sticker.name, sticker.name.toLower());
    EXPECT_GE(sticker.keywords.size(), 2);
    EXPECT_LE(sticker.keywords.size(), 4);
    for (const QString& keyword : sticker.keywords) EXPECT_EQ(keyword, keyword.toLower());
    EXPECT_EQ(sticker.url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(sticker.url.host(), host.host());
    // mid(5) cuts off the "noto-" prefix, so "noto-1f600" must have the path
    // /s/e/notoemoji/latest/1f600/512.webp.
    EXPECT_EQ(sticker.url.path(), QStringLiteral("/s/e/notoemoji/latest/") + sticker.id.mid(5) +
                                      QStringLiteral("/512.webp"));
    // Every built-in id is already a safe file name.
    EXPECT_EQ(StickerCache::name(sticker), sticker.id + QStringLiteral(".webp"));
  }
  EXPECT_EQ(ids.size(), 65);
  EXPECT_EQ(names.size(), 65);

  EXPECT_EQ(all[0].id, QStringLiteral("noto-1f600"));
  EXPECT_EQ(all[0].name, QStringLiteral("grin"));
  // This id contains an underscore, which has to survive in both the path and the file name.
  EXPECT_EQ(all[37].id, QStringLiteral("noto-270c_fe0f"));
  EXPECT_EQ(all[37].url.path(), QStringLiteral("/s/e/notoemoji/latest/270c_fe0f/512.webp"));
  EXPECT_EQ(StickerCache::name(all[37]), QStringLiteral("noto-270c_fe0f.webp"));
  EXPECT_EQ(all[40].id, QStringLiteral("noto-1f389"));
}

TEST(StickerList, SearchTrimsAndLowerCasesTheQueryAndKeepsListOrder) {
  struct Case {
    const char* query;
    QStringList expected;
  };
  // "  LOVE " is compared as "love". A match may start inside a text, as "laugh" does in "crying
  // laughing".
  const Case cases[] = {
      {"  LOVE ",
       {"heart eyes", "smiling hearts", "blowing kiss", "red heart", "sparkling heart"}},
      {"laugh", {"crying laughing", "rolling laughing"}},
      {"Party", {"party face", "party popper"}},
      // "well done" is one keyword: a query may hold a blank.
      {"well d", {"clap"}},
      // "zzz" is a keyword of "sleeping", so it is no query without a match.
      {"zzz", {"sleeping"}},
      {"qqq", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(namesOf(NotoAnimatedEmoji::search(QString::fromUtf8(c.query))), c.expected);
  }
  // A query that is empty, or empty once trimmed, returns the whole list rather than nothing.
  EXPECT_EQ(NotoAnimatedEmoji::search(QString()).size(), 65u);
  EXPECT_EQ(NotoAnimatedEmoji::search(QStringLiteral("   ")).size(), 65u);
  EXPECT_EQ(namesOf(NotoAnimatedEmoji::search(QString())), namesOf(NotoAnimatedEmoji::all()));
}

TEST(StickerList, KeywordsAreComparedAsStoredAndNamesLowerCased) {
  const Sticker odd{QStringLiteral("noto-x"), QStringLiteral("Big Grin"), {},
                    {QStringLiteral("Shouty")}};
  EXPECT_TRUE(odd.matches(QStringLiteral("big")));
  EXPECT_TRUE(odd.matches(QStringLiteral("BIG G")));
  // The query is lower-cased, a stored keyword is not.
  EXPECT_FALSE(odd.matches(QStringLiteral("shouty")));
  // Without its first letter the query is found inside "Shouty", since the capital S is all that
  // kept "shouty" from matching.
  EXPECT_TRUE(odd.matches(QStringLiteral("houty")));
}

TEST(StickerNames, EveryUnsafeCharacterBecomesAnUnderscoreAndStaysInTheFolder) {
  struct Case {
    QString id;
    QString expected;
  };
  // Each replaced character gives one underscore, while dots stay: "a/../b" becomes "a_.._b". The
  // accented letter is two bytes in UTF-8 but one QChar, hence a single underscore. ".." only
  // turns into a plain file name through the added extension.
  const Case cases[] = {
      {"noto-1f600", "noto-1f600.webp"},
      {"noto-270c_fe0f", "noto-270c_fe0f.webp"},
      {"a/../b", "a_.._b.webp"},
      {"../../etc/passwd", ".._.._etc_passwd.webp"},
      {"..\\..\\x", ".._.._x.webp"},
      {"/abs/path", "_abs_path.webp"},
      {"..", "...webp"},
      {"sp ace:colon*", "sp_ace_colon_.webp"},
      {QString::fromUtf8("caf\xc3\xa9"), "caf_.webp"},
      {QStringLiteral("nul") + QChar(0) + QStringLiteral("x"), "nul_x.webp"},
  };
  const QDir folder(QStringLiteral("/tmp/sticker-folder"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id.toStdString());
    const QString name = StickerCache::name(Sticker{c.id, {}, {}, {}});
    EXPECT_EQ(name, c.expected);
    EXPECT_FALSE(name.contains(QLatin1Char('/')));
    // Resolved against the folder, the name is a file directly inside it.
    const QFileInfo file(folder.filePath(name));
    // cleanPath resolves any ".." in the directory part, so a name that climbed out of the folder
    // would give a different path here.
    EXPECT_EQ(QDir::cleanPath(file.absolutePath()), folder.absolutePath());
    EXPECT_EQ(file.fileName(), name);
  }
}

}  // namespace
}  // namespace nolvex
