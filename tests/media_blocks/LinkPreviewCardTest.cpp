/*
 * Tests the link preview card, the rules for its picture and the embed block editor, with counting
 * doubles for the preview API and the HTTP client. A card asks the bound API to unfurl its
 * address, and the reply comes from a shared UnfurlLog that the test fills beforehand or holds
 * back to answer later. A picture named by the preview is then fetched through the fake HTTP
 * client, provided its address lies under the API's base. useUnfurlingApi() has to run before the
 * first card is made; tests without it get no preview, so their cards show the bare address.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QLayout>
#include <QTest>
#include <cmath>
#include <vector>

#include "media_blocks/MediaFixture.h"
#include "state/webapi/LinkPreviewCells.h"
#include "state/webapi/NolvexApi.h"
#include "support/EventLoopWait.h"
#include "support/FakeHttpClient.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LinkPreviewCard.h"
#include "widgets/common/LinkPreviewPicture.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/EmbedEditor.h"

namespace nolvex {
namespace {

// Good and bad picture addresses are both measured against this base. It has no trailing slash,
// and the .test ending is reserved for testing, so it names no real host.
const QString kPreviewApiBase = QStringLiteral("https://api.nolvex.test");

// Counts unfurl calls per address across every client made, and answers the set preview.
struct UnfurlLog {
  // Kept in order and with repeats, so an address that appears twice means a second request was
  // made and not shared.
  QStringList asked;
  int clientsMade = 0;
  // Read at the moment of the call, so it must be set before the card is made. Left empty, it
  // stands for an address without a preview.
  std::optional<LinkPreview> answer;
  // While set, replies wait here until the test answers them.
  bool hold = false;
  // Replies stay in the list after they are called, so its size counts all requests held so far
  // and back() is the newest.
  std::vector<NolvexApi::Reply<LinkPreview>> held;
};

// The log is shared and not owned by one client, so its counts carry on when the container
// replaces the client.
class UnfurlingApi final : public AbsentApi {
 public:
  explicit UnfurlingApi(std::shared_ptr<UnfurlLog> log) : log_(std::move(log)) {}
  bool isLive() const override { return true; }
  QString baseAddress() const override { return kPreviewApiBase; }
  // The address is logged before the hold is looked at, so held requests count too. Without a hold
  // the reply runs before this call returns, which lets tests read preview() right after making a
  // card.
  void unfurl(const QString& url, Reply<LinkPreview> reply) override {
    log_->asked.append(url);
    if (log_->hold) {
      log_->held.push_back(std::move(reply));
      return;
    }
    reply(log_->answer);
  }

 private:
  std::shared_ptr<UnfurlLog> log_;
};

// Encodes a one-colour picture into memory, so the card's decoding works on real PNG data without
// a file on disk.
QByteArray previewPngBytes(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkMagenta);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class LinkPreviewCardTest : public testing::MediaFixture {
 protected:
  // Binds a client factory that makes a new counting client each time the cell is built.
  void useUnfurlingApi() {
    // The lambda captures a copy of the shared pointer and not the fixture, so the log stays alive
    // as long as the factory does.
    container().overrideFactory(nolvexApiProvider, [log = log](Ref&) -> std::shared_ptr<NolvexApi> {
      ++log->clientsMade;
      return std::make_shared<UnfurlingApi>(log);
    });
    container().overrideWith(httpClientProvider, std::shared_ptr<HttpClient>(http));
  }
  // The address here is the one the preview names for itself, which can differ from the one the
  // card was made for.
  LinkPreview previewOf(const QString& url, std::optional<QString> image = std::nullopt) {
    return LinkPreview{url, QStringLiteral("Example Domain"),
                       QStringLiteral("This domain is for use in examples."),
                       QStringLiteral("example.com"), std::move(image)};
  }

  std::shared_ptr<UnfurlLog> log = std::make_shared<UnfurlLog>();
  std::shared_ptr<testing::FakeHttpClient> http = std::make_shared<testing::FakeHttpClient>();
};

TEST_F(LinkPreviewCardTest, CardsOfOneAddressShareOneRequestHeldUntilTheClientIsReplaced) {
  useUnfurlingApi();
  const QString url = QStringLiteral("https://example.com/a?b=1&c=2");
  {
    // Both cards are destroyed at the end of this block, and the events are then drained so that
    // any clean-up can run. The third card must still find the earlier answer without asking
    // again.
    LinkPreviewCard first(container(), url, &window);
    LinkPreviewCard second(container(), url, &window);
  }
  testing::drainEvents();
  LinkPreviewCard third(container(), url, &window);
  LinkPreviewCard other(container(), QStringLiteral("https://example.org"), &window);
  // Three cards for one address and one for another leave two requests.
  EXPECT_EQ(log->asked, (QStringList{url, QStringLiteral("https://example.org")}));

  // Refreshing builds the second client. Answers belong to the client that gave them, so the cards
  // still open make their address be asked for once more.
  container().refresh(nolvexApiProvider);
  testing::drainEvents();
  EXPECT_EQ(log->clientsMade, 2);
  EXPECT_EQ(log->asked.count(url), 2) << "a new client asks again";
}

TEST_F(LinkPreviewCardTest, WithoutAPreviewTheCardIsTheUnderlinedAddressAndOpensIt) {
  const QString url = QStringLiteral("https://example.com/page");
  LinkPreviewCard card(container(), url, &window);
  EXPECT_FALSE(card.preview().has_value());
  EXPECT_EQ(card.heightForWidth(400), card.sizeHint().height());
  // The picture starts transparent and is at least 300 pixels wide, so a pixel the card does not
  // paint has alpha 0 and cannot be counted as the accent.
  QImage shot(card.sizeHint().expandedTo(QSize(300, 10)), QImage::Format_ARGB32_Premultiplied);
  shot.fill(Qt::transparent);
  card.resize(shot.size());
  card.render(&shot);
  // The address is drawn in the second accent, underlined: a full row of that colour under it.
  const QRgb accent2 = container().read(themeColorsProvider).state().accent2;
  int longestRun = 0;
  for (int y = 0; y < shot.height(); ++y) {
    int run = 0;
    for (int x = 0; x < shot.width(); ++x) {
      // A run grows over fully opaque pixels of the accent colour and falls back to 0 at any
      // other. The mask drops alpha, which is tested separately. Letter strokes give short runs,
      // while an underline gives one nearly as long as the text.
      run = qAlpha(shot.pixel(x, y)) == 255 && (shot.pixel(x, y) & 0xFFFFFF) == (accent2 & 0xFFFFFF)
                ? run + 1
                : 0;
      longestRun = std::max(longestRun, run);
    }
  }
  EXPECT_GT(longestRun, 60) << "an underline in the second accent";
  card.tap();
  EXPECT_EQ(launcher->opened, QStringList{url});
}

TEST_F(LinkPreviewCardTest, APreviewOpensItsOwnAddressAndFetchesOnlyTheApisPictures) {
  useUnfurlingApi();
  const QString picture = kPreviewApiBase + QStringLiteral("/v1/unfurl/image/abc.png");
  http->answer(picture, 200, previewPngBytes(QSize(400, 300)));
  log->answer = previewOf(QStringLiteral("https://example.com/final"), picture);
  LinkPreviewCard card(container(), QStringLiteral("https://example.com/start"), &window);
  ASSERT_TRUE(card.preview().has_value());
  // The picture arrives after the preview, so events have to be pumped until it is there.
  ASSERT_TRUE(testing::pumpUntil([&] { return !card.picture().isNull(); }));
  EXPECT_EQ(http->requested, QStringList{picture});
  // The request must limit both size and time, so that a huge or stalled picture cannot tie up the
  // card.
  EXPECT_GT(http->lastRequest.maxBodyBytes, 0);
  EXPECT_GT(http->lastRequest.timeoutMs, 0);
  // The limit comes to 384, below the 400 pixels the served picture is wide, so this fails unless
  // the picture is scaled down.
  EXPECT_LE(card.picture().width(), 2 * 96 * 2);
  EXPECT_LE(card.sizeHint().width(), 560);
  card.tap();
  EXPECT_EQ(launcher->opened, QStringList{QStringLiteral("https://example.com/final")});

  http->requested.clear();
  // Three near misses: a different host, a host that merely begins with the API's name, and the
  // right host over http in place of https.
  for (const QString& elsewhere : {QStringLiteral("https://tracker.test/p.png"),
                                   QStringLiteral("https://api.nolvex.test.evil/p.png"),
                                   QStringLiteral("http://api.nolvex.test/p.png")}) {
    log->answer = previewOf(QStringLiteral("https://example.com/x"), elsewhere);
    // The picture addresses are 26, 34 and 28 characters long, so each card gets an address of its
    // own and a fresh answer, not a shared earlier one.
    LinkPreviewCard stranger(
        container(), QStringLiteral("https://example.com/") + QString::number(elsewhere.size()),
        &window);
    ASSERT_TRUE(stranger.preview().has_value());
    // Gives a fetch the chance to happen; without it the empty picture would prove nothing.
    testing::drainEvents();
    EXPECT_TRUE(stranger.picture().isNull());
  }
  EXPECT_TRUE(http->requested.isEmpty()) << "a picture on another host is never fetched";
}

TEST_F(LinkPreviewCardTest, UntilAPreviewArrivesAndWhenNoneDoesTheAddressShowsAndOpens) {
  useUnfurlingApi();
  log->hold = true;
  const QString url = QStringLiteral("https://example.com/waiting");
  LinkPreviewCard waiting(container(), url, &window);
  LinkPreviewCard twin(container(), url, &window);
  ASSERT_EQ(log->held.size(), 1u) << "two cards wait for one request";
  EXPECT_FALSE(waiting.preview().has_value());
  waiting.tap();

  // An empty reply settles the request without a preview. One tap came before it and one comes
  // after, and both open the plain address.
  log->held.front()(std::nullopt);
  testing::drainEvents();
  EXPECT_FALSE(waiting.preview().has_value());
  EXPECT_FALSE(twin.preview().has_value());
  twin.tap();
  EXPECT_EQ(launcher->opened, (QStringList{url, url}));

  // A late preview for another address turns both of its cards into the framed form.
  const QString other = QStringLiteral("https://example.com/late");
  LinkPreviewCard late(container(), other, &window);
  ASSERT_EQ(log->held.size(), 2u);
  const int addressHeight = late.heightForWidth(400);
  // The first reply is still in the list, so back() is the one for the late address.
  log->held.back()(previewOf(QStringLiteral("https://example.com/landed")));
  testing::drainEvents();
  ASSERT_TRUE(late.preview().has_value());
  EXPECT_GT(late.heightForWidth(400), addressHeight);
  late.tap();
  EXPECT_EQ(launcher->opened.back(), QStringLiteral("https://example.com/landed"));
}

TEST_F(LinkPreviewCardTest, TheCardIsAsTallAsTheTextItShowsCappedInLines) {
  useUnfurlingApi();
  // These sizes and the weight repeat those the card must use, so a change to its fonts has to be
  // made here too.
  QFont siteFont;
  siteFont.setPixelSize(11);
  QFont titleFont;
  titleFont.setPixelSize(13);
  titleFont.setWeight(QFont::DemiBold);
  QFont descriptionFont;
  descriptionFont.setPixelSize(12);
  // Rounding up happens once per part, after multiplying: a line spacing of 14.2 gives 43 for
  // three lines, where rounding each line would give 45.
  const auto linesOf = [](const QFont& font, int lines) {
    return lines == 0 ? 0 : int(std::ceil(QFontMetricsF(font).lineSpacing() * lines));
  };
  // 18 characters repeated 60 times make 1080, far more than the capped lines can show.
  const QString longText = QStringLiteral("words that run on ").repeated(60);
  struct Case {
    const char* name;
    QString site;
    QString title;
    QString description;
    int siteLines;
    int titleLines;
    int descriptionLines;
  };
  const std::vector<Case> cases{
      {"title only", {}, QStringLiteral("Example Domain"), {}, 0, 1, 0},
      {"a long title stops at two lines", {}, longText, {}, 0, 2, 0},
      {"every part, the description at three lines", QStringLiteral("example.com"),
       QStringLiteral("Example Domain"), longText, 1, 1, 3},
  };
  int index = 0;
  for (const Case& c : cases) {
    log->answer = LinkPreview{QStringLiteral("https://example.com/p"), c.title, c.description,
                              c.site, std::nullopt};
    LinkPreviewCard card(container(),
                         QStringLiteral("https://example.com/case") + QString::number(index++),
                         &window);
    ASSERT_TRUE(card.preview().has_value()) << c.name;
    // Each comparison adds 0 or 1, giving the number of parts shown.
    const int parts = (c.siteLines > 0) + (c.titleLines > 0) + (c.descriptionLines > 0);
    // A fixed 24 is added to the text, plus 3 between neighbouring parts: 6 for all three parts,
    // and nothing extra for a title alone.
    const int expected = 2 * 12 + linesOf(siteFont, c.siteLines) +
                         linesOf(titleFont, c.titleLines) +
                         linesOf(descriptionFont, c.descriptionLines) + 3 * (parts - 1);
    EXPECT_EQ(card.heightForWidth(560), expected) << c.name;
    EXPECT_EQ(card.heightForWidth(2000), expected) << c.name << ": never wider than 560";
  }
}

TEST_F(LinkPreviewCardTest, APictureThatFailsTakesNoSpace) {
  useUnfurlingApi();
  const QString broken = kPreviewApiBase + QStringLiteral("/v1/unfurl/image/broken.png");
  const QString garbled = kPreviewApiBase + QStringLiteral("/v1/unfurl/image/garbled.png");
  // The two ways to fail: an error status, and a success whose bytes do not decode.
  http->answer(broken, 404, {});
  http->answer(garbled, 200, "not a picture at all");
  log->answer = previewOf(QStringLiteral("https://example.com/final"));
  LinkPreviewCard plain(container(), QStringLiteral("https://example.com/plain"), &window);
  // The same text without a picture gives the height the failing cards must match, so no room may
  // stay reserved for a picture that did not come.
  const int textOnly = plain.heightForWidth(560);
  for (const QString& picture : {broken, garbled}) {
    log->answer = previewOf(QStringLiteral("https://example.com/final"), picture);
    LinkPreviewCard card(
        container(), QStringLiteral("https://example.com/") + picture.section('/', -1), &window);
    testing::drainEvents();
    EXPECT_TRUE(card.picture().isNull()) << picture.toStdString();
    EXPECT_EQ(card.heightForWidth(560), textOnly) << picture.toStdString();
  }
  // Both pictures were really asked for, so the empty results come from the failures and not from
  // a skipped fetch.
  EXPECT_EQ(http->requested, (QStringList{broken, garbled}));
}

TEST(LinkPreviewPictureTest, OnlyAddressesUnderTheApiBaseAndASlashCount) {
  const QString base = QStringLiteral("https://api.nolvex.test");
  EXPECT_TRUE(isApiPictureAddress(base + QStringLiteral("/img/1.png"), base));
  EXPECT_FALSE(isApiPictureAddress(QStringLiteral("https://api.nolvex.test.evil/x.png"), base));
  EXPECT_FALSE(isApiPictureAddress(QStringLiteral("https://api.nolvex.testx/x.png"), base));
  EXPECT_FALSE(isApiPictureAddress(base, base));
  EXPECT_FALSE(isApiPictureAddress(base + QStringLiteral("/x.png"), QString()));
  EXPECT_TRUE(decodeLinkPreviewPicture("not a picture").isNull());
}

class EmbedEditorTest : public testing::MediaFixture {};

TEST_F(EmbedEditorTest, OnlyAnOpenableLinkShowsTheCardAndTheFieldReportsTheTrimmedText) {
  PageBlock block;
  block.id = QStringLiteral("e");
  block.kind = PageBlockKind::embed;
  auto* editor = editorOf<EmbedEditor>(block);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->card(), nullptr);
  EXPECT_EQ(editor->linkField()->input().hint, QStringLiteral("Paste a link: https://\u2026"));
  EXPECT_EQ(editor->linkField()->input().style.ink, BlockInk::accent2);
  EXPECT_TRUE(editor->linkField()->input().autofocus);

  editor->linkField()->editor()->setFocus();
  // The spaces are trimmed from the reported link. "example.com" has no scheme, so it is stored as
  // typed but gets no card.
  QTest::keyClicks(editor->linkField()->editor(), QStringLiteral(" example.com "));
  // Typed text can wait in the field before it is reported; flushing brings the report forward so
  // it can be checked at once.
  editor->linkField()->flushPending();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().links, QStringList{QStringLiteral("example.com")});
  EXPECT_EQ(editor->card(), nullptr);

  editor->linkField()->takeText(QStringLiteral("https://example.com"));
  editor->linkField()->flushPending();
  // A trailing space changes the field's text but not the trimmed link, so the report stays the
  // same and the card remains.
  QTest::keyClicks(editor->linkField()->editor(), QStringLiteral(" "));
  editor->linkField()->flushPending();
  EXPECT_EQ(reports.back().links, QStringList{QStringLiteral("https://example.com")});
  ASSERT_NE(editor->card(), nullptr);
  EXPECT_EQ(editor->card()->url(), QStringLiteral("https://example.com"));
  EXPECT_FALSE(editor->card()->preview().has_value()) << "the absent client has no preview";
  QTest::mouseClick(editor->card(), Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(launcher->opened, QStringList{QStringLiteral("https://example.com")});
}

TEST_F(EmbedEditorTest, AStoredLinkShowsItsCardFirstAndTheFieldDoesNotTakeTheFocus) {
  PageBlock block;
  block.id = QStringLiteral("e");
  block.kind = PageBlockKind::embed;
  block.links = {QStringLiteral("  https://example.com/docs  ")};
  auto* editor = editorOf<EmbedEditor>(block);
  // Trimming applies to stored links too, so a block saved with spaces around its address still
  // gets a card.
  EXPECT_EQ(editor->_url(), QStringLiteral("https://example.com/docs"));
  ASSERT_NE(editor->card(), nullptr);
  // Index 0 puts the card above the link field. With a link already present the field leaves the
  // focus alone, unlike in an empty block.
  EXPECT_EQ(editor->layout()->indexOf(editor->card()), 0);
  EXPECT_FALSE(editor->linkField()->input().autofocus);
}

}  // namespace
}  // namespace nolvex
