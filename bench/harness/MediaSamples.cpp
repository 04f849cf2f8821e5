/*
 * Generates the pictures and files that media blocks point at, and swaps the container's file
 * picker, web API and HTTP client for ones that answer locally. The sample blocks carry paths
 * under the given root, some of them left unwritten on purpose so the missing-file look appears
 * too. The link preview names a picture address that the replaced HTTP client then serves. All the
 * replacements call back before the call returns, without an event loop.
 */
#include "MediaSamples.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "core/cells/Container.h"
#include "models/page/PageBlockFactory.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "state/webapi/NolvexApi.h"

namespace nolvex {

namespace {

// A landscape: a sky gradient, a sun and two hills.
QString writeSamplePicture(const QString& root, const QString& name, QSize size, QColor sky,
                           QColor hills) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gradient(0, 0, 0, size.height());
  gradient.setColorAt(0, sky.lighter(140));
  gradient.setColorAt(1, sky);
  painter.fillRect(image.rect(), gradient);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 214, 102));
  // A tenth of the height sizes the sun and the height of the hills. At 1600 × 1000 it is 100, so
  // the sun sits at (1120, 300) with a radius of 140.
  const double unit = size.height() / 10.0;
  painter.drawEllipse(QPointF(size.width() * 0.7, unit * 3), unit * 1.4, unit * 1.4);
  painter.setBrush(hills.lighter(120));
  // Both hills are ellipses centred below the bottom edge, so only their tops show. At a height of
  // 1000 this one is centred at 1050 and reaches up 400, to y = 650. The darker one is drawn
  // second and so stands in front.
  painter.drawEllipse(QPointF(size.width() * 0.2, size.height() * 1.05), size.width() * 0.6,
                      unit * 4);
  painter.setBrush(hills);
  painter.drawEllipse(QPointF(size.width() * 0.85, size.height() * 1.1), size.width() * 0.55,
                      unit * 4.5);
  painter.end();
  const QString path = QDir(root).filePath(name);
  image.save(path, "PNG");
  return path;
}

// Any pick or open request gets the same single picture, whatever kind of file was asked for.
// Saving and choosing a folder answer with an empty path.
class HarnessPicturePicker final : public FilePicker {
 public:
  explicit HarnessPicturePicker(QString answer) : answer_(std::move(answer)) {}
  bool isAvailable() const override { return true; }
  void pickFiles(FileKind, bool, std::function<void(const QStringList&)> done) override {
    done({answer_});
  }
  void openFiles(const OpenDialogRequest&, std::function<void(const QStringList&)> done) override {
    done({answer_});
  }
  void saveFile(const SaveDialogRequest&, std::function<void(const QString&)> done) override {
    done({});
  }
  void pickFolder(std::function<void(const QString&)> done) override { done({}); }

 private:
  QString answer_;
};

// The preview's picture address is built from this same base, so it lies under the address the API
// reports. Names ending in .invalid are reserved and never resolve, so no real server can answer
// by mistake.
const QString kHarnessApiBase = QStringLiteral("https://api.nolvex.invalid");

// Overrides just what a link preview needs and leaves the rest to AbsentApi. The reply repeats the
// address it was asked about, with the same title, description and picture for each link.
class HarnessPreviewApi final : public AbsentApi {
 public:
  bool isLive() const override { return true; }
  QString baseAddress() const override { return kHarnessApiBase; }
  void unfurl(const QString& url, Reply<LinkPreview> reply) override {
    reply(LinkPreview{
        url, QStringLiteral("Launch notes: what ships on Friday and who signs it off"),
        QStringLiteral("The release checklist, the rollout plan by region and the "
                       "people to call when something goes wrong during the launch."),
        QStringLiteral("example.com"), kHarnessApiBase + QStringLiteral("/preview.png")});
  }
};

// Serves one generated picture at any address.
class HarnessPictureServer final : public HttpClient {
 public:
  void send(const HttpRequest&, std::function<void(const HttpResponse&)> done) override {
    QImage image(QSize(320, 240), QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 320, 240);
    gradient.setColorAt(0, QColor(250, 180, 90));
    gradient.setColorAt(1, QColor(200, 80, 120));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before the image is saved; the encoded PNG then lands in
    // bytes, which becomes the body of a 200 answer.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    done(HttpResponse{200, bytes, {}});
  }
};

}  // namespace

