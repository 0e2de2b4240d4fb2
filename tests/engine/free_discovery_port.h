#pragma once
// A discovery port of the test's own, so that engines hosting in tests that
// run side by side (or a game hosted on this machine) do not answer each
// other's searches.

#include <gtest/gtest.h>

#include <QUdpSocket>
#include <string>

inline std::string FreeDiscoveryPort() {
  QUdpSocket socket;
  EXPECT_TRUE(socket.bind(QHostAddress::AnyIPv4, 0));
  return std::to_string(socket.localPort());
}
