// The events waiting for net_wait are bounded: strangers who come and go
// while the engine's controller does not wait leave at most kMostEvents. A
// search after the end of input does not listen.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>

#include "engine/engine.h"
#include "engine/network_commands.h"
#include "free_discovery_port.h"

namespace bramblox::engine {
namespace {

// One application for the tests here, made by the first that needs it.
void NeedApplication() {
  static int argc = 1;
  static char name[] = "network_events_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

TEST(NetworkEvents, KeepOnlyTheLatestThousand) {
  NeedApplication();
  Session session;
  EngineNetwork network(session.engine());
  session.AddCommands(NetworkCommands());

  // Each leaving player as the session reports it.
  TDXPlayPlayer stranger;
  stranger.RemoteFlag = true;
  const int left = static_cast<int>(kMostEvents) + 500;
  for (int i = 1; i <= left; ++i) {
    stranger.Name = QString::number(i);
    network.play.OnDeletePlayer(network.play, stranger);
  }
  for (int i = left - static_cast<int>(kMostEvents) + 1; i <= left; ++i) {
    ASSERT_EQ(session.HandleLine("net_wait 0"), "= left " + std::to_string(i) + "\n\n") << "the oldest are dropped";
  }
  EXPECT_EQ(session.HandleLine("net_wait 0"), "= timeout\n\n");
}

TEST(NetworkEvents, ASearchAfterTheEndOfInputDoesNotListen) {
  NeedApplication();
  const std::string discovery = FreeDiscoveryPort();
  Session host;
  EngineNetwork hostNetwork(host.engine());
  host.AddCommands(NetworkCommands());
  Session guest;
  EngineNetwork guestNetwork(guest.engine());
  guest.AddCommands(NetworkCommands());
  ASSERT_EQ(host.HandleLine("net_discovery " + discovery), "= \n\n");
  ASSERT_EQ(host.HandleLine("net_host Маша 0").substr(0, 2), "= ");
  ASSERT_EQ(guest.HandleLine("net_discovery " + discovery), "= \n\n");
  EXPECT_NE(guest.HandleLine("net_sessions 127.0.0.1").find(" 1 Маша"), std::string::npos) << "found while it listens";
  guestNetwork.EndWaits();
  EXPECT_EQ(guest.HandleLine("net_sessions 127.0.0.1"), "= \n\n") << "no answer heard: it did not listen";
  EXPECT_EQ(guest.HandleLine("net_wait 5"), "= timeout\n\n");
}

}  // namespace
}  // namespace bramblox::engine
