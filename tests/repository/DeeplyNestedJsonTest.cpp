/*
 * Checks that JSON nested too deeply is refused by the plain, lenient and stored readers, by the
 * import and by the challenge pack decoder, while text exactly at the limit still parses. The
 * inputs are made by repeating opening and closing text around a value. One test builds its deep
 * value by hand, without a parser, to look at destruction alone. The import test compares tasks
 * and undo steps before and after the refusal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RepositoryFixture.h"
#include "core/JsonRead.h"
#include "core/LenientJson.h"
#include "models/challenge/ChallengePack.h"
#include "state/repository/ImportStore.h"
#include "state/repository/TaskStore.h"

namespace nolvex::testing {
namespace {

// value wrapped in depth levels of opening and closing text.
std::string nested(int depth, const std::string& open, const std::string& value,
                   const std::string& close) {
  std::string text;
  // The exact final length, so the appends below need no further allocation: 100,000 levels of
  // brackets around "1e999" take 100,000 * 2 + 5 = 200,005 characters.
  text.reserve(depth * (open.size() + close.size()) + value.size());
  for (int i = 0; i < depth; ++i) text += open;
  text += value;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

std::string arrays(int depth, const std::string& value) {
  return nested(depth, "[", value, "]");
}

// The 200 KB file that crashed the import: a number beyond the doubles under 100,000 brackets.
const std::string kDeepOverflow = arrays(100'000, "1e999");

TEST(DeeplyNestedJsonTest, EveryReaderRefusesTextNestedTooDeepWithoutRecursing) {
  const std::function<Json(const std::string&, QString*)> readers[] = {
      [](const std::string& text, QString* error) { return parseJson(text, error); },
      [](const std::string& text, QString* error) { return parseLenientJson(text, error); },
  };
  struct Case {
    const char* name;
    std::string text;
    bool refused;
  };
  // The pair at kMaxJsonDepth + 1 and kMaxJsonDepth pins the limit from both sides. In the last
  // case the real depth is 3 + 1 = 4, as brackets inside strings are text, also after an escaped
  // quote.
  const std::vector<Case> cases = {
      {"100,000 arrays around an overflowing number", kDeepOverflow, true},
      {"100,000 arrays around a number", arrays(100'000, "1"), true},
      {"100,000 objects", nested(100'000, R"({"a":)", "1e999", "}"), true},
      {"one level too deep", arrays(kMaxJsonDepth + 1, "1"), true},
      {"unclosed brackets", std::string(100'000, '['), true},
      {"as deep as allowed", arrays(kMaxJsonDepth, "1"), false},
      {"brackets inside texts", arrays(3, R"(["[[[[{{{{\"[[[[", "]]]]"])"), false},
  };
  for (const auto& read : readers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      QString error;
      const Json parsed = read(c.text, &error);
      if (c.refused) {
        EXPECT_TRUE(parsed.is_discarded());
        // The unclosed brackets must give this message too, so the depth has to be reported ahead
        // of the missing closing brackets.
        EXPECT_EQ(error, QStringLiteral("the JSON nests deeper than 256 levels"));
      } else {
        EXPECT_FALSE(parsed.is_discarded()) << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
      }
    }
  }
  // The stored-JSON reader says the same after its own prefix.
  const auto stored = parseStoredJson(QString::fromStdString(kDeepOverflow));
  ASSERT_FALSE(stored);
  EXPECT_EQ(stored.error(), QStringLiteral("format error: the JSON nests deeper than 256 levels"));
}

TEST(DeeplyNestedJsonTest, TheOverflowingNumberAtTheLimitStillReadsAsInfinity) {
  Json parsed = parseLenientJson(arrays(kMaxJsonDepth, "-1e999"));
  for (int i = 0; i < kMaxJsonDepth; ++i) {
    ASSERT_TRUE(parsed.is_array() && parsed.size() == 1u) << i;
    // Takes off one array per pass, leaving the bare number after the last. The element lives
    // inside the value being replaced, so it is copied out first.
    parsed = Json(parsed[0]);
  }
  EXPECT_EQ(parsed.get<double>(), -std::numeric_limits<double>::infinity());
}

// The limit keeps nlohmann's recursive copies and printing safe; its destructor must not recurse
// either, whatever depth a value reached.
TEST(DeeplyNestedJsonTest, DestroyingAValueNestedFarDeeperThanTheStackAllowsDoesNotRecurse) {
  auto deep = std::make_unique<Json>(1);
  for (int i = 0; i < 200'000; ++i) {
    Json wrapper = Json::array();
    // Moving keeps the wrapping cheap and free of recursion; a copy would walk all the levels
    // built so far on each pass.
    wrapper.push_back(std::move(*deep));
    *deep = std::move(wrapper);
  }
  // This is the step under test: a recursive destructor would exhaust the stack and end the
  // process before SUCCEED is reached.
  deep.reset();
  SUCCEED();
}

class DeeplyNestedImportTest : public RepositoryFixture {};

TEST_F(DeeplyNestedImportTest, AJsonImportOrPackNestedTooDeepIsRefusedWritingNothing) {
  // With one task present, a refused import that cleared the table would show up in the comparison
  // below.
  ASSERT_TRUE(repo().tasks().createUnscheduled(QStringLiteral("kept")));
  const auto before = db().getAllBlocks().valueOr({});
  const int steps = undo().undoCount();

  const auto imported = repo().imports().importJson(QString::fromStdString(kDeepOverflow));
  ASSERT_FALSE(imported);
  // The import walks its list of tasks first, and no task nests anywhere near as deep as that.
  EXPECT_EQ(imported.error(), QStringLiteral("An entry of that file nests deeper than 64 levels"));
  EXPECT_EQ(db().getAllBlocks().valueOr({}), before);
  EXPECT_EQ(undo().undoCount(), steps);

  // The whole opening text is repeated, so each level is a complete pack object held in the "days"
  // of the one around it.
  const auto pack = ChallengePack::decode(QString::fromStdString(
      nested(100'000, R"({"tarpinPack":1,"name":"deep","days":)", "1e999", "}")));
  ASSERT_FALSE(pack);
  EXPECT_EQ(pack.error(), QStringLiteral("the JSON nests deeper than 256 levels"));
}

}  // namespace
}  // namespace nolvex::testing
