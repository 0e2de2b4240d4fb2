// The events waiting for net_wait are bounded: strangers who come and go
// while the engine's controller does not wait leave at most kMostEvents.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>

#include "engine/engine.h"
#include "engine/network_commands.h"

namespace bramblox::engine {
namespace {

TEST(NetworkEvents, KeepOnlyTheLatestThousand) {
  int argc = 1;
  char name[] = "network_events_test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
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

}  // namespace
}  // namespace bramblox::engine
