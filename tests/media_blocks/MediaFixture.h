#pragma once
// A fixture for the media block editors: a fake file picker, link launcher, recorder and players,
// a recorded file browser, pictures written on demand, and the blocks each editor reported.

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/LinkLauncher.h"
#include "support/AppFixture.h"
#include "support/FakeAudio.h"
#include "support/FakeFilePicker.h"
#include "widgets/inspector/pageblocks/BlockEditor.h"

namespace nolvex::testing {

class RecordingLinkLauncher final : public LinkLauncher {
 public:
  bool isAvailable() const override { return true; }
  bool openUrl(const QUrl& url) override {
    opened.append(url.toString());
    return true;
  }
  bool openFile(const QString& path) override {
    files.append(path);
    return true;
  }
  QStringList opened;
  QStringList files;
};

class MediaFixture : public AppFixture {
 protected:
  MediaFixture();

  BlockEditorInput inputOf(const PageBlock& block);
  // The editor editorForBlock builds for the block, shown in the window.
  template <class Editor>
  Editor* editorOf(const PageBlock& block) {
    auto* editor = qobject_cast<Editor*>(editorForBlockIn(block));
    return editor;
  }
  QWidget* editorForBlockIn(const PageBlock& block);

  // A picture of that size, filled with the colour, written as PNG under the temporary root.
  QString writePicture(const QString& name, QSize size, QColor color = Qt::darkCyan);
  // The folder kept copies go to.
  QDir attachments() const;
  // Runs the event loop until the editor reported n blocks.
  bool waitForReports(std::size_t n);

  std::shared_ptr<FakeFilePicker> picker = std::make_shared<FakeFilePicker>();
  std::shared_ptr<RecordingLinkLauncher> launcher = std::make_shared<RecordingLinkLauncher>();
  std::shared_ptr<FakeAudioRecorder> recorder = std::make_shared<FakeAudioRecorder>();
  std::shared_ptr<FakeAudioPlayers> players = std::make_shared<FakeAudioPlayers>();
  // The paths the file block asked to reveal.
  QStringList revealed;
  QWidget window;
  std::vector<PageBlock> reports;
};

}  // namespace nolvex::testing
