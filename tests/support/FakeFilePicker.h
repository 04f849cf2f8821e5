#pragma once
// Test helper: a file picker whose save dialog answers a set path (or cancels when it is empty)
// and remembers what each dialog was asked.

#include <memory>
#include <vector>

#include "core/cells/Container.h"
#include "platform/FilePicker.h"

namespace nolvex::testing {

class FakeFilePicker final : public FilePicker {
 public:
  bool isAvailable() const override { return true; }
  void pickFiles(FileKind kind, bool, std::function<void(const QStringList&)> done) override {
    pickedKinds.push_back(kind);
    done(openAnswer);
  }
  void openFiles(const OpenDialogRequest& request,
                 std::function<void(const QStringList&)> done) override {
    openRequests.push_back(request);
    done(openAnswer);
  }
  void saveFile(const SaveDialogRequest& request,
                std::function<void(const QString&)> done) override {
    saveRequests.push_back(request);
    done(saveAnswer);
  }
  void pickFolder(std::function<void(const QString&)> done) override { done(QString()); }

  QString saveAnswer;       // the path the save dialog answers; empty cancels
  QStringList openAnswer;   // the paths the open dialogs answer
  std::vector<SaveDialogRequest> saveRequests;
  std::vector<OpenDialogRequest> openRequests;
  std::vector<FileKind> pickedKinds;  // what each quick pick asked for
};

// A fake picker registered as the container's only platform plug-in.
std::shared_ptr<FakeFilePicker> installFakeFilePicker(Container& container);

}  // namespace nolvex::testing
