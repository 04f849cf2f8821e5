/*
 * Runs the button block's editor as the app would get it, through editorForBlock, with a block
 * built from a label and a list of links. A test clicks the face or types into a field and then
 * reads two records: URLs that reached a fake launcher, and changed blocks handed to the input's
 * callback. The launcher has to be in the container before an editor is used, so the fixture
 * installs it in its constructor. Reports are only collected, not fed back as new input.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>

#include "platform/LinkLauncher.h"
#include "platform/PlatformCells.h"
#include "support/AppFixture.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/ButtonEditor.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"

namespace nolvex {
namespace {

class ButtonLinkRecorder final : public LinkLauncher {
 public:
  bool isAvailable() const override { return true; }
  bool openUrl(const QUrl& url) override {
    urls.append(url);
    return true;
  }
  bool openFile(const QString&) override { return false; }
  QList<QUrl> urls;
};

class ButtonEditorTest : public testing::AppFixture {
 protected:
  ButtonEditorTest() : launcher(std::make_shared<ButtonLinkRecorder>()) {
    auto registry = std::make_shared<PlatformRegistry>();
    // The plugin is registered while the registry can still be changed; the container then
    // receives it as a pointer to const.
    registry->registerPlugin(QString::fromLatin1(LinkLauncher::kChannel), launcher);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
    new QVBoxLayout(&window);
    window.resize(400, 200);
  }

  ButtonEditor* editorWith(const QString& title, const QStringList& links) {
    PageBlock block;
    block.id = QStringLiteral("b");
    block.kind = PageBlockKind::button;
    block.title = title;
    block.links = links;
    BlockEditorInput input;
    input.block = block;
    input.onChanged = [this](const PageBlock& changed) { reports.push_back(changed); };
    // The cast yields null if the factory picks another editor type. The window is the parent and
    // so owns the editor, which is why no test deletes it.
    auto* editor = qobject_cast<ButtonEditor*>(editorForBlock(container(), input, &window));
    window.layout()->addWidget(editor);
    window.show();
    return editor;
  }

  std::shared_ptr<ButtonLinkRecorder> launcher;
  QWidget window;
  std::vector<PageBlock> reports;
};

TEST_F(ButtonEditorTest, ALinkWithoutASchemeGivesNoArrowAndNoAction) {
  ButtonEditor* editor = editorWith(QStringLiteral("Go"), {QStringLiteral("example.com")});
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->face()->showsArrow());
  QTest::mouseClick(editor->face(), Qt::LeftButton);
  EXPECT_TRUE(launcher->urls.isEmpty());
}

TEST_F(ButtonEditorTest, AnHttpsLinkShowsTheArrowAndOpensOnClick) {
  ButtonEditor* editor = editorWith(QStringLiteral("Go"), {QStringLiteral("https://example.com")});
  EXPECT_TRUE(editor->face()->showsArrow());
  QTest::mouseClick(editor->face(), Qt::LeftButton);
  ASSERT_EQ(launcher->urls.size(), 1);
  EXPECT_EQ(launcher->urls.front(), QUrl(QStringLiteral("https://example.com")));
  // Following a link is not an edit, so a click must not report a changed block.
  EXPECT_TRUE(reports.empty());
}

TEST_F(ButtonEditorTest, ABlankLabelReadsButtonAndBlanksAroundALabelStay) {
  // Three spaces count as blank and fall back to "Button", yet " Go " is shown with its spaces:
  // trimming decides only whether the label is blank.
  EXPECT_EQ(editorWith(QStringLiteral("   "), {})->face()->label(), QStringLiteral("Button"));
  EXPECT_EQ(editorWith(QStringLiteral(" Go "), {})->face()->label(), QStringLiteral(" Go "));
  ButtonEditor* editor = editorWith(QString(), {});
  EXPECT_EQ(editor->labelField()->input().hint, QStringLiteral("Button label"));
  EXPECT_EQ(editor->linkField()->input().hint, QStringLiteral("https://\u2026"));
  EXPECT_EQ(editor->linkField()->input().style.ink, BlockInk::accent2);
  EXPECT_FALSE(editor->labelField()->input().autofocus);
}

TEST_F(ButtonEditorTest, TypingALinkKeepsOnlyTheTypedOne) {
  ButtonEditor* editor = editorWith(
      QStringLiteral("Go"),
      {QStringLiteral("https://a.example"), QStringLiteral("b"), QStringLiteral("c")});
  EXPECT_EQ(editor->linkField()->text(), QStringLiteral("https://a.example"));
  DescriptionField* field = editor->linkField()->editor();
  field->setFocus();
  // With the old link selected, the first key replaces it; otherwise the new text would be mixed
  // into it.
  field->selectAll();
  QTest::keyClicks(field, QStringLiteral("https://new.example"));
  // Delivers the typed text now, so the report is there for the next check.
  editor->linkField()->flushPending();
  ASSERT_FALSE(reports.empty());
  // The list is replaced as a whole, so "b" and "c" are gone, while the title is carried over.
  EXPECT_EQ(reports.back().links, QStringList{QStringLiteral("https://new.example")});
  EXPECT_EQ(reports.back().title, QStringLiteral("Go"));
}

}  // namespace
}  // namespace nolvex
