/*
 * Wires fakes into the container so that media block editors can run without a desktop. The
 * constructor installs the platform plugins and the file revealer before a test builds its first
 * editor. Editors are then created from an input whose change callback appends to a shared list,
 * and tests pump the event loop until that list is long enough.
 */
#include "media_blocks/MediaFixture.h"

#include <QVBoxLayout>

#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "support/EventLoopWait.h"
#include "widgets/common/FileReveal.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"

namespace nolvex::testing {

MediaFixture::MediaFixture() {
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(FilePicker::kChannel), picker);
  registry->registerPlugin(QString::fromLatin1(LinkLauncher::kChannel), launcher);
  registry->registerPlugin(QString::fromLatin1(AudioPlayers::kChannel), players);
  registry->registerPlugin(QString::fromLatin1(AudioRecorder::kChannel), recorder);
  container().overrideWith(platformRegistryProvider,
                           std::shared_ptr<const PlatformRegistry>(registry));
  container().overrideWith(fileRevealerProvider, FileRevealer([this](const QString& path) {
                             revealed.append(path);
                             return true;
                           }));
  // Installed as the window's layout and owned by it; editorForBlockIn relies on it being there.
  new QVBoxLayout(&window);
  window.resize(560, 700);
}

BlockEditorInput MediaFixture::inputOf(const PageBlock& block) {
  BlockEditorInput input;
  input.block = block;
  input.onChanged = [this](const PageBlock& changed) { reports.push_back(changed); };
  input.taskId = QStringLiteral("task-1");
  return input;
}

QWidget* MediaFixture::editorForBlockIn(const PageBlock& block) {
  QWidget* editor = editorForBlock(container(), inputOf(block), &window);
  if (editor) window.layout()->addWidget(editor);
  // Shown because isVisible() is false for a child of a hidden window, and tests ask editors which
  // of their parts are visible.
  window.show();
  return editor;
}

QString MediaFixture::writePicture(const QString& name, QSize size, QColor color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  const QString path = QDir(root()).filePath(name);
  image.save(path, "PNG");
  return path;
}

QDir MediaFixture::attachments() const {
  return QDir(QDir(supportFolder()).filePath(QStringLiteral("attachments")));
}

// n counts the reports of all editors since the fixture was made, as the list is not cleared
// between them.
bool MediaFixture::waitForReports(std::size_t n) {
  return pumpUntil([&] { return reports.size() >= n; });
}

}  // namespace nolvex::testing
