// The engine driven the way a bot drives it: one command, wait for the
// answer, then the next, with standard input left open throughout; a large
// script written at once; and the end of input while a command waits.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <string>

#include "free_discovery_port.h"

namespace {

QByteArray AnswerTo(QProcess& engine, const QByteArray& command) {
  engine.write(command);
  QByteArray answer;
  while (!answer.endsWith("\n\n") && engine.waitForReadyRead(10000)) answer += engine.readAll();
  return answer;
}

void Start(QProcess& engine) {
  engine.start(QStringLiteral(BRAMBLOX_ENGINE_PATH), {});
  ASSERT_TRUE(engine.waitForStarted(10000));
}

// All it writes until it ends, which it must do within 10 s.
QByteArray OutputToTheEnd(QProcess& engine) {
  QByteArray out;
  while (engine.state() != QProcess::NotRunning && engine.waitForReadyRead(10000)) out += engine.readAll();
  EXPECT_TRUE(engine.state() == QProcess::NotRunning || engine.waitForFinished(10000)) << "the engine goes on";
  out += engine.readAll();
  EXPECT_EQ(engine.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(engine.exitCode(), 0);
  return out;
}

TEST(EngineProcess, AnswersEachCommandBeforeTheNextArrives) {
  QProcess engine;
  Start(engine);
  EXPECT_EQ(AnswerTo(engine, "1 name\n"), "=1 Bramblox\n\n");
  EXPECT_EQ(AnswerTo(engine, "startpos\n"), "= \n\n");
  EXPECT_EQ(AnswerTo(engine, "genmove 1\n").left(2), "= ");
  EXPECT_EQ(AnswerTo(engine, "quit\n"), "= \n\n");
  EXPECT_TRUE(engine.waitForFinished(10000));
  EXPECT_EQ(engine.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(engine.exitCode(), 0);
}

// Far more than the engine reads ahead, lines split across its reads.
TEST(EngineProcess, AnswersALargeScriptInOrder) {
  QByteArray script, expected;
  for (int i = 1; i <= 200000; ++i) {
    const QByteArray id = QByteArray::number(i);
    script += id + (i % 3 ? " name\n" : " protocol_version\r\n");
    expected += '=' + id + (i % 3 ? " Bramblox\n\n" : " 2\n\n");
  }
  QProcess engine;
  Start(engine);
  engine.write(script);
  engine.closeWriteChannel();
  const QByteArray out = OutputToTheEnd(engine);
  EXPECT_EQ(out.size(), expected.size());
  EXPECT_TRUE(out == expected) << "the answers differ from the lines' order";
}

// The answers before a wait are written before it waits. Once nobody is
// left to wait for, the wait ends, the lines after it are answered, and the
// engine ends with its session.
TEST(EngineProcess, TheEndOfInputEndsAWait) {
  {
    SCOPED_TRACE("the input ends while the engine waits");
    QProcess engine;
    Start(engine);
    EXPECT_EQ(AnswerTo(engine, QByteArray::fromStdString("net_discovery " + FreeDiscoveryPort() + "\n")), "= \n\n");
    EXPECT_EQ(AnswerTo(engine, "net_host Маша 0\nnet_wait 3600\n").left(2), "= ") << "the host's answer first";
    EXPECT_FALSE(engine.waitForReadyRead(300)) << "it waits";
    engine.closeWriteChannel();
    EXPECT_EQ(OutputToTheEnd(engine), "= timeout\n\n");
  }
  {
    SCOPED_TRACE("a script whose end is there before its waits");
    QProcess engine;
    Start(engine);
    engine.write(QByteArray::fromStdString("net_discovery " + FreeDiscoveryPort() +
                                           "\nnet_host Маша 0\nnet_wait 3600\n2 net_wait 3600\n3 name"));
    engine.closeWriteChannel();
    const QByteArray out = OutputToTheEnd(engine);
    EXPECT_TRUE(out.startsWith("= \n\n= ")) << out.toStdString();
    EXPECT_TRUE(out.endsWith("\n\n= timeout\n\n=2 timeout\n\n=3 Bramblox\n\n")) << out.toStdString();
  }
}

}  // namespace
