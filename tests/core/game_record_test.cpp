// Games written down, opened and played on; damaged records refused.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game/game_controller.h"
#include "core/game/game_record_file.h"
#include "core/game/record_dice.h"
#include "core/rules/tournament_games.h"
#include "support/game_records.h"
#include "support/same_state.h"
#include "support/scripted_front_end.h"
#include "support/temp_dir.h"
#include "support/test_names.h"

namespace bramblox {
namespace {

using testing::HeadlessGame;
using testing::Open;
using testing::SameState;
using testing::Written;
using Phase = GameController::Phase;

// The person's click: the first square of the person's that the rules
// allow, else the first open one.
Square PersonClick(const GameState& state) {
  // One pass in index order does both searches: a square of player 1 ends it at once, while the
  // first open square is only remembered and used once the whole field has been gone through. If
  // nothing can be played the answer is square 1, 1, so the callers still get a square to click.
  std::optional<Square> open;
  for (int i = 0; i < kSquares; ++i) {
    const Square s = SquareAtIndex(i);
    const TCell& cell = state.Position.Field.at(s.Column, s.Row);
    // The border rule is applied before ownership is looked at, so a square of the person's own on
    // a forbidden border is passed over too.
    if (cell.Owner == 2 || BorderForbidden(state.Progress.Game(), s.Column, s.Row)) continue;
    if (cell.Owner == 1) return s;
    if (!open) open = s;
  }
  return open.value_or(Square{1, 1});
}

// A tournament a few turns into game 1.
class SavedTournament : public ::testing::Test {
 protected:
  // The fixed seed gives the same computer answers on each run. The cases in kDamages count on
  // that, since some name squares such as 9 6 that must be the computer's at a given turn.
  // Changing the seed, the number of clicks or PersonClick means looking through those cases
  // again.
  void SetUp() override {
    first.game.SeedDice(2026);
    first.game.ChooseMode(PlayMode::Single);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(first.game.ClickSquare(PersonClick(first.state)));
    text = Written(first.game);
  }
  HeadlessGame first;
  std::string text;
};

TEST_F(SavedTournament, OpensWhereItStoppedAndGoesOnMoveForMove) {
  HeadlessGame second;
  second.game.SeedDice(1);  // other dice: the record's come with it
  // No fault, std::nullopt, is what Open gives for a record it has taken.
  ASSERT_EQ(Open(second.game, text), std::nullopt);
  EXPECT_TRUE(SameState(second.state, first.state));
  EXPECT_EQ(second.game.Kind(), GameKind::Tournament);
  EXPECT_EQ(second.game.CurrentPhase(), Phase::PersonToMove);
  EXPECT_EQ(second.frontEnd.names[1].role, NameRole::Computer);
  EXPECT_EQ(Written(second.game), text);

  // Up to here the two front ends have seen different things, one five clicks and the other an
  // opening. Clearing both lists makes the comparison at the end cover just the turns played from
  // the saved position.
  first.frontEnd.events.clear();
  second.frontEnd.events.clear();
  for (int i = 0; i < 30 && first.game.GameActive(); ++i) {
    // The click is worked out once, from the first game, and given to both. As the states are
    // compared after each turn, the loop stops at the first turn where they part.
    const Square click = PersonClick(first.state);
    ASSERT_EQ(first.game.ClickSquare(click), second.game.ClickSquare(click));
    ASSERT_TRUE(SameState(second.state, first.state)) << "turn " << i;
  }
  EXPECT_EQ(second.frontEnd.events, first.frontEnd.events) << "the computer's answers, the games, the messages";
}

// Damaged or foreign records: refused with their reason, the game being
// played left as it was.
struct Damage {
  // One way of spoiling the text of SavedTournament and the fault it must lead to. The function is
  // a plain pointer, so the lambdas in the table cannot capture anything and work from the text
  // alone.
  const char* description;
  std::string (*damage)(std::string);
  RecordFault fault;
};

// Changes the first occurrence only. When the wanted text is not there the input comes back as it
// was, which DamagedRecord notices by requiring the damaged text to differ.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}
// Turns are counted from 0, so in a tournament 0 is the person's first move and 1 the computer's
// answer. The search goes to the turns line, past its end, then n lines further. The line is
// returned without its line break and its offset in the text goes to at. The text must have a
// turns line and more than n turns after it.
std::string NthTurnLine(const std::string& text, int n, std::size_t* at) {
  std::size_t line = text.find("\nturns ");
  line = text.find('\n', line + 1) + 1;
  for (int i = 0; i < n; ++i) line = text.find('\n', line) + 1;
  *at = line;
  return text.substr(line, text.find('\n', line) - line);
}
// Only the characters of the line are exchanged and its line break stays, so the other turns keep
// their places and the count in the turns line is left as it was, even when the new text is
// shorter or longer.
std::string ChangeTurn(std::string text, int n, const std::string& to) {
  std::size_t at = 0;
  const std::string line = NthTurnLine(text, n, &at);
  return text.replace(at, line.size(), to);
}

// The search includes the line break before the word, so it matches at the start of a line only;
// adding 1 steps over that break and keeps it.
std::string DiceLine(std::string text, const std::string& dice) {
  const std::size_t at = text.find("\ndice ") + 1;
  return text.replace(at, text.find('\n', at) - at, "dice " + dice);
}

// 624 is the number of state words of std::mt19937. The text ends in a space so that the caller
// can add the position straight after it. A generator whose words are all zero would go on giving
// zeros, so such dice could never roll anything else.
std::string ZeroWords() {
  std::string words;
  for (int i = 0; i < 624; ++i) words += "0 ";
  return words;
}

// Turn numbers count from 0: the cases for turn 1 touch the computer's first answer, the one for
// turn 2 the person's second move. A turn turned into "#" leaves one turn fewer than the turns
// line promises. The extra 9 lands at the end of the dice line, which stands just before the turns
// line. 65535 is the top of a 16-bit counter, so the very first move has no number left. The size
// case adds the whole limit to a text that is not empty, so it is over whatever the text's length.
const Damage kDamages[] = {
    {"cut short", [](std::string t) { return t.substr(0, t.size() * 2 / 3); }, RecordFault::CutShort},
    {"end missing", [](std::string t) { return Replace(t, "end\n", ""); }, RecordFault::CutShort},
    {"a turn missing", [](std::string t) { return ChangeTurn(t, 3, "#"); }, RecordFault::CutShort},
    {"the person's move onto the computer's square", [](std::string t) { return ChangeTurn(t, 2, "1 9 6"); },
     RecordFault::IllegalMove},
    {"the computer's move changed",
     [](std::string t) {
       // The replacement has to differ from the move really made. If the computer played 9 5 the
       // line becomes 8 6, and for any other move it becomes 9 5. The line still says computer, so
       // the fault expected comes from choosing the move again and finding another square.
       std::size_t at = 0;
       const std::string line = NthTurnLine(t, 1, &at);
       return ChangeTurn(t, 1, line == "2 9 5 computer" ? "2 8 6 computer" : "2 9 5 computer");
     },
     RecordFault::NotTheComputer},
    {"the computer's turn played as a person's", [](std::string t) { return ChangeTurn(t, 1, "2 9 6"); },
     RecordFault::IllegalMove},
    {"another program's file", [](std::string) { return std::string("\x89PNG\r\n\x1a\n"); }, RecordFault::Foreign},
    {"a text of another program", [](std::string) { return std::string("= 5 3\n\n"); }, RecordFault::Foreign},
    {"a newer version", [](std::string t) { return Replace(t, "record 2\n", "record 3\n"); },
     RecordFault::NewerVersion},
    {"a rule set out of range", [](std::string t) { return Replace(t, "rules 1", "rules 8"); }, RecordFault::BadValue},
    {"the dice past their state", [](std::string t) { return Replace(t, "\nturns", " 9\nturns"); },
     RecordFault::BadValue},
    {"player 1's moves counted past their range",
     [](std::string t) { return Replace(t, "total_moves 0\n", "total_moves 65535\n"); }, RecordFault::IllegalMove},
    {"a name shown reordered", [](std::string t) { return Replace(t, "player1 person", "player1 name ab\u202Edc"); },
     RecordFault::BadValue},
    {"a name with a zero-width space",
     [](std::string t) { return Replace(t, "player1 person", "player1 name a\u200Bb"); }, RecordFault::BadValue},
    {"dice stuck at zero", [](std::string t) { return DiceLine(t, ZeroWords() + "624"); }, RecordFault::BadValue},
    {"a line out of place", [](std::string t) { return Replace(t, "rules 1\n", ""); }, RecordFault::Malformed},
    {"not UTF-8", [](std::string t) { return Replace(t, "date ", "date \xC0\xAF"); }, RecordFault::BadText},
    {"a line too long", [](std::string t) { return Replace(t, "date ", "#" + std::string(9000, 'x') + "\ndate "); },
     RecordFault::LineTooLong},
    {"over the size limit", [](std::string t) { return t + std::string(kMostRecordBytes, '#'); },
     RecordFault::TooLarge},
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class DamagedRecord : public SavedTournament, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecord, IsRefusedWithNothingChanged) {
  // The game that must survive is one of two people with a move played, unlike the tournament in
  // the record. Its kind, its phase and its undo would each show it if a refused record had been
  // partly taken over.
  HeadlessGame other;
  other.game.ChooseMode(PlayMode::TwoPlayers);
  ASSERT_TRUE(other.game.ClickSquare({5, 3}));
  const GameState before = other.state;
  const std::string damaged = GetParam().damage(text);
  // A replacement that no longer finds its text would hand over the undamaged record, and the case
  // would then test nothing.
  ASSERT_NE(damaged, text);
  EXPECT_EQ(Open(other.game, damaged), GetParam().fault);
  EXPECT_TRUE(SameState(other.state, before));
  EXPECT_EQ(other.game.Kind(), GameKind::TwoPlayers);
  EXPECT_EQ(other.game.CurrentPhase(), Phase::PersonToMove);
  EXPECT_TRUE(other.game.CanUndo()) << "the history too";
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedRecord, ::testing::ValuesIn(kDamages),
                         [](const auto& param) { return testing::CaseName(param.param.description); });

TEST(GameRecord, AnOpenedTournamentOffersNoResult) {
  HeadlessGame headless;
  ASSERT_EQ(headless.game.OpenRecord(testing::TournamentInGame2()), std::nullopt);
  ASSERT_TRUE(headless.game.ClickSquare({5, 3}));
  // Opening and clicking have left events of their own; the exact list below is meant to hold
  // those of NewGame alone.
  headless.frontEnd.events.clear();
  headless.game.NewGame();  // given up in game 2, answered Yes
  EXPECT_EQ(headless.frontEnd.events, (std::vector<std::string>{"asked", "game 1"}))
      << "no hiscore: the record could be opened again for another try";
  ASSERT_TRUE(headless.game.ClickSquare({5, 3}));
  // Game 2 is set directly instead of being won, so the second half differs from the first in
  // where the tournament came from: this one was started by NewGame, not opened from a record.
  headless.SetUpPosition([&](GameState& s) {
    s.Progress.SetGame(2);  // the new tournament reaches game 2
  });
  headless.frontEnd.events.clear();
  headless.game.NewGame();
  ASSERT_GE(headless.frontEnd.events.size(), 2u);
  // The search is allowed to match at position 0 only, which makes it a test for the beginning of
  // the event; the rest of the text is left open.
  EXPECT_EQ(headless.frontEnd.events[1].rfind("hiscore ", 0), 0u) << "a tournament started anew offers it";
}

// Three moves leave player 2 to move and two chips of player 1 on 5, 3. Undoing the third must
// give back one chip there and the turn to player 1, which the opened game can do only if it has
// the earlier turns and not just the last position.
TEST(GameRecord, AGameOfTwoPeopleOpensWithItsHistory) {
  HeadlessGame first;
  first.game.ChooseMode(PlayMode::TwoPlayers);
  for (const Square s : {Square{5, 3}, Square{4, 4}, Square{5, 3}}) ASSERT_TRUE(first.game.ClickSquare(s));
  HeadlessGame second;
  ASSERT_EQ(Open(second.game, Written(first.game)), std::nullopt);
  EXPECT_EQ(second.frontEnd.names[0], (PlayerName{NameRole::Typed, "Игрок 1"}));
  EXPECT_EQ(second.state.Position.CurrentPlayer, 2);
  ASSERT_TRUE(second.game.Undo());
  EXPECT_EQ(second.state.Position.Field.at(5, 3), (TCell{1, 1}));
  EXPECT_EQ(second.state.Position.CurrentPlayer, 1);
}

// Free games against the computer saved a few clicks in, mid-way through a
// person's double move too, and opened: they go on move for move, the
// computer's answers included, at the level and in the seats saved.
struct SavedFreeGame {
  // The number counts clicks and not turns, because a double move takes two of them and the save
  // may fall between the two.
  FreeGameSetup setup;
  int clicks;
};

class SavedFreeGames : public ::testing::TestWithParam<SavedFreeGame> {};

// Takes the first square that is not the opponent's, empty or owned alike, with no preference for
// owned ones as in PersonClick. The border is checked here for seat 1 only.
Square FreeGameClick(const GameState& state, Player seat) {
  for (int i = 0; i < kSquares; ++i) {
    const Square s = SquareAtIndex(i);
    if (seat == 1 && BorderForbidden(state.Progress.Game(), s.Column, s.Row)) continue;
    if (state.Position.Field.at(s.Column, s.Row).Owner != Opponent(seat)) return s;
  }
  return {5, 3};
}

TEST_P(SavedFreeGames, OpenAndGoOnMoveForMove) {
  const SavedFreeGame c = GetParam();
  HeadlessGame first;
  first.game.SeedDice(7);
  first.game.PlayAgainstComputer(c.setup);
  for (int i = 0; i < c.clicks; ++i)
    ASSERT_TRUE(first.game.ClickSquare(FreeGameClick(first.state, c.setup.personSeat)));
  const std::string text = Written(first.game);
  // The two header lines are looked for as one piece, so the level must follow directly after the
  // mode.
  EXPECT_NE(text.find("mode against_computer\nlevel " + std::to_string(c.setup.level) + "\n"), std::string::npos);

  HeadlessGame second;
  ASSERT_EQ(Open(second.game, text), std::nullopt);
  EXPECT_TRUE(SameState(second.state, first.state));
  EXPECT_EQ(second.game.Kind(), GameKind::AgainstComputer);
  EXPECT_EQ(second.game.FreeGame(), first.game.FreeGame());
  EXPECT_EQ(Written(second.game), text);
  for (int i = 0; i < 40 && first.game.GameActive(); ++i) {
    const Square click = FreeGameClick(first.state, c.setup.personSeat);
    ASSERT_EQ(first.game.ClickSquare(click), second.game.ClickSquare(click));
    ASSERT_TRUE(SameState(second.state, first.state)) << "click " << i;
  }
  EXPECT_TRUE(second.game.Undo()) << "the opened game takes turns back";

  // The person's seat is given to the computer as well, which leaves nobody to click. The seat
  // number is taken from the setup, so the right line is changed whether the person sits first or
  // second.
  const std::string bothComputers = Replace(text, "player" + std::to_string(c.setup.personSeat) + " person",
                                            "player" + std::to_string(c.setup.personSeat) + " computer");
  EXPECT_EQ(Open(second.game, bothComputers), RecordFault::BadValue) << "no seat is the person's";

  // The line breaks on both sides keep the match to the header line, as a level can also stand
  // inside a turn's line. The two texts below are only parsed and not played, so the check is on
  // the range of the number and not on whether the turns suit the new level.
  const std::string levelLine = "\nlevel " + std::to_string(c.setup.level) + "\n";
  const auto atLevel = [&](int level) { return Replace(text, levelLine, "\nlevel " + std::to_string(level) + "\n"); };
  EXPECT_TRUE(ParseGameRecord(atLevel(HighestLevel())).record) << "the top level";
  EXPECT_FALSE(ParseGameRecord(atLevel(HighestLevel() + 1)).record) << "no level above it";
}

INSTANTIATE_TEST_SUITE_P(Setups, SavedFreeGames,
                         ::testing::Values(SavedFreeGame{{6, 1, 2}, 5},  // in the middle of a double move
                                           SavedFreeGame{{3, 0, 2}, 4},  // level 0 kept off the border
                                           SavedFreeGame{{4, 2, 1}, 3}));

// A stronger level's turns are played as written, the dice rolled on by
// their draws, each square checked as the rules allow the computer; without
// their draws (a record written before they were) they are chosen again.
std::string WithoutDraws(std::string text) {
  // Each pass cuts from the word to the end of its line, leaving the line break, and searches
  // again from the start; the loop ends as every pass removes one. "2 5 3 computer level 2 draws
  // 9" becomes "2 5 3 computer level 2".
  for (std::size_t at; (at = text.find(" draws ")) != std::string::npos;) text.erase(at, text.find('\n', at) - at);
  return text;
}

TEST(GameRecord, AStrongerLevelsTurnsOpenAsWrittenWithTheirDraws) {
  HeadlessGame first;
  first.game.SeedDice(11);
  first.game.PlayAgainstComputer({1, 2, 1});
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(first.game.ClickSquare(FreeGameClick(first.state, 1)));
  const std::string text = Written(first.game);
  std::size_t at = 0;
  const std::string answer = NthTurnLine(text, 1, &at);  // "2 C R computer level 2 ... draws N"
  // With a column and a row of one digit each, "2 C R" fills positions 0 to 4. The check at 5 is
  // what allows the lines below to cut the answer there and keep its tail.
  ASSERT_EQ(answer.find(" computer level 2 "), 5u) << answer;
  ASSERT_NE(answer.find(" draws "), std::string::npos) << answer;
  // Only the column is compared: an answer in column 9 is moved to 8 6, any other to 9 6, so the
  // square always differs. The tail with the level and the draws stays as it was.
  const std::string elsewhere = (answer.substr(0, 3) == "2 9" ? "2 8 6" : "2 9 6") + answer.substr(5);
  const std::string hugeDraws = answer.substr(0, answer.find(" draws ")) + " draws 4097";
  // Each turn here stays at 4096 draws, which a single line may have, but together they make 4097
  // times 4096, or 16,781,312. The fault is therefore BadValue for the sum, where one line of 4097
  // is Malformed. The record is put together by hand since no game played here would get that far.
  std::string manyDraws =
      "bramblox game record 2\nrules 1\nmode free\nplayer1 name\nplayer2 name\n"
      "date 2026-12-19\ncontinues 0\ntotal_moves 0\nscore1 0\nscore2 0\nto_move 0\ndice " +
      DiceText(std::mt19937(3)) + "\nturns 4097\n";
  for (int i = 0; i < 4097; ++i) manyDraws += "2 5 3 computer level 2 draws 4096\n";
  manyDraws += "end\n";

  struct Case {
    const char* what;
    std::string record;
    std::optional<RecordFault> fault;
  };
  // With draws a turn is taken at its word as long as the square is allowed; without them it is
  // chosen again and has to match. The same changed square is therefore accepted in one case and
  // refused in the other. The case on the person's square takes the first turn, say "1 5 3", and
  // makes it "2 5 3" with the computer's tail.
  const Case cases[] = {
      {"as written", text, std::nullopt},
      {"without the draws: chosen again", WithoutDraws(text), std::nullopt},
      {"another open square, not chosen again", ChangeTurn(text, 1, elsewhere), std::nullopt},
      {"another square, chosen again", WithoutDraws(ChangeTurn(text, 1, elsewhere)), RecordFault::NotTheComputer},
      {"onto the person's square", ChangeTurn(text, 1, "2" + NthTurnLine(text, 0, &at).substr(1) + answer.substr(5)),
       RecordFault::IllegalMove},
      {"more draws than a turn makes", ChangeTurn(text, 1, hugeDraws), RecordFault::Malformed},
      {"more draws than a record may hold", manyDraws, RecordFault::BadValue},
  };
  for (const Case& c : cases) {
    // A fresh game for each case, so that none starts from what the one before it opened.
    HeadlessGame second;
    EXPECT_EQ(Open(second.game, c.record), c.fault) << c.what;
  }
  HeadlessGame second;
  ASSERT_EQ(Open(second.game, WithoutDraws(text)), std::nullopt);
  EXPECT_TRUE(SameState(second.state, first.state));
  EXPECT_EQ(Written(second.game), text) << "the draws found again as the turns are chosen";
  // Equal last states would not show a wrong state kept for an earlier turn. Taking a turn back in
  // both games brings such a state out and compares it.
  ASSERT_TRUE(second.game.Undo());
  ASSERT_TRUE(first.game.Undo());
  EXPECT_TRUE(SameState(second.state, first.state)) << "the dice of every turn follow from its draws";
}

TEST(GameRecord, NoMoveTakesTheCountersPastTheirRange) {
  // One pass for each counter: first the moves of the whole tournament, then those of the current
  // game. Both are put at 65535, where one more would wrap to 0 in 16 bits.
  for (const bool wholeTournament : {true, false}) {
    HeadlessGame headless;
    headless.game.ChooseMode(PlayMode::Single);
    headless.SetUpPosition(
        [&](GameState& s) { (wholeTournament ? s.TotalMoves : s.Position.MoveNumber) = UINT16_MAX; });
    const GameState before = headless.state;
    EXPECT_FALSE(headless.game.ClickSquare({5, 3}));
    EXPECT_TRUE(SameState(headless.state, before)) << "refused, not wrapped to 0";
  }
}

TEST(GameRecord, NotWrittenWhereItCannotBeOpenedAgain) {
  HeadlessGame headless;
  GameRecord record;
  headless.game.ChooseMode(PlayMode::TwoPlayers);
  // A record holds turns to be played again, and no turn leads to a chip put straight into the
  // field.
  headless.SetUpPosition([&](GameState& s) { s.Position.Field.at(3, 3) = {1, 2}; });
  EXPECT_EQ(headless.game.WriteDown(record, "2026-12-18"), RecordFault::SetUpByHand) << "set up by hand";
  // From here the front end keeps a turn showing until it is told to end, so the click below
  // leaves the game in the middle of its move.
  headless.frontEnd.turnsTakeTime = true;
  ASSERT_TRUE(headless.game.ClickSquare({5, 3}));
  EXPECT_EQ(headless.game.WriteDown(record, "2026-12-18"), RecordFault::Busy) << "a turn being shown";
}

TEST(GameRecordFile, SavedAndReadBackOrTheFailureReported) {
  testing::TempDir dir;
  HeadlessGame headless;
  headless.game.ChooseMode(PlayMode::TwoPlayers);
  ASSERT_TRUE(headless.game.ClickSquare({5, 3}));
  const std::string text = Written(headless.game);
  const std::filesystem::path file = dir.path() / "game.bramblox";
  // Something is saved under the name first so that the second save has to replace a file that
  // exists. The text "old" is no record, which shows that saving does not look at what it is
  // given.
  ASSERT_EQ(SaveGameRecordFile(file, "old"), std::nullopt);
  ASSERT_EQ(SaveGameRecordFile(file, text), std::nullopt);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"game.bramblox"})) << "no temporary file left";
  const ParsedRecord read = ReadGameRecordFile(file);
  ASSERT_TRUE(read.record);
  EXPECT_EQ(WriteGameRecord(*read.record), text);

  const auto missing = SaveGameRecordFile(dir.path() / "missing" / "game.bramblox", text);
  // Has to stop the test, as the next line reads through the optional.
  ASSERT_NE(missing, std::nullopt);
  EXPECT_EQ(missing->cause, SaveCause::NoFolder) << "said to be missing, not an input/output error";
  EXPECT_EQ(ReadGameRecordFile(dir.path()).fault, RecordFault::Unreadable) << "a directory";
}

