/*
 * Checks templates from JSON to finished task and back. Reading falls back key by key, building
 * from a task clamps and tidies, and sharing strips answers, ticks and file paths while counting
 * the files left behind. Applying a template runs against the fixture's repository and database,
 * and the resulting row, its pages and its undo steps are then read back. The order of undo and
 * redo calls there matters, since both walk the same history.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "models/canvas/CanvasContent.h"
#include "models/task/TaskBlockX.h"
#include "models/template/Templates.h"
#include "state/repository/PageStore.h"
#include "state/repository/UndoManager.h"

namespace nolvex::testing {
namespace {

class TemplatesTest : public RepositoryFixture {
 protected:
  // A name is the one key that reading insists on, so tests start from this and add the key they
  // want to spoil.
  static Json minimal() { return Json{{"name", "Plan"}}; }
  static PageBlock block(const QString& id, PageBlockKind kind) {
    PageBlock made;
    made.id = id;
    made.kind = kind;
    return made;
  }
};

TEST_F(TemplatesTest, FromJsonFallsBackPerKey) {
  // A bad length is replaced by the default of 1800 and not clamped: 86401 is one second over the
  // limit yet does not become 86400. Text and fractions are refused as well.
  for (const Json& seconds : {Json(0), Json(86401), Json("90"), Json(2.5)}) {
    Json json = minimal();
    json["seconds"] = seconds;
    EXPECT_EQ(TaskTemplate::fromJson(json)->seconds, 1800) << seconds.dump();
  }
  Json json = minimal();
  json["color"] = "red";
  // Entries are trimmed, and the number and the blank one vanish instead of leaving empty rows.
  json["checklist"] = Json::array({" a ", 3, "  ", "b"});
  json["missingFiles"] = -2;
  json["at"] = "yesterday";
  const auto read = TaskTemplate::fromJson(json);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->color, 0xFF888888);
  EXPECT_EQ(read->checklist, (QStringList{"a", "b"}));
  EXPECT_EQ(read->missingFiles, 0);
  EXPECT_EQ(read->at.toSecsSinceEpoch(), 0);

  // A blank name, or JSON that is not an object, yields no template. A name that is too long is
  // cut to 60 characters instead.
  EXPECT_FALSE(TaskTemplate::fromJson(Json{{"name", "   "}}));
  EXPECT_FALSE(TaskTemplate::fromJson(Json::array()));
  EXPECT_EQ(TaskTemplate::fromJson(Json{{"name", QString(70, 'n').toStdString()}})->name.size(),
            60);
}

TEST_F(TemplatesTest, ToJsonWritesOptionalKeysOnlyWhenSet) {
  // Unlike reading, building from a task clamps the length: 0 becomes 1 and 100000 becomes 86400.
  // A blank name turns into "Untitled".
  TaskTemplate made = Templates::from(
      {.at = QDateTime(QDate(2025, 6, 10), QTime(9, 30, 5, 250)), .seconds = 0, .name = "  "});
  EXPECT_EQ(made.name, "Untitled");
  EXPECT_EQ(made.seconds, 1);
  // 4287137928 is 0xFF888888, the default colour, in decimal. Tags, missing files and pages are
  // unset here, so their keys are absent. The milliseconds in the time must be written, or the
  // round trip below could not return an equal value.
  EXPECT_EQ(dumpJson(made.toJson()),
            R"({"v":1,"name":"Untitled","description":"","checklist":[],"color":4287137928,)"
            R"("seconds":1,"at":"2025-06-10T09:30:05.250"})");
  EXPECT_EQ(Templates::from({.seconds = 100000, .name = "x"}).seconds, 86400);
  // Round trip.
  made.tags = {"a"};
  made.missingFiles = 2;
  const auto back = TaskTemplate::fromJson(made.toJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->tags, QStringList{"a"});
  EXPECT_EQ(back->missingFiles, 2);
  EXPECT_EQ(back->at, made.at);
}

TEST_F(TemplatesTest, NamesAndBlurbsAreTidied) {
  EXPECT_EQ(Templates::tidyName("  a \n\t b  "), "a b");
  EXPECT_FALSE(Templates::tidyName(" \n "));
  // Collapsing leaves 59 letters, a space and y, 61 characters. The cut at 60 ends on the space,
  // which is then trimmed, leaving 59.
  EXPECT_EQ(Templates::tidyName(QString(59, 'x') + "  y"), QString(59, 'x'));
  EXPECT_FALSE(Templates::tidyBlurb(Json(5)));
  EXPECT_EQ(Templates::tidyBlurb(Json(std::string(150, 'b')))->size(), 140);
}

TEST_F(TemplatesTest, SharingCountsFilesLeftBehind) {
  PageBlock image = block("i", PageBlockKind::image);
  image.image.path = "/home/me/photo.png";
  PageBlock files = block("f", PageBlockKind::file);
  files.links = {"/tmp/a.pdf", "  ", "/tmp/b.pdf"};
  PageBlock question = block("q", PageBlockKind::question);
  question.body = "my answer";
  question.checks = {{"yes", true}};
  PageBlock toggle = block("t", PageBlockKind::toggle);
  // Nesting the file block in a toggle proves that the clean-up and the count descend into
  // children.
  toggle.children = {files};
  const SharedContent shared = Templates::sharedBlocks(encodePageBlocks({image, question, toggle}));
  // One image plus two links, as the blank link is not a file: 1 + 2 = 3.
  EXPECT_EQ(shared.filesLeftBehind, 3);
  const auto blocks = *decodePageBlocks(*shared.json);
  EXPECT_EQ(blocks[0].image.path, "");
  // Answers and ticks on a question belong to the person sharing, so the body is emptied and the
  // check is cleared.
  EXPECT_EQ(blocks[1].body, "");
  EXPECT_FALSE(blocks[1].checks[0].done);
  EXPECT_TRUE(blocks[2].children[0].links.isEmpty());

  const TaskTemplate made =
      Templates::from({.checklistJson = R"([{"id":"a","text":"One","done":true},)"
                                        R"({"id":"b","text":""},)"
                                        R"({"id":"c","text":"Two"}])",
                       .filesLeftBehind = 4,
                       .pageBlocksJson = encodePageBlocks({image, files}),
                       .name = "T"});
  // Files already left behind add to those found in the blocks: 4 + 1 + 2 = 7.
  EXPECT_EQ(made.missingFiles, 7);
  // A template checklist is plain text, so ticks are lost and the item without text is dropped.
  EXPECT_EQ(made.checklist, (QStringList{"One", "Two"}));
  EXPECT_EQ(Templates::sharedBlocks(QStringLiteral("{broken")).json, std::nullopt);
  // Non-objects are removed, while keys the code does not know, such as x, pass through unchanged.
  EXPECT_EQ(Templates::untickedJson("[1,{\"id\":\"a\",\"done\":true,\"x\":2}]"),
            R"([{"id":"a","done":false,"x":2}])");
}

TEST_F(TemplatesTest, ApplyTemplateBuildsOneTaskAndCleansIncomingContent) {
  BlockPage page;
  page.id = "p0";
  // The drawing carries an image path of its own, so cleaning has to reach inside the canvas JSON
  // as well as the page blocks.
  page.canvasStrokesJson = QStringLiteral(
      R"({"s":[],"t":[],"i":[{"id":"m","x":0,"y":0,"w":10,"h":10,"p":"/etc/passwd"}]})");
  PageBlock image = block("i", PageBlockKind::image);
  image.image.path = "/home/me/secret.png";
  PageBlock embed = block("e", PageBlockKind::embed);
  embed.links = {"file:///home/me/notes.txt"};
  TaskTemplate from;
  from.name = "Template";
  from.description = "About";
  from.checklist = {"One", "Two"};
  from.color = 0xFF112233;
  from.seconds = 2700;
  from.tags = {"Deep Work"};
  from.pages = encodeAdditionalPages({page});
  from.pageBlocks = encodePageBlocks({image, embed});

  auto applied = repo().pages().applyTemplate(from);
  ASSERT_TRUE(applied) << applied.error().toStdString();
  const TaskBlock row = stored(applied->id);
  // The returned row must match the database after the final write, tags included, and not the row
  // as it was first created.
  EXPECT_EQ(row, *applied);
  EXPECT_TRUE(row.unscheduled);
  EXPECT_EQ(row.title, "Template");
  EXPECT_EQ(row.description, "About");
  EXPECT_EQ(row.colorValue, 0xFF112233);
  EXPECT_EQ(row.start.secsTo(row.end), 2700);
  EXPECT_EQ(TaskBlockX::tags(row), QStringList{"deep-work"});
  const auto items = TaskBlockX::checklist(row);
  ASSERT_EQ(items.size(), 2);
  // Checklist ids are built from the new row's id and the item's position, so two tasks made from
  // one template do not share item ids.
  EXPECT_EQ(items[0].id, row.id + "-t0");
  EXPECT_EQ(items[1].id, row.id + "-t1");
  EXPECT_FALSE(items[1].done);
  const auto blocks = TaskBlockX::pageBlocksFor(row, 1).value();
  EXPECT_EQ(blocks[0].image.path, "");
  EXPECT_TRUE(blocks[1].links.isEmpty());
  const auto drawing =
      CanvasContent::decode(TaskBlockX::additionalPages(row)->at(0).canvasStrokesJson);
  // The drawing still decodes after cleaning; just its image is gone.
  ASSERT_TRUE(drawing);
  EXPECT_TRUE(drawing->images.isEmpty());

  // Two steps; undoing the first removes the final row, not a half-made one.
  EXPECT_EQ(undo().state().undoLabel, "Set tags");
  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(undo().state().undoLabel, "Create block");
  EXPECT_TRUE(stored(row.id).unscheduled);
  ASSERT_TRUE(undo().undo());
  EXPECT_FALSE(db().getBlock(row.id).value());
  // One redo replays the creation step. The description is already there, so it was part of that
  // step and not a later edit.
  ASSERT_TRUE(undo().redo());
  EXPECT_EQ(stored(row.id).description, "About");
}

TEST_F(TemplatesTest, OversizedTemplateTextIsRefusedBeforeParsing) {
  EXPECT_TRUE(TaskTemplate::parse(R"({"name":"ok"})"));
  // The filler alone is as long as the limit, and the keys around it push the text over. The JSON
  // is well formed, so its size is what gets it refused.
  const std::string big =
      R"({"name":"big","description":")" + std::string(TaskTemplate::kMaxJsonBytes, 'x') + R"("})";
  EXPECT_FALSE(TaskTemplate::parse(big));
  EXPECT_FALSE(TaskTemplate::parse("{not json"));
}

}  // namespace
}  // namespace nolvex::testing
