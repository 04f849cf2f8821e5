// Reading inbox deliveries, the sentence about what arrived, and the questions of a collection's
// form, checked against the rules the inbox and the form dialog rely on.

#include <gtest/gtest.h>

#include "models/inbox/InboxDeliveries.h"
#include "models/inbox/InboxDelivery.h"
#include "models/task/PropertySchema.h"
#include "models/webapi/ApiForm.h"
#include "models/webapi/FormFieldSpec.h"

namespace nolvex {
namespace {

// Reads a payload as if an API key had sent it; nullopt means the delivery was refused. std::get
// throws if the kind is not ApiTask, so a wrong kind fails the test loudly.
std::optional<ApiTask> sentTask(const Json& payload) {
  const auto delivery = InboxDelivery::from("i1", "api:k1", payload);
  if (!delivery) return std::nullopt;
  return std::get<ApiTask>(delivery->kind);
}

// A title is all the payload holds, which is enough for both a form answer and a sent task. What
// differs between the tests is the source.
InboxItem titledItem(const QString& id, const QString& source) {
  InboxItem item{id, source, {}};
  item.payload.insert(QStringLiteral("title"), Json("Ana"));
  return item;
}

// The name serves as both id and title, so the sentences under test can be read straight from the
// arguments.
InboxDelivery answerOf(const QString& name, const QString& form) {
  return {FormResponse{.id = name, .formTitle = form, .title = name}};
}

InboxDelivery taskOf(const QString& title, const QString& via) {
  return {ApiTask{.id = title, .title = title, .via = via}};
}

TEST(InboxDeliveryTest, SentMinutesMustBeANumberOfMinutesInADay) {
  // A day has 1440 minutes, so 0 and 1441 fall just outside the range. Text and true are not
  // numbers, even when they look like one, and 15.7 is cut to 15.
  const struct {
    Json minutes;
    std::optional<qint64> expected;
  } cases[] = {
      {0, std::nullopt}, {1441, std::nullopt}, {"30", std::nullopt}, {true, std::nullopt},
      {1440, 1440},      {15.7, 15},           {1, 1},
  };
  for (const auto& c : cases) {
    const auto task = sentTask({{"title", "Call"}, {"minutes", c.minutes}});
    // Bad minutes cost only the minutes: the task itself is still read.
    ASSERT_TRUE(task) << c.minutes.dump();
    EXPECT_EQ(task->minutes, c.expected) << c.minutes.dump();
  }
}

TEST(InboxDeliveryTest, SentTagsStartAndTextsAreCleanedAsTheyAreRead) {
  const auto task = sentTask(Json::parse(R"({"title":"  Call the bank ","notes":" n ",
      "tags":[" Work ","",3,"home"],"start":" 2026-09-22T09:00:00+05:45 ","via":" Shortcuts "})"));
  ASSERT_TRUE(task);
  EXPECT_EQ(task->title, "Call the bank");
  EXPECT_EQ(task->notes, "n");
  EXPECT_EQ(task->via, "Shortcuts");
  // " Work " is trimmed, while the blank tag and the number 3 are dropped.
  EXPECT_EQ(task->tags, QStringList({"Work", "home"}));
  ASSERT_TRUE(task->start);
  // 09:00 at an offset of +05:45 is 03:15 UTC. Comparing seconds since the epoch keeps the check
  // independent of the machine's time zone.
  EXPECT_EQ(task->start->toSecsSinceEpoch(),
            QDateTime(QDate(2026, 9, 22), QTime(3, 15), Qt::UTC).toSecsSinceEpoch());
  // The moment is kept, but expressed in local time instead of the sender's offset.
  EXPECT_EQ(task->start->timeSpec(), Qt::LocalTime);
  // An unreadable start is dropped and the task stays; a title that is blank after trimming
  // refuses the task.
  EXPECT_FALSE(sentTask({{"title", "x"}, {"start", "next week"}})->start);
  EXPECT_FALSE(sentTask({{"title", "   "}}));
}

TEST(InboxDeliveryTest, OnlyFormAndApiSourcesAreDeliveries) {
  EXPECT_FALSE(InboxDelivery::from(titledItem("i1", "mail:x")));
  // The prefix is matched with its case, so "Form:" is not "form:".
  EXPECT_FALSE(InboxDelivery::from(titledItem("i1", "Form:f1")));
  EXPECT_TRUE(std::holds_alternative<FormResponse>(
      InboxDelivery::from(titledItem("i1", "form:f1"))->kind));
  EXPECT_TRUE(
      std::holds_alternative<ApiTask>(InboxDelivery::from(titledItem("i1", "api:k1"))->kind));
  EXPECT_EQ(InboxDelivery::from(titledItem("i9", "form:f1"))->id(), "i9");
}

TEST(InboxDeliveryTest, AFormAnswerLeavesOutBlankValuesAndItsTitle) {
  const auto delivery = InboxDelivery::from(
      "i1", "form:f1",
      Json::parse(R"({"title":"Ana","formTitle":"Signup","form":"f1",
                    "values":{"Name":"Ana","Email":"","Note":"hi","Age":3}})"));
  ASSERT_TRUE(delivery);
  const auto& answer = std::get<FormResponse>(delivery->kind);
  // Three of the four values are kept on reading, and properties() then narrows them to Note: Name
  // only repeats the title and Email is blank.
  EXPECT_EQ(answer.values.size(), 3u);
  EXPECT_EQ(answer.properties(), (FormValues{{"Note", "hi"}}));
}

TEST(InboxDeliveryTest, ArrivedSaysWhoFilledInWhatAndWhatWasSent) {
  // The cases fix the grouping rules. Answers are gathered per form in order of first appearance,
  // so A and C share a sentence though B came between them. With five names, two are spelled out
  // and the rest become "3 more". A sender is named when the tasks that give one agree: "Zap",
  // blank, "Zap" still says Zap, while Zap and Shortcuts together say none.
  const struct {
    QList<InboxDelivery> deliveries;
    const char* sentence;
  } cases[] = {
      {{answerOf("Ana", "Signup"), answerOf("Ben", "Signup"), taskOf("Call the bank", "Shortcuts")},
       R"(Ana and Ben filled in Signup. "Call the bank" arrived from Shortcuts.)"},
      {{answerOf("Ana", "")}, "Ana filled in your form."},
      {{answerOf("A", "F"), answerOf("B", "F"), answerOf("C", "F"), answerOf("D", "F"),
        answerOf("E", "F")},
       "A, B and 3 more filled in F."},
      {{answerOf("A", "F"), answerOf("B", "G"), answerOf("C", "F")},
       "A and C filled in F. B filled in G."},
      {{taskOf("One", "Zap"), taskOf("Two", ""), taskOf("Three", "Zap")},
       R"("One", "Two" and "Three" arrived from Zap.)"},
      {{taskOf("One", "Zap"), taskOf("Two", "Shortcuts")}, R"("One" and "Two" arrived.)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InboxDeliveries::arrived(c.deliveries), QString::fromUtf8(c.sentence));
  }
  // With no deliveries there is no sentence at all, rather than an empty one.
  EXPECT_FALSE(InboxDeliveries::arrived({}));
}

TEST(InboxDeliveryTest, TheAdoptedListKeepsTheLast500Ids) {
  QStringList stored;
  for (int i = 0; i < 499; ++i) stored << QStringLiteral("old%1").arg(i);
  // old5 is already stored and takes no second place, so 499 + 3 = 502 ids remain to be cut to
  // 500. The two oldest, old0 and old1, go, which leaves old2 first.
  const QStringList kept = InboxDeliveries::decodeAdopted(
      InboxDeliveries::encodeAdopted(stored, {"old5", "n1", "n2", "n3"}));
  ASSERT_EQ(kept.size(), 500);
  EXPECT_EQ(kept.first(), "old2");
  EXPECT_EQ(kept.last(), "n3");
}

TEST(InboxDeliveryTest, CollectionFormsAskForUsableColumnsOfTheirKinds) {
  PropertySchema schema;
  // The schema is written by hand here, with no rows to infer from. Its keys are normalised names,
  // for the kinds and the options alike.
  schema.kinds = {{TaskProperty::normalizeName("Due"), PropertyKind::date},
                  {TaskProperty::normalizeName("Stage"), PropertyKind::select},
                  {TaskProperty::normalizeName("Links"), PropertyKind::relation}};
  QStringList stages;
  for (int i = 0; i < 40; ++i) stages << QStringLiteral("s%1").arg(i);
  schema.options[TaskProperty::normalizeName("Stage")] = stages;
  const QList<FormFieldSpec> fields =
      FormFieldSpec::forCollection({"name", "Due", "due", "Stage", "Links"}, schema);
  // "due" repeats "Due", and Links is a relation, so neither adds a question. Of the 40 stages the
  // first 30 become options.
  const QList<FormFieldSpec> expected{
      {"Name", FormFieldKind::text, true, {}},
      {"Due", FormFieldKind::date, false, {}},
      {"Stage", FormFieldKind::choice, false, stages.mid(0, 30)},
  };
  EXPECT_EQ(fields, expected);
}

TEST(InboxDeliveryTest, FormRecordsReadAsTheServiceSendsThem) {
  const auto colour = FormFieldSpec::fromJson(Json::parse(R"({"name":"Hue","kind":"colour"})"));
  ASSERT_TRUE(colour);
  // A kind this code does not know reads as text, so the question survives.
  EXPECT_EQ(colour->kind, FormFieldKind::text);
  EXPECT_EQ(FormFieldSpec::fromJson(Json::parse(R"({"name":"x","options":[3,"a"]})"))->options,
            QStringList{"a"});
  EXPECT_EQ(dumpJson(FormFieldSpec{"Due", FormFieldKind::date, false, {}}.toJson()),
            R"({"name":"Due","kind":"date","required":false})");
  const auto open = ApiForm::fromJson(Json::parse(R"({"id":"f","title":"T","url":"u","target":"c"})"));
  ASSERT_TRUE(open);
  // With "open" absent the form counts as open; without a title, as in the next check, there is no
  // form.
  EXPECT_TRUE(open->open);
  EXPECT_FALSE(ApiForm::fromJson(Json::parse(R"({"id":"f","url":"u","target":"c"})")));
}

}  // namespace
}  // namespace nolvex