// The two overrides work as a pair: the API supplies the card's text and picture address, and the
// client supplies the bytes behind that address.
void usePreviewApi(Container& container) {
  container.overrideWith(nolvexApiProvider,
                         std::shared_ptr<NolvexApi>(std::make_shared<HarnessPreviewApi>()));
  container.overrideWith(httpClientProvider,
                         std::shared_ptr<HttpClient>(std::make_shared<HarnessPictureServer>()));
}

// The root folder should exist already: nothing here creates it, and a picture that fails to save
// still gets its path put in the block.
QList<PageBlock> mediaSampleBlocks(const QString& root) {
  PageBlock image = blankPageBlock(PageBlockKind::image);
  image.image.path = writeSamplePicture(root, QStringLiteral("harbour.png"), QSize(1600, 1000),
                                        QColor(70, 130, 200), QColor(40, 110, 80));
  image.image.fit = PageImageFit::cover;
  image.image.height = 180;
  image.title = QStringLiteral("The harbour at dawn");

  PageBlock gallery = blankPageBlock(PageBlockKind::gallery);
  // Two of the three pictures are written; moved.png is only named, so the gallery also has an
  // entry whose file is not there.
  gallery.links = {writeSamplePicture(root, QStringLiteral("one.png"), QSize(900, 900),
                                      QColor(230, 120, 90), QColor(120, 60, 70)),
                   writeSamplePicture(root, QStringLiteral("two.png"), QSize(1200, 800),
                                      QColor(120, 90, 200), QColor(60, 50, 120)),
                   QDir(root).filePath(QStringLiteral("moved.png"))};

  const QString reportPath = QDir(root).filePath(QStringLiteral("Quarterly report.pdf"));
  QFile report(reportPath);
  // Just a PDF header line, enough for the file to exist with a size but not a document to open.
  if (report.open(QIODevice::WriteOnly)) report.write("%PDF-1.4\n");
  PageBlock file = blankPageBlock(PageBlockKind::file);
  file.links = {reportPath};
  file.title = QStringLiteral("Numbers for the board");
  PageBlock missing = blankPageBlock(PageBlockKind::file);
  // This path is never written, in contrast to the report above.
  missing.links = {QDir(root).filePath(QStringLiteral("attachments/k7f2w9x3_contract-1.pdf"))};

  PageBlock profile = blankPageBlock(PageBlockKind::profile);
  // A profile's link can hold an emoji in place of a picture path, as it does here.
  profile.links = {QStringLiteral("\U0001F9ED")};
  profile.title = QStringLiteral("Ada Lindqvist");
  profile.body = QStringLiteral("Plans trips, ships releases, waters plants.");

  PageBlock embed = blankPageBlock(PageBlockKind::embed);
  embed.links = {QStringLiteral("https://example.com/launch-notes")};
  return {image, gallery, file, missing, profile, embed};
}

// Replaces the whole platform registry with one that holds only the picker, so plugins registered
// in an earlier registry are no longer found through the container.
void answerPicturePicks(Container& container, const QString& root) {
  const QString picture = writeSamplePicture(root, QStringLiteral("picked.png"), QSize(1400, 900),
                                             QColor(90, 160, 210), QColor(50, 120, 70));
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(FilePicker::kChannel),
                           std::make_shared<HarnessPicturePicker>(picture));
  container.overrideWith(platformRegistryProvider,
                         std::shared_ptr<const PlatformRegistry>(std::move(registry)));
}

QString describeMediaPicture(const QString& path) {
  // Passing both values to one arg() call fills them in a single pass, so a %2 inside the path is
  // not taken for a place to fill. A folder at that path counts as missing, because isFile()
  // accepts only files.
  return QStringLiteral(" %1 (%2)")
      .arg(path, QFileInfo(path).isFile() ? QStringLiteral("exists") : QStringLiteral("missing"));
}

}  // namespace nolvex
