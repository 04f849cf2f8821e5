// Shows the small shared views on one sheet to look at them as a person would: the colour wheel
// at three colours, the emoji pad with a sequence, both forms of the link card and the scrub
// track at 0, 0.5 and 1. The link card's preview and picture come from an offline stand-in API.
//
//   small_views_harness [--out OUT.png]
//   Without --out the sheet opens in a window.

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "platform/AppFolders.h"
#include "platform/HttpClient.h"
#include "platform/PlatformCells.h"
#include "state/webapi/NolvexApi.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ColorWheel.h"
#include "widgets/common/EmojiCodePad.h"
#include "widgets/common/LinkPreviewCard.h"
#include "widgets/common/ScrubTrack.h"

namespace {

using namespace nolvex;

// Used both as the API's own address and as the start of the picture's, so the two agree. The
// .test ending is reserved and belongs to no real host.
const QString kSheetApiBase = QStringLiteral("https://api.nolvex.test");

// Answers one preview with a picture under its own base address; everything else answers nothing.
class SheetApi final : public AbsentApi {
 public:
  bool isLive() const override { return true; }
  QString baseAddress() const override { return kSheetApiBase; }
  // Replies before returning, without a network. The address is matched by "field-notes", so one
  // of the two cards on the sheet gets a preview and the other gets nullopt.
  void unfurl(const QString& url, Reply<LinkPreview> reply) override {
    if (!url.contains(QStringLiteral("field-notes"))) {
      reply(std::nullopt);
      return;
    }
    reply(LinkPreview{url, QStringLiteral("Field notes from a quiet week"),
                      QStringLiteral("Three habits that kept the mornings clear, and one that did "
                                     "not survive the first rainy Monday."),
                      QStringLiteral("notes.example.com"),
                      kSheetApiBase + QStringLiteral("/img/notes.png")});
  }
};

// Serves a gradient picture for every request.
class SheetPictures final : public HttpClient {
 public:
  // Ignores the request and calls done before returning. The colour runs from (40, 90, 160) at the
  // top left to (159, 179, 160) at the bottom right, so the channels stay within 255.
  void send(const HttpRequest&, std::function<void(const HttpResponse&)> done) override {
    QImage image(240, 180, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, y, qRgb(40 + x / 2, 90 + y / 2, 160));
    }
    QByteArray bytes;
    // The buffer writes straight into bytes, which therefore holds the whole PNG once save()
    // returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    done(HttpResponse{200, bytes, {}});
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  installEmojiFallback();
  QCommandLineParser args;
  args.addOptions({{"out", "Render the sheet to this PNG instead of keeping it open.", "png"}});
  args.process(app);
  QTemporaryDir support;
  Container container;
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(support.path())));
  // Answers the theme request at once with an empty result, so nothing is fetched.
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  container.overrideWith(nolvexApiProvider,
                         std::shared_ptr<NolvexApi>(std::make_shared<SheetApi>()));
  container.overrideWith(httpClientProvider,
                         std::shared_ptr<HttpClient>(std::make_shared<SheetPictures>()));

  QWidget window;
  window.setWindowTitle(QStringLiteral("Small views"));
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window,
                   QColor::fromRgba(container.read(themeColorsProvider).state().background));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(24);

  auto* wheels = new QHBoxLayout;
  wheels->setSpacing(32);
  // The top byte is alpha: the first two colours are opaque, and the third is a grey at 128 of
  // 255, to see the wheel with a half-transparent colour.
  for (QRgb colour : {0xFFE0463Cu, 0xFF3C78D8u, 0x80808080u}) {
    wheels->addWidget(new ColorWheel(
        colour, [](QRgb) {}, 168, &window));
  }
  wheels->addStretch(1);
  column->addLayout(wheels);

  auto* pad = new EmojiCodePad(
      container, QStringLiteral("Set code"), [](const QString&) {}, &window);
  pad->setFixedWidth(260);
  // Tapped before the sheet is shown, so the sequence is already in place in the picture.
  for (int key : {0, 8, 16, 23}) pad->tapKey(key);
  column->addWidget(pad);

  // This address does not contain "field-notes", so the card gets no preview and shows its plain
  // form.
  column->addWidget(new LinkPreviewCard(
      container, QStringLiteral("https://example.com/no-preview-here"), &window));
  column->addWidget(new LinkPreviewCard(
      container, QStringLiteral("https://notes.example.com/field-notes"), &window));

  // Both ends and the middle, since the ends are where a handle could be cut off.
  for (double fraction : {0.0, 0.5, 1.0}) {
    auto* track = new ScrubTrack(
        container, fraction, [](double) {}, &window);
    track->setFixedWidth(320);
    column->addWidget(track);
  }
  column->addStretch(1);

  window.resize(640, 900);
  window.show();
  // Each pass lasts at most about 10 ms, so the sheet has up to half a second to settle before it
  // is grabbed.
  for (int i = 0; i < 50; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  if (args.isSet("out")) return window.grab().save(args.value("out")) ? 0 : 1;
  return QApplication::exec();
}