// Saving onto a pipe, a device, a directory or a link leaves it as it was:
// only a regular file, or a new name, is written over.
TEST(GameRecordFile, WritesOnlyOverARegularFile) {
  // The link's target lives in a second folder, so the first one holds nothing but the names tried
  // and its listing can be compared with them exactly.
  testing::TempDir dir, elsewhere;
  HeadlessGame headless;
  headless.game.ChooseMode(PlayMode::TwoPlayers);
  ASSERT_TRUE(headless.game.ClickSquare({5, 3}));
  const std::string text = Written(headless.game);
  ASSERT_EQ(mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.path() / "folder");
  testing::WriteBytes(elsewhere.path() / "kept", {1, 2, 3});
  std::filesystem::create_symlink(elsewhere.path() / "kept", dir.path() / "link");
  std::vector<std::string> names{"fifo", "folder", "link"};
  // A device of its own in the test's folder: /dev/null's numbers, made only
  // where that is allowed (root).
  const bool device = mknod((dir.path() / "device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  if (device) names.emplace_back("device");

  for (const std::string& name : names) {
    const auto failure = SaveGameRecordFile(dir.path() / name, text);
    ASSERT_NE(failure, std::nullopt) << name;
    // The link leads to a regular file and is still refused, with a cause of its own: what counts
    // is the link at the name, not what it points to.
    EXPECT_EQ(failure->cause, name == "link" ? SaveCause::LinkAtName : SaveCause::NotAFile) << name;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "fifo"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link"));
  EXPECT_EQ(testing::ReadBytes(elsewhere.path() / "kept"), (std::vector<std::uint8_t>{1, 2, 3}));
  if (device) {
    EXPECT_TRUE(std::filesystem::is_character_file(dir.path() / "device"));
  }
  // A directory listing has no order to rely on, and a device is added at the end of the names, so
  // both lists are sorted before they are compared.
  std::sort(names.begin(), names.end());
  std::vector<std::string> left = dir.Entries();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, names) << "no temporary file is left";
  // Opening a pipe to read normally waits for a writer. There is none here, so a reader that
  // waited would hang the test instead of failing it.
  EXPECT_EQ(ReadGameRecordFile(dir.path() / "fifo").fault, RecordFault::Unreadable) << "read without blocking";
}

}  // namespace
}  // namespace bramblox
