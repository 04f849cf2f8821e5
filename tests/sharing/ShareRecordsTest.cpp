/*
 * Pins down the plain values behind sharing, without a container, network or event loop. Ids are
 * minted from real and from scripted bytes, expiry choices are matched to labels and seconds, and
 * links go to JSON and back. The last test turns a task into a template and counts the files that
 * cannot travel with it.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "data/tables/TaskBlocks.h"
#include "models/share/Expiry.h"
#include "models/share/ShareIds.h"
#include "models/share/ShareLink.h"
#include "models/share/TemplateOf.h"

namespace nolvex::testing {
namespace {

// The name is needed: ShareLink::fromJson refuses a link whose template has none.
TaskTemplate planTemplate() {
  TaskTemplate made;
  made.name = QStringLiteral("Plan");
  made.at = QDateTime(QDate(2025, 6, 10), QTime(10, 15));
  return made;
}

TEST(ShareIdsTest, MintedIdsUseTheWholeAlphabetAndNothingElse) {
  QSet<QChar> seen;
  // 10,000 ids of 12 characters make 120,000 draws, close to 3,900 for each of 31 characters, so
  // one missing by chance is practically impossible.
  for (int i = 0; i < 10000; ++i) {
    const QString id = ShareIds::mint();
    ASSERT_EQ(id.size(), 12);
    ASSERT_TRUE(ShareIds::looksReal(id)) << id.toStdString();
    for (const QChar c : id) seen.insert(c);
  }
  EXPECT_EQ(seen.size(), ShareIds::kAlphabetSize);
  for (const char* never : {"i", "l", "o", "0", "1"}) {
    EXPECT_FALSE(seen.contains(QLatin1Char(never[0]))) << never;
  }
}

TEST(ShareIdsTest, BytesFrom248UpAreDrawnAgain) {
  // 248 is 8 × 31, so the bytes below it spread evenly over 31 characters by remainder, while
  // higher ones would favor the first few. 248 and 255 are skipped; 0 and 31 give a, 30 and 247 (7
  // × 31 + 30) give 9, and each 1 gives b.
  QList<int> bytes{248, 255, 0, 30, 31, 247};
  for (int i = 0; i < 8; ++i) bytes.append(1);
  int next = 0;
  const QString id = ShareIds::mintFrom([&] { return bytes[next++]; });
  EXPECT_EQ(id, QStringLiteral("a9a9bbbbbbbb"));
  // Twelve bytes used and two skipped: nothing is read beyond what the id needs.
  EXPECT_EQ(next, 14);
}

TEST(ShareIdsTest, LooksRealOnlyForTwelveAlphabetCharacters) {
  EXPECT_TRUE(ShareIds::looksReal(QStringLiteral("abcdefghjkmn")));
  EXPECT_TRUE(ShareIds::looksReal(QStringLiteral("23456789zzzz")));
  for (const char* bad :
       {"ABCDEFGHJKMN", "abcdefghjkm", "abcdefghjkmnp", "abcdefghjkm0", "abcdefghjkm1",
        "abcdefghjkmi", "abcdefghjkml", "abcdefghjkmo", "abcdef hjkmn", "abcdefghjkm-", ""}) {
    EXPECT_FALSE(ShareIds::looksReal(QString::fromUtf8(bad))) << bad;
  }
  // Eleven good characters and an accented letter make the right length, so only the alphabet
  // check can refuse this one.
  EXPECT_FALSE(ShareIds::looksReal(QStringLiteral("abcdefghjkm") + QChar(0x00E9)));
}

TEST(ExpiryTest, LabelsAndLifetimes) {
  struct Case {
    Expiry expiry;
    const char* label;
    std::optional<qint64> seconds;
  };
  // A month is a fixed 30 days, 30 × 86400 = 2592000 seconds, whatever the calendar says. The
  // choice without an end has no duration at all, which differs from a duration of zero.
  const Case cases[] = {{Expiry::hour, "An hour", 3600},
                        {Expiry::day, "A day", 86400},
                        {Expiry::week, "A week", 604800},
                        {Expiry::month, "A month", 2592000},
                        {Expiry::noEnd, "Forever", std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(expiryLabel(c.expiry), QString::fromUtf8(c.label));
    const auto duration = expiryDuration(c.expiry);
    EXPECT_EQ(duration ? std::optional<qint64>(duration->count()) : std::nullopt, c.seconds)
        << c.label;
  }
}

TEST(ShareLinkTest, WritesItsKeysInOrderWithLocalMillisecondTimes) {
  const QDateTime at(QDate(2025, 6, 10), QTime(10, 15, 0, 250));
  ShareLink link{QStringLiteral("abcdefghjkmn"), planTemplate(), at, at.addDays(7)};
  const Json json = link.toJson();
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  // This order is not alphabetical, so the test also fails if the JSON type sorts its keys.
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "template", "at", "until"}));
  // Local time with three digits of milliseconds and no zone suffix.
  EXPECT_EQ(json["at"], "2025-06-10T10:15:00.250");
  EXPECT_EQ(json["until"], "2025-06-17T10:15:00.250");
  EXPECT_EQ(json["template"]["name"], "Plan");

  link.until.reset();
  // A link without an end leaves the key out instead of writing null.
  EXPECT_FALSE(link.toJson().contains("until"));
  EXPECT_EQ(link.urlOn(QStringLiteral("example.org")),
            QStringLiteral("https://example.org/s/abcdefghjkmn"));
}

TEST(ShareLinkTest, ReadsBackWhatItWrites) {
  // The 250 ms matter: a format of whole seconds would lose them, and the times would no longer
  // compare equal.
  const QDateTime at(QDate(2025, 6, 10), QTime(10, 15, 0, 250));
  const ShareLink link{QStringLiteral("abcdefghjkmn"), planTemplate(), at, at.addSecs(3600)};
  const auto read = ShareLink::fromJson(link.toJson());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->id, link.id);
  EXPECT_EQ(read->at, at);
  EXPECT_EQ(read->until, link.until);
  EXPECT_EQ(read->templ.name, QStringLiteral("Plan"));
}

TEST(ShareLinkTest, LenientAndStrictFieldsOfAStoredLink) {
  const Json templ = planTemplate().toJson();
  const QDateTime epoch = QDateTime::fromSecsSinceEpoch(0);
  struct Case {
    const char* name;
    Json value;
    bool reads;
    std::optional<QDateTime> at = std::nullopt;
    bool hasUntil = false;
  };
  // A start time that is missing, null or unreadable text becomes the epoch, but a number there
  // refuses the link. An end of the wrong type is dropped, and the link then reads as having none.
  // The id must be non-empty text, though "x" shows its length is not checked here, and the
  // template must have a name.
  const Case cases[] = {
      {"no at", Json{{"id", "x"}, {"template", templ}}, true, epoch},
      {"null at", Json{{"id", "x"}, {"template", templ}, {"at", nullptr}}, true, epoch},
      {"unreadable at", Json{{"id", "x"}, {"template", templ}, {"at", "soon"}}, true, epoch},
      {"numeric at", Json{{"id", "x"}, {"template", templ}, {"at", 12}}, false},
      {"numeric until",
       Json{{"id", "x"}, {"template", templ}, {"at", "2025-06-10T10:00:00.000"}, {"until", 5}},
       true, QDateTime(QDate(2025, 6, 10), QTime(10, 0))},
      {"until text", Json{{"id", "x"}, {"template", templ}, {"until", "2025-06-11T10:00:00.000"}},
       true, epoch, true},
      {"empty id", Json{{"id", ""}, {"template", templ}}, false},
      {"numeric id", Json{{"id", 7}, {"template", templ}}, false},
      {"nameless template", Json{{"id", "x"}, {"template", Json{{"v", 1}}}}, false},
      {"no template", Json{{"id", "x"}}, false},
      {"not an object", Json::array({"x"}), false},
  };
  for (const Case& c : cases) {
    const auto read = ShareLink::fromJson(c.value);
    ASSERT_EQ(read.has_value(), c.reads) << c.name;
    if (!read) continue;
    // Only cases that read get this far, and each of those carries an expected time, so the
    // dereference holds.
    EXPECT_EQ(read->at, *c.at) << c.name;
    EXPECT_EQ(read->until.has_value(), c.hasUntil) << c.name;
  }
}

TEST(TemplateOfTest, CountsAttachmentsVoiceNoteAndDrawingBeforeThePages) {
  TaskBlock task;
  task.id = QStringLiteral("t1");
  task.title = QStringLiteral("  Write   report ");
  task.colorValue = 0xFF112233;
  task.originalPlannedSeconds = 5400;
  task.checklistJson = QStringLiteral(R"([{"id":"a","text":"draft","done":true}])");
  task.attachmentsJson = QStringLiteral(R"(["/home/me/a.pdf","/home/me/b.png"])");
  task.voiceNotePath = QStringLiteral("/home/me/voice.m4a");
  task.canvasStrokesJson = QStringLiteral("[]");
  task.tagsJson = QStringLiteral(R"(["work"])");
  // Two attachments, one voice note and one drawing. The drawing counts because its text is
  // present, even with an empty list of strokes.
  EXPECT_EQ(filesLeftBehindOf(task), 4);

  const QDateTime at(QDate(2025, 6, 10), QTime(10, 15));
  const TaskTemplate made = templateOf(task, QStringLiteral("sam"), at);
  EXPECT_EQ(made.missingFiles, 4);
  // Outer spaces are trimmed and inner runs shrink to one.
  EXPECT_EQ(made.name, QStringLiteral("Write report"));
  EXPECT_EQ(made.by, QStringLiteral("sam"));
  // Only the text of a step travels; its id and its done mark stay behind.
  EXPECT_EQ(made.checklist, QStringList{QStringLiteral("draft")});
  EXPECT_EQ(made.seconds, 5400);
  EXPECT_EQ(made.color, 0xFF112233u);
  EXPECT_EQ(made.tags, QStringList{QStringLiteral("work")});
  EXPECT_EQ(made.at, at);

  task.voiceNotePath.reset();
  task.canvasStrokesJson = QString();
  // For attachments an empty list counts as none, unlike the drawing, whose text has to be
  // cleared.
  task.attachmentsJson = QStringLiteral("[]");
  EXPECT_EQ(filesLeftBehindOf(task), 0);
}

}  // namespace
}  // namespace nolvex::testing
