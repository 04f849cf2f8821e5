// Shows the drawing canvas over a planner holding one sketched task: the full-screen pane, a row
// of collapsed cards, or the whole home screen with the canvas open, to look at them as a person
// would.
//
//   canvas_harness --pane OUT.png    the pane at 1200 × 700, rendered offscreen
//   canvas_harness --cards OUT.png   cards: empty, with a drawing, hidden from the PDF
//   canvas_harness --items OUT.png   the pane in select mode with a selected picture and a note;
//                                    OUT-draw.png beside it shows the note's edit badge
//   canvas_harness --media OUT.png   an audio card mid-play and a paused video with a loop range,
//                                    played by the real libmpv plug-ins (needs the ffmpeg program)
//   canvas_harness                   a real home screen with page 2 of the task's canvas open

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

#include "audio/MpvAudioPlayers.h"
#include "audio/MpvMediaPlayer.h"

#include "core/cells/Container.h"
#include "models/canvas/CanvasContent.h"
#include "platform/PlatformCells.h"
#include "screens/HomeScreen.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/HomeSurfaceCells.h"
#include "theme/BundledFonts.h"
#include "theme/ColorMath.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/inspector/canvas/CanvasAudioWidget.h"
#include "widgets/inspector/canvas/CanvasPane.h"
#include "widgets/inspector/canvas/CanvasVideoWidget.h"
#include "widgets/inspector/canvas/DrawingCanvasSection.h"
#include "widgets/inspector/canvas/InspectorCanvasSection.h"

