#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <string>

#include "journeys/Journey.h"

namespace nolvex::testing {
namespace {

class SettingsJourney;

// A setting of the panel: the controls a user clicks to change it, and what the user looks at
// afterwards to see it took effect.
struct VisibleSetting {
  const char* name;
  std::vector<const char*> clicks;
  std::function<QString(SettingsJourney&)> look;
};

class SettingsJourney : public Journey, public ::testing::WithParamInterface<VisibleSetting> {
 public:
  // The whole window as it shows now.
  QString picture() {
    const QImage shot = window().grab().toImage();
    return QString::fromLatin1(
        QCryptographicHash::hash(
            QByteArrayView(shot.constBits(), static_cast<qsizetype>(shot.sizeInBytes())),
            QCryptographicHash::Sha1)
            .toHex());
  }
  // The font of a labelled widget, as it draws: family and pixel size.
  QString fontOf(const QString& name) {
    const auto control = find(name);
    auto* widget = control ? qobject_cast<QWidget*>(control->object.data()) : nullptr;
    if (!widget) return {};
    const QFontInfo drawn = widget->fontInfo();
    return QStringLiteral("%1 %2px").arg(drawn.family()).arg(drawn.pixelSize());
  }
  // The notes field's font in the task's page, looked at and left.
  QString notesFont() {
    click(QStringLiteral("Tea"));
    const QString font = fontOf(QStringLiteral("Notes"));
    press(QKeySequence(Qt::Key_Escape));
    return font;
  }
  QString windowIcon() {
    const QImage icon = window().windowIcon().pixmap(32, 32).toImage();
    return QString::number(qHashBits(icon.constBits(), static_cast<size_t>(icon.sizeInBytes())));
  }
  QString taskTimes() {
    const auto task = find(QStringLiteral("Tea"));
    return task ? task->description : QString();
  }

  // Opens the settings, clicks through, and closes them again.
  void inSettings(const std::vector<const char*>& clicks) {
    click(QStringLiteral("Settings"));
    for (const char* name : clicks) click(QString::fromUtf8(name));
    click(QStringLiteral("Close"));
  }
};

const VisibleSetting kSettings[] = {
    {"Theme", {"Koi Pond"}, [](SettingsJourney& j) { return j.picture(); }},
    {"Font", {"Journal"}, [](SettingsJourney& j) { return j.fontOf(QStringLiteral("Log in")); }},
    {"AppIcon", {"Midnight"}, [](SettingsJourney& j) { return j.windowIcon(); }},
    {"WritingFont", {"Book"}, [](SettingsJourney& j) { return j.notesFont(); }},
    {"WritingSize", {"20"}, [](SettingsJourney& j) { return j.notesFont(); }},
    {"AmbientGlow", {"Ambient glow"}, [](SettingsJourney& j) { return j.picture(); }},
    {"TimeFormat", {"12h"}, [](SettingsJourney& j) { return j.taskTimes(); }},
};

// Each setting of the panel changes what the user sees once the panel is closed.
TEST_P(SettingsJourney, ASettingTakesVisibleEffect) {
  capture(QStringLiteral("Tea 3pm for 1h"));
  press(QKeySequence(Qt::Key_Escape));
  inSettings({});
  const QString before = GetParam().look(*this);
  ASSERT_FALSE(before.isEmpty());
  inSettings(GetParam().clicks);
  EXPECT_NE(GetParam().look(*this), before);
}

INSTANTIATE_TEST_SUITE_P(InThePanel, SettingsJourney, ::testing::ValuesIn(kSettings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nolvex::testing
