/*
 * Reads small JSON records of the web API and checks which ones are refused, which gaps get a
 * default and which bad parts are dropped while the record survives. It then calls the client used
 * when there is no API and checks that each request fails at once through its own callback.
 */
#include <gtest/gtest.h>

#include "models/webapi/ApiForm.h"
#include "models/webapi/ApiToken.h"
#include "models/webapi/InboxItem.h"
#include "models/webapi/LinkPreview.h"
#include "state/webapi/NolvexApi.h"

namespace nolvex {
namespace {

Json apiJson(std::string_view text) { return parseJson(text); }

TEST(ApiRecords, FormsReadOpenUnlessExactlyFalse) {
  const auto open = ApiForm::fromJson(apiJson(
      R"({"id":"f1","title":"Signup","url":"https://f.example/f1","target":"c","fields":[{"name":"Name"},7]})"));
  ASSERT_TRUE(open);
  EXPECT_TRUE(open->open);
  // The entry 7 is not a field object, so it is dropped and the form is kept.
  EXPECT_EQ(open->fields.size(), 1);
  const auto closed = ApiForm::fromJson(
      apiJson(R"({"id":"f1","title":"S","url":"u","target":"c","open":false})"));
  ASSERT_TRUE(closed);
  EXPECT_FALSE(closed->open);
  // A title that is not text refuses the whole form.
  EXPECT_FALSE(ApiForm::fromJson(apiJson(R"({"id":"f1","title":3,"url":"u","target":"c"})")));
}

TEST(ApiRecords, TokensPreviewsAndInboxItems) {
  const auto token = ApiToken::fromJson(apiJson(R"({"id":"t","lastUsedAt":null})"));
  ASSERT_TRUE(token);
  EXPECT_EQ(token->label, "API token");
  EXPECT_FALSE(token->lastUsedAt);
  EXPECT_FALSE(ApiToken::fromJson(apiJson(R"({"label":"x"})")));
  // The second argument is the prefix a minted token must carry: "zz_1" is refused and "nv_1" is
  // read.
  EXPECT_FALSE(MintedToken::fromJson(apiJson(R"({"id":"t","token":"zz_1"})"), "nv_"));
  EXPECT_TRUE(MintedToken::fromJson(apiJson(R"({"id":"t","token":"nv_1"})"), "nv_"));

  const auto preview = LinkPreview::fromJson(
      apiJson(R"({"url":"u","title":"T","image":"https://elsewhere/p.png"})"), "https://api");
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->description, "");
  // An image outside the given API address is dropped, but the preview stays.
  EXPECT_FALSE(preview->image);
  EXPECT_EQ(LinkPreview::fromJson(apiJson(R"({"url":"u","title":"T","image":"https://api/p"})"),
                                  "https://api")
                ->image,
            "https://api/p");

  const auto item = InboxItem::fromJson(apiJson(R"({"id":"i","source":"form:x","payload":3})"));
  ASSERT_TRUE(item);
  // A payload that is not an object reads as empty instead of refusing the item.
  EXPECT_TRUE(item->payload.isEmpty());
}

TEST(ApiRecords, AbsentApiAnswersAtOnceWithFailureValues) {
  AbsentApi api;
  EXPECT_FALSE(api.isLive());
  int answers = 0;
  // Each callback adds one only when it is given a failure value. The total of 6 therefore shows
  // that all six ran, and ran before their calls returned, as no event loop is turned here.
  api.forms([&](std::optional<QList<ApiForm>> forms) { answers += forms ? 0 : 1; });
  api.createForm({}, "", "c", "t", [&](std::optional<ApiForm> form) { answers += form ? 0 : 1; });
  api.setFormOpen("f", true, [&](std::optional<ApiForm> form) { answers += form ? 0 : 1; });
  api.deleteForm("f", [&](bool done) { answers += done ? 0 : 1; });
  api.tokens([&](std::optional<QList<ApiToken>> tokens) { answers += tokens ? 0 : 1; });
  api.unfurl("https://a.b", [&](std::optional<LinkPreview> preview) { answers += preview ? 0 : 1; });
  EXPECT_EQ(answers, 6);
}

}  // namespace
}  // namespace nolvex
