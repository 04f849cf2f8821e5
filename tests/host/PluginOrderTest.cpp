#include <gtest/gtest.h>

#include <QUrl>
#include <algorithm>
#include <map>
#include <memory>

#include "PluginLineup.h"
#include "RegisterPlugins.h"
#include "platform/AudioPlayers.h"
#include "platform/AudioRecorder.h"
#include "platform/CloudDocuments.h"
#include "platform/MediaEngine.h"
#include "platform/DesktopNotifications.h"
#include "platform/FilePicker.h"
#include "platform/GlobalHotkeys.h"
#include "platform/LinkLauncher.h"
#include "platform/MediaPlayer.h"
#include "platform/PlatformRegistry.h"
#include "platform/SpeechRecognition.h"
#include "platform/TrayIcon.h"
#include "platform/WindowManager.h"

namespace nolvex {
namespace {

// The host's slot table, written out here on its own: slot number, and the channel that fills
// it on this platform. A slot with no channel here must stay empty.
struct SlotRow {
  int slot;
  const char* channel;
  bool alwaysThere;  // false: only in builds with a cloud configuration address
};

const SlotRow kHostSlotTable[] = {
    {1, AudioPlayers::kChannel, true},
    {2, CloudDocuments::kChannel, false},
    {3, FilePicker::kChannel, true},
    {8, GlobalHotkeys::kChannel, true},
    {9, DesktopNotifications::kChannel, true},
    {10, MediaEngine::kChannel, true},
    {11, MediaPlayer::kChannel, true},
    {13, AudioRecorder::kChannel, true},
    {15, SpeechRecognition::kChannel, true},
    {17, TrayIcon::kChannel, true},
    {18, LinkLauncher::kChannel, true},
    {20, WindowManager::kChannel, true},
};

// Cloud sign-in, cloud core, calls, third-party sign-in, app information, screen information.
const int kSlotsThatStayEmpty[] = {4, 5, 6, 7, 12, 14};

int slotOfChannel(const QString& channel) {
  for (const SlotRow& row : kHostSlotTable) {
    if (channel == QLatin1String(row.channel)) return row.slot;
  }
  return 0;
}

// Every channel has a slot in the table, the slots rise, and none is one that stays empty.
void expectTableOrder(const QStringList& channels) {
  int previous = 0;
  for (const QString& channel : channels) {
    const int slot = slotOfChannel(channel);
    ASSERT_NE(slot, 0) << channel.toStdString() << " has no slot in the host's table";
    EXPECT_GT(slot, previous) << channel.toStdString() << " registered out of order";
    EXPECT_EQ(std::count(std::begin(kSlotsThatStayEmpty), std::end(kSlotsThatStayEmpty), slot), 0)
        << channel.toStdString();
    previous = slot;
  }
}

struct RegistryCase {
  const char* name;
  const char* appConfigUrl;
};

class HostPluginOrderTest : public ::testing::TestWithParam<RegistryCase> {};

TEST_P(HostPluginOrderTest, RegistersEveryPluginAtItsSlotAndLeavesTheEmptySlotsEmpty) {
  const RegistryCase registryCase = GetParam();
  const QUrl address(QString::fromLatin1(registryCase.appConfigUrl));
  PlatformRegistry registry;
  plugins::registerGeneratedPlugins(registry, address);
  const QStringList channels = registry.channels();
  expectTableOrder(channels);
  for (const SlotRow& row : kHostSlotTable) {
    const bool expected = row.alwaysThere || !address.isEmpty();
    EXPECT_EQ(channels.contains(QLatin1String(row.channel)), expected) << row.channel;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Builds, HostPluginOrderTest,
    ::testing::Values(RegistryCase{"WithoutCloudConfiguration", ""},
                      RegistryCase{"WithCloudConfiguration", "https://config.example.test/app"}),
    [](const auto& info) { return std::string(info.param.name); });

// The build as configured registers the same order through the one-argument form.
TEST(HostPluginOrderTest, TheBuildsOwnRegistrationFollowsTheTable) {
  PlatformRegistry registry;
  plugins::registerGeneratedPlugins(registry);
  expectTableOrder(registry.channels());
  EXPECT_EQ(registry.channels().last(), QLatin1String(WindowManager::kChannel));
}

// A plug-in added later anywhere in the registration still lands at its slot.
TEST(PluginLineupTest, RegistersBySlotWhateverTheOrderOfAdding) {
  plugins::PluginLineup lineup;
  lineup.add<WindowManager>(plugins::PluginSlot::WindowManager,
                            std::make_shared<WindowManager::Unavailable>());
  auto tray = std::make_shared<TrayIcon::Unavailable>();
  lineup.add<TrayIcon>(plugins::PluginSlot::Tray, tray);
  lineup.add<AudioPlayers>(plugins::PluginSlot::AudioPlayers,
                           std::make_shared<AudioPlayers::Unavailable>());
  lineup.add<LinkLauncher>(plugins::PluginSlot::LinkLauncher,
                           std::make_shared<LinkLauncher::Unavailable>());
  PlatformRegistry registry;
  lineup.registerInto(registry);
  EXPECT_EQ(registry.channels(),
            (QStringList{QLatin1String(AudioPlayers::kChannel), QLatin1String(TrayIcon::kChannel),
                         QLatin1String(LinkLauncher::kChannel),
                         QLatin1String(WindowManager::kChannel)}));
  EXPECT_EQ(registry.find<TrayIcon>(), tray);
}

}  // namespace
}  // namespace nolvex
