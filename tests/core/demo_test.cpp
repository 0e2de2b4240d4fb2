// The demo, driven headless through the game controller: a whole game of the
// computer against itself, and every way it is stopped.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/game/game_controller.h"
#include "support/recording_display.h"
#include "support/scripted_front_end.h"
#include "support/test_names.h"

namespace bramblox {
namespace {

using testing::HeadlessGame;
using testing::RecordingDisplay;

// A display whose pauses can run a request, as an event handled inside the
// pause would: the nth pause of a chain reaction or animation (not the
// demo's own pause between moves).
class PausingDisplay : public RecordingDisplay {
 public:
  int pausesLeft = -1;
  std::function<void()> duringMove;
  void Delay(int milliseconds) override {
    RecordingDisplay::Delay(milliseconds);
    if (milliseconds != 50 && pausesLeft >= 0 && pausesLeft-- == 0 && duringMove) {
      std::exchange(duringMove, nullptr)();
    }
  }
};

class Demo : public ::testing::Test {
 protected:
  Demo() {
    headless.game.AttachDisplay(&display);
    headless.state.Random.seed(2);  // a demo game that ends after 141 moves
  }
  // "Демо", then the event loop runs the demo.
  void RunDemo() {
    headless.game.N13Click();
    ASSERT_EQ(headless.frontEnd.demoScheduled, 1);
    EXPECT_TRUE(headless.state.DemoRunning);
    EXPECT_EQ(display.Count("AnimateMove 1 1 1") + display.Count("RefreshAll"), 0) << "no move before the loop";
    headless.game.PlayDemo();
  }
  int Moves() const {
    int n = 0;
    for (const std::string& call : display.calls) n += call.rfind("AnimateMove", 0) == 0;
    return n;
  }

  HeadlessGame headless;
  PausingDisplay display;
};

TEST_F(Demo, PlaysAWholeGameAndEndsSilently) {
  RunDemo();
  const GameState& s = headless.state;
  EXPECT_FALSE(s.DemoRunning);
  EXPECT_FALSE(s.GameActive);
  EXPECT_TRUE(s.ChipTotal[1] == 0 || s.ChipTotal[2] == 0);
  EXPECT_EQ(headless.frontEnd.names[0], "Комп 1");
  EXPECT_EQ(headless.frontEnd.names[1], "Комп 2");
  EXPECT_EQ(headless.frontEnd.events, (std::vector<std::string>{"game 1"})) << "no message, no high score";
  EXPECT_EQ(display.Count("AnnounceWinner 1") + display.Count("AnnounceWinner 2"), 0);
  EXPECT_EQ(display.Count("Delay 50"), Moves()) << "a pause before every move";
  EXPECT_EQ(Moves(), 141);
  EXPECT_EQ(headless.game.CurrentActivity(), Activity::Idle);
  EXPECT_EQ(headless.hiscores.Slot(1).State, kSlotEmpty);
}

struct StopCase {
  const char* name;
  std::function<void(GameController&)> request;
};

class DemoStop : public Demo, public ::testing::WithParamInterface<StopCase> {};

// Every request that stops the demo waits for the move in progress: it is
// played, scored and shown, and no further move starts.
TEST_P(DemoStop, TakesEffectAfterTheMoveInProgress) {
  const StopCase& k = GetParam();
  int movesAtRequest = 0;
  std::size_t callsAtRequest = 0;
  display.pausesLeft = 30;  // well into the game, inside a move
  display.duringMove = [&] {
    movesAtRequest = Moves();
    callsAtRequest = display.calls.size();
    k.request(headless.game);
    EXPECT_TRUE(headless.state.DemoRunning) << k.name << ": the move goes on";
  };
  RunDemo();
  ASSERT_GT(movesAtRequest, 0) << k.name;
  EXPECT_EQ(Moves(), movesAtRequest) << k.name << ": no move after the request";
  const std::vector<std::string> after(display.calls.begin() + static_cast<long>(callsAtRequest), display.calls.end());
  EXPECT_NE(std::find(after.begin(), after.end(), "ShowCounters"), after.end()) << k.name << ": the move was scored";
  EXPECT_FALSE(headless.state.DemoRunning) << k.name;
  EXPECT_FALSE(headless.state.GameActive) << k.name;
  EXPECT_TRUE(headless.frontEnd.questions.empty()) << k.name;
  EXPECT_EQ(headless.frontEnd.namesAsked, 0) << k.name << ": no new game starts";
  EXPECT_EQ(headless.frontEnd.demoScheduled, 1) << k.name << ": no second demo";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DemoStop,
    ::testing::Values(StopCase{"click", [](GameController& g) { g.Panel1MouseUp({3, 3, 361, 241}, 100, 100); }},
                      StopCase{"new", [](GameController& g) { g.N3Click(); }},
                      StopCase{"single play", [](GameController& g) { g.N8Click(); }},
                      StopCase{"two players", [](GameController& g) { g.N9Click(); }},
                      StopCase{"demo again", [](GameController& g) { g.N13Click(); }}),
    [](const ::testing::TestParamInfo<StopCase>& p) { return testing::CaseName(p.param.name); });

TEST_F(Demo, StopBeforeTheFirstMoveSetsUpTheGameOnly) {
  headless.game.N13Click();
  headless.game.StopDemo();
  headless.game.PlayDemo();
  EXPECT_EQ(Moves(), 0);
  EXPECT_EQ(headless.frontEnd.names[0], "Комп 1");
  EXPECT_EQ(headless.state.Field.at(1, 1), (TCell{1, 1}));
  EXPECT_FALSE(headless.state.DemoRunning);
}

TEST_F(Demo, NewAfterTheDemoRestartsTheCheckedModeWithoutAQuestion) {
  headless.frontEnd.namesAnswer = false;
  headless.game.N9Click();  // two players checked, names dialog cancelled
  RunDemo();
  headless.frontEnd.namesAnswer = true;
  headless.game.N3Click();
  EXPECT_TRUE(headless.frontEnd.questions.empty());
  EXPECT_EQ(headless.frontEnd.namesAsked, 2);
  EXPECT_TRUE(headless.state.GameActive);
  EXPECT_FALSE(headless.state.VsComputer);
}

TEST_F(Demo, ExitAndCloseDuringTheDemoAskNothing) {
  for (const bool closeBox : {false, true}) {
    HeadlessGame game;
    PausingDisplay pausing;
    game.game.AttachDisplay(&pausing);
    pausing.pausesLeft = 5;
    bool mayClose = false;
    pausing.duringMove = [&] {
      if (closeBox) {
        mayClose = game.game.FormCloseQuery();
      } else {
        game.game.N5Click();
      }
    };
    game.game.N13Click();
    game.game.PlayDemo();
    EXPECT_TRUE(game.frontEnd.questions.empty()) << closeBox;
    EXPECT_EQ(game.frontEnd.programEnded, closeBox ? 0 : 1) << closeBox;
    EXPECT_EQ(mayClose, closeBox);
    EXPECT_FALSE(game.state.DemoRunning) << closeBox;
    EXPECT_EQ(game.game.CurrentActivity(), Activity::Closing) << closeBox;
  }
}

}  // namespace
}  // namespace bramblox
