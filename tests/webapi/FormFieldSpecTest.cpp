/*
 * Turns the columns of a collection into form questions, using the kinds a schema has worked out
 * from the rows, and then checks how a question is written to and read from JSON. The first tests
 * go from columns and schema to a list of questions; the last works on single questions.
 */
#include <gtest/gtest.h>

#include "models/task/PropertySchema.h"
#include "models/webapi/FormFieldSpec.h"

namespace nolvex {
namespace {

Json fieldJson(std::string_view text) { return parseJson(text); }

PropertySchema schemaOf(const QList<QList<TaskProperty>>& rows) { return PropertySchema::from(rows); }

TEST(FormFieldSpec, CollectionColumnsBecomeQuestionsOfTheirKind) {
  // Kinds are inferred from the values. In status, "open" repeats, which leaves two options for a
  // choice; owner holds task links, so it becomes a relation and gets no question.
  const PropertySchema schema = schemaOf({
      {{"name", "Ana"}, {"price", "12"}, {"due", "2026-01-02"}, {"done", "yes"},
       {"status", "open"}, {"owner", "@[Call the bank](t1)"}},
      {{"name", "Ben"}, {"price", "3.5"}, {"due", "2026-02-03"}, {"done", "no"},
       {"status", "open"}, {"owner", "@[Write report](t2)"}},
      {{"name", "Cy"}, {"price", "7"}, {"due", "2026-03-04"}, {"done", "x"},
       {"status", "closed"}, {"owner", "@[Plan trip](t3)"}},
  });
  ASSERT_EQ(schema.kindOf("owner"), PropertyKind::relation);
  const QList<FormFieldSpec> fields = FormFieldSpec::forCollection(
      {"name", "price", "due", "done", "status", "owner"}, schema);
  const QList<FormFieldSpec> expected{
      {"Name", FormFieldKind::text, true, {}},
      {"price", FormFieldKind::number, false, {}},
      {"due", FormFieldKind::date, false, {}},
      {"done", FormFieldKind::yesNo, false, {}},
      {"status", FormFieldKind::choice, false, {"open", "closed"}},
  };
  EXPECT_EQ(fields, expected);
  EXPECT_EQ(formFieldKindLabel(fields[0].kind), "Short answer");
  EXPECT_EQ(formFieldKindLabel(fields[4].kind), "Pick one");
  EXPECT_EQ(formFieldKindLabel(fields[3].kind), "Yes or no");
}

TEST(FormFieldSpec, SkipsBlankAndRepeatedColumnsAndStopsAtTwentyQuestions) {
  // The blank column is skipped, and " notes " is the same column as "Notes" once spaces and case
  // are set aside.
  QStringList columns{"  ", "Notes", " notes "};
  for (int index = 0; index < 25; ++index) columns.append(QStringLiteral("c%1").arg(index));
  const QList<FormFieldSpec> fields = FormFieldSpec::forCollection(columns, PropertySchema());
  ASSERT_EQ(fields.size(), FormFieldSpec::kMaxCollectionFields);
  EXPECT_EQ(fields[1].name, "Notes");
  EXPECT_EQ(fields[2].name, "c0");
  // Twenty questions: one ahead of "Notes" although no column asks for it, "Notes" itself, then c0
  // to c17. The columns c18 to c24 are cut.
  EXPECT_EQ(fields.last().name, "c17");
}

TEST(FormFieldSpec, JsonRoundTripAndLenientReading) {
  const FormFieldSpec plain{"price", FormFieldKind::number, false, {}};
  // Empty options are left out of the JSON altogether.
  EXPECT_EQ(dumpJson(plain.toJson()), R"({"name":"price","kind":"number","required":false})");
  const FormFieldSpec choice{"status", FormFieldKind::choice, true, {"a", "b"}};
  EXPECT_EQ(FormFieldSpec::fromJson(choice.toJson()), choice);
  const auto odd = FormFieldSpec::fromJson(
      fieldJson(R"({"name":"x","kind":"rating","required":"yes","options":[1,"one"]})"));
  ASSERT_TRUE(odd);
  // An unknown kind falls back to text, "yes" does not count as true, and the number 1 is dropped
  // from the options.
  EXPECT_EQ(odd->kind, FormFieldKind::text);
  EXPECT_FALSE(odd->required);
  EXPECT_EQ(odd->options, QStringList({"one"}));
  EXPECT_FALSE(FormFieldSpec::fromJson(fieldJson(R"({"kind":"text"})")));
  // Only the required flag changes in the copy.
  EXPECT_TRUE(plain.copyWith(true).required);
  EXPECT_EQ(plain.copyWith(true).name, "price");
}

}  // namespace
}  // namespace nolvex
