// The engine driven the way a bot drives it: one command, wait for the
// answer, then the next, with standard input left open throughout.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>

namespace {

QByteArray AnswerTo(QProcess& engine, const QByteArray& command) {
  engine.write(command);
  QByteArray answer;
  while (!answer.endsWith("\n\n") && engine.waitForReadyRead(10000)) answer += engine.readAll();
  return answer;
}

TEST(EngineProcess, AnswersEachCommandBeforeTheNextArrives) {
  QProcess engine;
  engine.start(QStringLiteral(BRAMBLOX_ENGINE_PATH), {});
  ASSERT_TRUE(engine.waitForStarted(10000));
  EXPECT_EQ(AnswerTo(engine, "1 name\n"), "=1 Bramblox\n\n");
  EXPECT_EQ(AnswerTo(engine, "startpos\n"), "= \n\n");
  EXPECT_EQ(AnswerTo(engine, "genmove 1\n").left(2), "= ");
  EXPECT_EQ(AnswerTo(engine, "quit\n"), "= \n\n");
  EXPECT_TRUE(engine.waitForFinished(10000));
  EXPECT_EQ(engine.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(engine.exitCode(), 0);
}

}  // namespace