namespace nolvex {
namespace {

// Fills a temporary planner with a sketched task and shows its canvas in the form the options ask
// for. harnessStroke, sketch, harnessPicture and harnessClip make the content, which is encoded
// and stored as the strokes of a page before a pane or card reads it. The media mode instead hands
// its content straight to a DrawingCanvasSection, with a second container that carries the real
// players. Since main draws without a running event loop, it pumps events between building,
// changing and grabbing a widget. Each render mode returns 0 once its pictures are saved and 1
// otherwise.
CanvasStroke harnessStroke(CanvasTool tool, QList<QPointF> points, quint32 color, double width,
                           bool filled = false) {
  CanvasStroke stroke;
  stroke.tool = tool;
  stroke.points = std::move(points);
  stroke.color = color;
  stroke.width = width;
  stroke.filled = filled;
  return stroke;
}

// Ruled paper, a pen scribble, an arrow, a filled box, a note and a named artboard.
CanvasContent sketch() {
  CanvasContent content;
  content.paper = CanvasPaper::ruled;
  QList<QPointF> scribble;
  // Makes 121 points as t goes from 0 to 1, so x runs from 90 to 450. The two waves add up to at
  // most 70, which keeps y between 190 and 330, clear of the arrow and the box below.
  for (int i = 0; i <= 120; ++i) {
    const double t = i / 120.0;
    scribble.append(QPointF(90 + 360 * t, 260 + 40 * std::sin(t * 14) + 30 * std::sin(t * 5)));
  }
  content.strokes = {
      harnessStroke(CanvasTool::pen, scribble, 0xFF8B5CF6, 3.2),
      harnessStroke(CanvasTool::arrow, {{120, 420}, {360, 360}}, 0xFFEF4A6E, 2.4),
      harnessStroke(CanvasTool::rect, {{420, 400}, {560, 480}}, 0x802DD4C7, 2.4, true),
      harnessStroke(CanvasTool::ellipse, {{180, 120}, {300, 200}}, 0xFFF5A623, 2.4),
  };
  content.texts.append(CanvasTextItem{.id = "note",
                                      .position = {100, 520},
                                      .text = "Ideas for the launch",
                                      .color = 0xFFEDEAF6,
                                      .fontSize = 18});
  Artboard artboard;
  artboard.id = QStringLiteral("sheet");
  // Starts to the right of the strokes, whose x goes no further than 560.
  artboard.position = QPointF(640, 80);
  artboard.landscape = true;
  artboard.name = QStringLiteral("Poster draft");
  content.artboards.append(artboard);
  return content;
}

// A sunset-coloured picture for the image item.
QString harnessPicture(const QString& folder) {
  QImage image(480, 320, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 0, 320);
  sky.setColorAt(0, QColor(0xFF3B2C85));
  sky.setColorAt(1, QColor(0xFFF59E0B));
  painter.fillRect(image.rect(), sky);
  painter.setBrush(QColor(0xFFFDE68A));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPointF(240, 230), 60, 60);
  // Painting has to be finished before the image is saved; the painter would otherwise stay active
  // until the function returns.
  painter.end();
  const QString path = folder + QStringLiteral("/sunset.png");
  image.save(path);
  return path;
}

// A clip of the test pattern with a tone, made by the ffmpeg program; empty when it could not be.
QString harnessClip(const QString& folder, const QString& name, const QString& video) {
  const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  if (ffmpeg.isEmpty()) return {};
  const QString path = folder + QLatin1Char('/') + name;
  // -y overwrites an existing file, so ffmpeg does not stop to ask a question nobody would answer.
  QStringList arguments = {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")};
  // ffmpeg's options apply to the input or output that follows them, so the order of these pieces
  // matters. With no video text the tone is the only input and the result is a sound file.
  if (!video.isEmpty()) arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i") << video;
  arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
            << QStringLiteral("sine=frequency=330:duration=20");
  // Comes after both inputs, so it sets the output's pixel format and codec.
  if (!video.isEmpty()) arguments << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << QStringLiteral("-c:v") << QStringLiteral("mpeg4");
  // The path goes last as the output, and ffmpeg picks the container format from its extension,
  // such as mp4 or m4a.
  arguments << QStringLiteral("-shortest") << path;
  QProcess process;
  process.start(ffmpeg, arguments);
  // waitForFinished is also false when the program could not start or ran past 60 seconds, so each
  // of these ends in an empty path, as does a non-zero exit code.
  return process.waitForFinished(60'000) && process.exitCode() == 0 ? path : QString();
}

}  // namespace
}  // namespace nolvex

// Prepares one planner for all modes, then tries pane, items, media and cards in that order. The
// first option that is set renders and returns, so a second one is ignored; with none the home
// screen opens.
int main(int argc, char** argv) {
  using namespace nolvex;
  QApplication app(argc, argv);
  registerBundledFonts();
  installEmojiFallback();
  QCommandLineParser args;
  args.addOptions({{"pane", "Render the full-screen pane to this PNG.", "png"},
                   {"cards", "Render a row of collapsed cards to this PNG.", "png"},
                   {"items", "Render placed notes and a picture to this PNG.", "png"},
                   {"media", "Render an audio and a video card to this PNG.", "png"}});
  args.process(app);
  // Declared before the container, so the folder is deleted only after the container is gone.
  QTemporaryDir support;
  Container container;
  // Both overrides must come before the repository is first read, or it would be built with the
  // default folders.
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(support.path())));
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  TaskRepository& repo = *container.read(taskRepositoryProvider);
  // A second page is added to this task before strokes are stored on pages 1 and 2, because the
  // pane and the home screen open page 2.
  const QString id = repo.tasks().createUnscheduled(QStringLiteral("Launch poster")).value().id;
  (void)repo.pages().addPage(id);
  (void)repo.pages().setPageCanvasStrokes(id, 1, sketch().encode());
  (void)repo.pages().setPageCanvasStrokes(id, 2, sketch().encode());
  // Runs what is already queued without waiting for time to pass. That suits layout and painting;
  // the players need settleFor.
  const auto settle = [] {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
  };

  if (args.isSet("pane")) {
    CanvasPane pane(container, OpenCanvas{id, 2});
    pane.resize(1200, 700);
    pane.show();
    settle();
    return pane.grab().save(args.value("pane")) ? 0 : 1;
  }
  // Keeps events flowing for a stretch of real time, which the players need to open files and move
  // on. Each pass is limited to 20 ms, so the end is overshot only slightly.
  const auto settleFor = [](int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  if (args.isSet("items")) {
    // Starts from the same sketch, adds a picture and a second note, and replaces what page 2
    // held. This is stored before the pane is created, so the pane opens with the items in place.
    CanvasContent content = sketch();
    content.images.append(CanvasImageItem{.id = "sunset",
                                          .position = {700, 260},
                                          .size = {240, 160},
                                          .path = harnessPicture(support.path())});
    content.texts.append(CanvasTextItem{.id = "todo",
                                        .position = {480, 120},
                                        .text = "Buy milk\nCall the printer",
                                        .color = 0xFF2DD4C7,
                                        .fontSize = 15});
    (void)repo.pages().setPageCanvasStrokes(id, 2, content.encode());
    CanvasPane pane(container, OpenCanvas{id, 2});
    pane.resize(1200, 700);
    pane.show();
    settle();
    // The pane may have no section to control, in which case nothing is written and the run fails.
    if (!pane.section()) return 1;
    const QString out = args.value("items");
    QString drawOut = out;
    // For example, items.png gives items-draw.png beside it.
    drawOut.replace(QStringLiteral(".png"), QStringLiteral("-draw.png"));
    // Grabbed before toggleSelect, because the first picture needs the mode the pane opens in.
    bool saved = pane.grab().save(drawOut);
    pane.section()->controller().toggleSelect();
    pane.section()->controller().selectItem(QStringLiteral("sunset"));
    settle();
    // The grab stands before saved in the condition, so the second picture is written even when
    // the first one failed.
    saved = pane.grab().save(out) && saved;
    return saved ? 0 : 1;
  }
  if (args.isSet("media")) {
    // The players are registered and the registry put into the container before the section is
    // built from it, so its cards find them.
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(AudioPlayers::kChannel),
                             std::make_shared<plugins::MpvAudioPlayers>(QStringLiteral("null")));
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel),
                             std::make_shared<plugins::MpvMediaPlayer>(QStringLiteral("null")));
    Container media;
    media.overrideWith(platformRegistryProvider, std::shared_ptr<const PlatformRegistry>(registry));
    const QString clip = harnessClip(support.path(), QStringLiteral("clip.mp4"),
                                     QStringLiteral("testsrc=size=640x360:rate=25:duration=20"));
    const QString sound = harnessClip(support.path(), QStringLiteral("tone.m4a"), QString());
    // Both files are needed, so a machine without ffmpeg ends here with exit code 1.
    if (clip.isEmpty() || sound.isEmpty()) return 1;
    CanvasContent content;
    content.audios.append(CanvasAudioItem{.id = "tune", .position = {80, 80}, .size = {260, 64},
                                          .path = sound, .positionMs = 0});
    // The film starts at 7 s, inside its loop from 5 s to 12 s, and the clip is 20 s long, so the
    // whole range exists in the file.
    content.videos.append(CanvasVideoItem{.id = "film", .position = {420, 80}, .size = {480, 270},
                                          .path = clip, .positionMs = 7000, .muted = false,
                                          .loopStartMs = 5000, .loopEndMs = 12000});
    DrawingCanvasInputs inputs;
    inputs.content = content.encode();
    inputs.fullScreen = true;
    // Edits are dropped here, since this content belongs to no stored page.
    inputs.onChanged = [](const std::optional<QString>&) {};
    DrawingCanvasSection section(media, QStringLiteral("canvas-pane-media"), std::move(inputs));
    section.resize(1000, 440);
    section.show();
    // Gives the players time to open their files before play is pressed.
    settleFor(1500);
    // The view is looked up by the item's id with aud- in front. The cast is unchecked and relies
    // on that prefix naming an audio card; a missing view stays null and is caught below.
    auto* tune = static_cast<CanvasAudioWidget*>(section.itemView(QStringLiteral("aud-tune")));
    if (!tune) return 1;
    tune->togglePlay();
    // Three seconds of playing move the tune on from 0, while the film is never started and stays
    // paused.
    settleFor(3000);
    return section.grab().save(args.value("media")) ? 0 : 1;
  }
  if (args.isSet("cards")) {
    QWidget row;
    row.setAutoFillBackground(true);
    QPalette palette = row.palette();
    palette.setColor(QPalette::Window,
                     QColor::fromRgba(container.read(themeColorsProvider).state().surface));
    row.setPalette(palette);
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    const QString empty = repo.tasks().createUnscheduled(QStringLiteral("Empty")).value().id;
    const QString hidden = repo.tasks().createUnscheduled(QStringLiteral("Hidden")).value().id;
    CanvasContent hiddenSketch = sketch();
    hiddenSketch.frame.hidden = true;
    (void)repo.pages().setPageCanvasStrokes(hidden, 1, hiddenSketch.encode());
    // Lets the changes to the new tasks pass through before their cells are read.
    settle();
    // The cards stand from left to right in this order; id is the task with the full sketch.
    for (const QString& task : {empty, id, hidden}) {
      const auto& cell = container.read(blockStreamProvider(task));
      // A task's block arrives through a stream, so events are pumped until the cell holds one,
      // for at most 50 rounds. A block that is already there costs no round.
      for (int i = 0; i < 50 && !(cell.hasValue() && cell.value()); ++i) settle();
      layout->addWidget(makeInspectorCanvasSection(container, *cell.value(), 1, task == hidden,
                                                   CanvasPlacement::sectionList));
    }
    row.show();
    settle();
    return row.grab().save(args.value("cards")) ? 0 : 1;
  }
  // Set before the home screen is built, so the screen finds the canvas open from the start.
  container.set(openCanvasProvider, std::optional<OpenCanvas>(OpenCanvas{id, 2}));
  HomeScreen screen(container);
  screen.setWindowTitle(QStringLiteral("Nolvex canvas"));
  screen.resize(1360, 860);
  screen.show();
  return app.exec();
}
