/*
 * Runs installs, reloads and uninstalls against real folders, then compares both the returned pack
 * and what is left on disk. A PackFolder plays the source; installFrom reads its manifest, copies
 * its files and parses again from the copy, and loadInstalled later reads such copies back. Error
 * sentences are compared as text, so rewording a message means changing it here too. Folder
 * listings include hidden entries, so a leftover working folder would be noticed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "PackFolder.h"
#include "theme/BuiltInThemePacks.h"
#include "theme/ThemePackInstaller.h"

namespace nolvex {
namespace {

using testing::PackFolder;
namespace installer = ThemePackInstaller;

// GoogleTest builds a new fixture object for each test, so the packs that one test installs sit
// under its own support_ member. SetUp creates the themes folder beforehand, as the tests pass its
// path directly instead of calling themesDir.
class InstallerTest : public ::testing::Test {
 protected:
  QString themes() const { return QDir(support_.path()).filePath("themes"); }
  void SetUp() override { QDir().mkpath(themes()); }

  PackFolder support_;
};

TEST_F(InstallerTest, BuiltInListStartsWithDefaultAndWinsLookups) {
  // The count and the first two ids are fixed here, so adding a built-in pack or changing the
  // start of the order needs an edit.
  ASSERT_EQ(builtInThemePacks().size(), 29u);
  EXPECT_EQ(builtInThemePacks().front().id, QStringLiteral("default"));
  EXPECT_EQ(builtInThemePacks()[1].id, QStringLiteral("bunny"));
  // No choice and an unknown id both fall back to the default pack, so a lookup gives a usable
  // pack even when the chosen one has gone.
  EXPECT_EQ(themePackById(std::nullopt).id, QStringLiteral("default"));
  EXPECT_EQ(themePackById(QStringLiteral("unknown")).id, QStringLiteral("default"));

  ThemePack shadow = defaultThemePack();
  shadow.name = QStringLiteral("Impostor");
  ThemePack extra = shadow;
  extra.id = QStringLiteral("extra");
  // Built-in packs are searched before the extra list: an extra pack with the id "default" loses
  // to the real one, while the id "extra" is found in the list.
  EXPECT_EQ(themePackById(QStringLiteral("default"), {shadow}).name, QStringLiteral("Nolvex"));
  EXPECT_EQ(themePackById(QStringLiteral("extra"), {extra}).name, QStringLiteral("Impostor"));
}

TEST_F(InstallerTest, ThemesFolderIsCreatedInTheSupportFolder) {
  PackFolder root;
  RootedAppFolders folders(root.path());
  auto dir = installer::themesDir(folders);
  ASSERT_TRUE(dir) << dir.error().toStdString();
  EXPECT_TRUE(QFileInfo(*dir).isDir());
  EXPECT_TRUE(dir->endsWith("/themes"));
}

TEST_F(InstallerTest, InstallsTopLevelPlainFilesAndParsesFromTheCopy) {
  PackFolder source;
  source.manifest(R"({"id":"sunset","name":"Sunset","popup":{"image":"p.png"}})");
  source.image("p.png");
  source.image("sub/ignored.png");
  PackFolder elsewhere;
  elsewhere.write("secret.txt", "keep out");
  // The link sits at the top level of the source, so it must be left out for being a link. The
  // picture in sub/ is left out for its depth.
  ASSERT_TRUE(QFile::link(elsewhere.file("secret.txt"), source.file("link.txt")));

  auto pack = installer::installFrom(source.path(), themes());
  ASSERT_TRUE(pack) << pack.error().toStdString();
  const QString folder = QDir(themes()).filePath("sunset");
  // The path must lead into the installed copy, otherwise the pack would lose its picture when the
  // source folder is removed.
  EXPECT_EQ(pack->popup.image->file, QDir(folder).filePath("p.png"));
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{"p.png", "theme.json"}));
  // The pack's folder must be the sole entry, hidden ones included, so no half-finished copy stays
  // behind after a successful install.
  EXPECT_EQ(QDir(themes()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"sunset"});

  const auto installed = installer::loadInstalled(themes());
  ASSERT_EQ(installed.size(), 1u);
  EXPECT_EQ(installed.front(), *pack);
}

TEST_F(InstallerTest, RefusesMissingManifestsBuiltInIdsAndUnsafeIds) {
  PackFolder empty;
  EXPECT_EQ(installer::installFrom(empty.path(), themes()).error(),
            QStringLiteral("That folder doesn't have a theme.json in it."));
  // A folder that does not exist gives the same sentence as one without a manifest.
  EXPECT_EQ(installer::installFrom(empty.file("gone"), themes()).error(),
            QStringLiteral("That folder doesn't have a theme.json in it."));

  for (const char* id : {"default", "koi"}) {
    PackFolder source;
    source.manifest(QStringLiteral(R"({"id":"%1","name":"X"})").arg(id).toUtf8());
    EXPECT_EQ(installer::installFrom(source.path(), themes()).error(),
              QStringLiteral("\"%1\" is a built-in pack id and can't be replaced by an install.")
                  .arg(id));
  }
  // One id for each refused form: a capital letter, a leading dash, a leading dot and a space.
  for (const char* id : {"Upper", "-dash", ".hidden", "a b"}) {
    PackFolder source;
    source.manifest(QStringLiteral(R"({"id":"%1","name":"X"})").arg(id).toUtf8());
    EXPECT_EQ(installer::installFrom(source.path(), themes()).error(),
              QStringLiteral("\"%1\" can't name a theme pack folder.").arg(id));
  }
  // Checked after all the refusals above, so none of them may have left even a hidden entry.
  EXPECT_TRUE(QDir(themes()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(InstallerTest, FailedReinstallKeepsTheWorkingPack) {
  PackFolder first;
  first.manifest(R"({"id":"calm","name":"Calm v1"})");
  ASSERT_TRUE(installer::installFrom(first.path(), themes()));

  // Passes the first reading, then fails in the copy: the picture lies in a subfolder.
  PackFolder broken;
  broken.manifest(R"({"id":"calm","name":"Calm v2","topBarBackground":"sub/bar.png"})");
  broken.image("sub/bar.png");
  auto failed = installer::installFrom(broken.path(), themes());
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(),
            QStringLiteral(
                "topBarBackground points at \"sub/bar.png\", which isn't in the pack folder."));
  // The first version must still load after the failed attempt, so it cannot be removed before the
  // new copy has parsed.
  const auto installed = installer::loadInstalled(themes());
  ASSERT_EQ(installed.size(), 1u);
  EXPECT_EQ(installed.front().name, QStringLiteral("Calm v1"));
  EXPECT_EQ(QDir(themes()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"calm"});

  // Shows that the refusal came from the broken source: a sound pack with the same id does replace
  // the installed one.
  PackFolder second;
  second.manifest(R"({"id":"calm","name":"Calm v2"})");
  ASSERT_TRUE(installer::installFrom(second.path(), themes()));
  EXPECT_EQ(installer::loadInstalled(themes()).front().name, QStringLiteral("Calm v2"));
}

TEST_F(InstallerTest, RefusesFoldersBeyondTheFileLimit) {
  PackFolder crowded;
  crowded.manifest(R"({"id":"crowd","name":"Crowd"})");
  // These files and theme.json together come to kMaxFiles + 1, so the manifest itself counts
  // towards the limit.
  for (int i = 0; i < installer::kMaxFiles; ++i) crowded.write(QStringLiteral("f%1").arg(i), "x");
  auto refused = installer::installFrom(crowded.path(), themes());
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().startsWith("That folder holds more than 200 files"));
}

TEST_F(InstallerTest, LoadingPassesOverBrokenAndIncompletePacks) {
  QDir dir(themes());
  dir.mkpath("good");
  dir.mkpath("nomanifest");
  dir.mkpath("broken");
  dir.mkpath(".staging-left");
  QFile plain(dir.filePath("plain.txt"));
  // Opening for writing creates the file; a plain file among the pack folders must be passed over.
  plain.open(QIODevice::WriteOnly);
  // The local QFile closes at the end of each call, so the manifests are on disk before
  // loadInstalled reads them.
  const auto write = [&](const QString& name, const QByteArray& json) {
    QFile file(dir.filePath(name + "/theme.json"));
    file.open(QIODevice::WriteOnly);
    file.write(json);
  };
  write("good", R"({"id":"good","name":"Good"})");
  // Valid JSON without the required name, so the parser refuses it and loading goes on to the next
  // folder.
  write("broken", R"({"id":"broken"})");
  // This manifest is complete, so the folder has to be passed over for a reason other than faulty
  // contents.
  write(".staging-left", R"({"id":"left","name":"Left"})");
  const auto packs = installer::loadInstalled(themes());
  ASSERT_EQ(packs.size(), 1u);
  EXPECT_EQ(packs.front().id, QStringLiteral("good"));
}

TEST_F(InstallerTest, UninstallRemovesOnlyThePackFolder) {
  PackFolder source;
  source.manifest(R"({"id":"gone","name":"Gone"})");
  ASSERT_TRUE(installer::installFrom(source.path(), themes()));
  EXPECT_TRUE(installer::uninstall("gone", themes()));
  EXPECT_FALSE(QFileInfo(QDir(themes()).filePath("gone")).exists());
  EXPECT_TRUE(installer::uninstall("gone", themes()));  // missing: no error

  PackFolder victim;
  victim.write("precious.txt", "keep");
  // An entry in the themes folder may be a link to somewhere else. Uninstalling has to remove the
  // link and leave its target's files, so the removal must not follow it.
  ASSERT_TRUE(QFile::link(victim.path(), QDir(themes()).filePath("linked")));
  EXPECT_TRUE(installer::uninstall("linked", themes()));
  EXPECT_TRUE(QFileInfo(victim.file("precious.txt")).exists());

  // The id ".." would name the parent of the themes folder, so it must be refused before anything
  // is deleted. Built-in ids are refused as well.
  EXPECT_FALSE(installer::uninstall("..", themes()));
  EXPECT_FALSE(installer::uninstall("default", themes()));
  EXPECT_TRUE(QFileInfo(themes()).isDir());
}

}  // namespace
}  // namespace nolvex
