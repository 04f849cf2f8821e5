// Shows the settings' API tokens section signed in, as a person sees it right after making a
// token: the box with the new secret, the token rows and the request texts.
//
//   api_tokens_harness [--out OUT.png]
//   Without --out the section opens in a window.

#include <QApplication>
#include <QCommandLineParser>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "HarnessWindow.h"
#include "core/Clock.h"
#include "core/cells/Container.h"
#include "state/account/AuthCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/webapi/NolvexApi.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeColors.h"
#include "widgets/settings/ApiTokenDialogs.h"
#include "widgets/settings/ApiTokensSection.h"

namespace {

using namespace nolvex;

// A live web API that lists one token used two days ago and makes any token asked for.
class ShowcaseApi final : public AbsentApi {
 public:
  explicit ShowcaseApi(QDateTime now) : now_(std::move(now)) {}
  bool isLive() const override { return true; }
  QString baseAddress() const override { return QStringLiteral("https://api.nolvex.app"); }
  QString tokenPrefix() const override { return QStringLiteral("nvx_"); }
  void tokens(Reply<QList<ApiToken>> reply) override {
    reply(QList<ApiToken>{{QStringLiteral("k1"), QStringLiteral("Zapier"), now_.addDays(-2)}});
  }
  void createToken(const QString& label, Reply<MintedToken> reply) override {
    reply(MintedToken{{QStringLiteral("k2"), label, std::nullopt},
                      QStringLiteral("nvx_7hQm2Lr9ZpV4sK8dW1cXyB3nT6fJ0gAe")});
  }

 private:
  QDateTime now_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  installEmojiFallback();
  QCommandLineParser args;
  args.addOptions({{"out", "Render to this PNG instead of opening a window.", "png"}});
  args.process(app);
  QTemporaryDir support;
  Container container;
  const QDateTime now(QDate(2026, 9, 22), QTime(9, 0));
  useHarnessPlanner(container, support.path(), now);
  container.overrideWith(nolvexApiProvider,
                         std::shared_ptr<NolvexApi>(std::make_shared<ShowcaseApi>(now)));
  (void)container.read(taskRepositoryProvider)
      ->settings()
      .setAccount(Account{QStringLiteral("u1"), QStringLiteral("ann@example.org"),
                          QStringLiteral("Ann"), std::nullopt});

  auto* window = new QWidget;
  window->setWindowTitle(QStringLiteral("API tokens"));
  window->resize(560, 760);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window,
                   QColor::fromRgba(container.read(themeColorsProvider).state().background));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(20, 20, 20, 20);
  auto* section = new ApiTokensSection(container, window);
  layout->addWidget(section);
  layout->addStretch(1);
  window->show();
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  // Make a token as a person would: the dialog, a label, "Make token".
  section->_make();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  if (auto* dialog = window->findChild<NewTokenDialog*>()) {
    dialog->field().setText(QStringLiteral("Shortcuts"));
    dialog->makeButton().click();
  }
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  if (args.isSet("out")) {
    const bool saved = window->grab().save(args.value("out"));
    return saved ? 0 : 1;
  }
  return QApplication::exec();
}
