// The game's verbs as the page's script calls them (core_link.js): one
// controller over the page's front end, and the worker's thinking.

#include <emscripten.h>

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "browser_storage.h"
#include "core/game/game_controller.h"
#include "core/game/game_record.h"
#include "core/records/kept_tournament_store.h"
#include "json_text.h"
#include "page_front_end.h"
#include "think_wire.h"

using namespace bramblox;
using namespace bramblox::web;

namespace {

// The high-score table is kept in the browser's storage through the same
// store as on the desktop, byte for byte the file Hiscores.dat.
struct Page {
  std::shared_ptr<BrowserStorage> storage = std::make_shared<BrowserStorage>();
  BrowserSettings settings;
  HiscoreStore store{storage};
  PageFrontEnd front{store};
  GameController game{front, front, Records{store, front}};
  Page() { game.AttachThinker(&front); }
};

std::unique_ptr<Page> page;
std::string answer;  // the text last handed back, alive until the next call

const char* Answer(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

const char* Bool(bool value) { return value ? "true" : "false"; }

std::string FaultJson(RecordFault fault) {
  return std::string("{\"fault\":") + std::to_string(static_cast<int>(fault)) +
         ",\"reason\":" + Quoted(RecordFaultReason(fault)) + '}';
}

// A game won before the last, or lost with a continue left: its notice's
// OK starts the tournament's next game.
bool LeadsOn(const std::optional<Question>& question, std::uint8_t game) {
  const auto* notice = question ? std::get_if<MessageNotice>(&*question) : nullptr;
  if (!notice) return false;
  return (notice->message == GameMessage::GameWon && game < 7) || notice->message == GameMessage::ReplayOffered;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void bx_create(double seed) {
  page = std::make_unique<Page>();
  page->game.EditPosition().Random.seed(static_cast<std::uint32_t>(seed));
}

// The answers to the open question: Yes or OK (1), No or Cancel (0); the
// two names; the record holder's name. 0 when no such question was open.
EMSCRIPTEN_KEEPALIVE int bx_answer(int yes) { return page->game.Answer(yes != 0) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int bx_answer_names(const char* first, const char* second) {
  return page->game.AnswerNames(first, second) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int bx_answer_record_name(const char* name) { return page->game.AnswerRecordName(name) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void bx_new_game() { page->game.NewGame(); }
EMSCRIPTEN_KEEPALIVE void bx_choose_mode(int mode) { page->game.ChooseMode(static_cast<PlayMode>(mode)); }
EMSCRIPTEN_KEEPALIVE void bx_start_demo() { page->game.StartDemo(); }
EMSCRIPTEN_KEEPALIVE void bx_stop_demo() { page->game.StopDemo(); }
EMSCRIPTEN_KEEPALIVE void bx_play_against(int rules, int level, int seat) {
  FreeGameSetup setup;
  setup.rules = static_cast<std::uint8_t>(rules);
  setup.level = level;
  setup.personSeat = static_cast<Player>(seat);
  page->game.PlayAgainstComputer(setup);
}
EMSCRIPTEN_KEEPALIVE int bx_click(int column, int row) {
  if (!OnField(column, row)) return 0;
  return page->game.ClickSquare({static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)}) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void bx_animation_ended() { page->game.AnimationEnded(); }
EMSCRIPTEN_KEEPALIVE int bx_undo() { return page->game.Undo() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int bx_redo() { return page->game.Redo() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int bx_step(int where) {
  GameController& g = page->game;
  switch (where) {
    case 0:
      return g.StepToStart() ? 1 : 0;
    case 1:
      return g.StepBack() ? 1 : 0;
    case 2:
      return g.StepForward() ? 1 : 0;
    default:
      return g.StepToEnd() ? 1 : 0;
  }
}
EMSCRIPTEN_KEEPALIVE void bx_show_scores() { page->front.ShowScores(); }

// Everything the page shows but the squares being animated.
EMSCRIPTEN_KEEPALIVE const char* bx_state() {
  const GameController& g = page->game;
  const GameState& s = g.State();
  std::string out = "{\"phase\":" + std::to_string(static_cast<int>(g.CurrentPhase())) +
                    ",\"kind\":" + std::to_string(static_cast<int>(g.Kind())) +
                    ",\"mode\":" + std::to_string(static_cast<int>(g.CheckedMode())) + ",\"names\":[" +
                    NameJson(g.Name(1)) + ',' + NameJson(g.Name(2)) + "],\"field\":[";
  for (int i = 0; i < kSquares; ++i) {
    if (i > 0) out += ',';
    out += '[' + std::to_string(s.Field.Cells[i].Owner) + ',' + std::to_string(s.Field.Cells[i].Chips) + ']';
  }
  const FreeGameSetup& free = g.FreeGame();
  out += "],\"game\":" + std::to_string(s.Progress.Game()) +
         ",\"continues\":" + std::to_string(s.Progress.Continues()) +
         ",\"moveNumber\":" + std::to_string(s.MoveNumber) + ",\"totalMoves\":" + std::to_string(s.TotalMoves) +
         ",\"score\":[" + std::to_string(s.Score[1]) + ',' + std::to_string(s.Score[2]) + "],\"chips\":[" +
         std::to_string(s.ChipTotal[1]) + ',' + std::to_string(s.ChipTotal[2]) + "],\"cells\":[" +
         std::to_string(s.CellTotal[1]) + ',' + std::to_string(s.CellTotal[2]) +
         "],\"toMove\":" + std::to_string(s.CurrentPlayer) + ",\"fieldEnabled\":" + Bool(g.FieldEnabled()) +
         ",\"startEnabled\":" + Bool(g.StartCommandsEnabled()) + ",\"canUndo\":" + Bool(g.CanUndo()) +
         ",\"canRedo\":" + Bool(g.CanRedo()) + ",\"canStepBack\":" + Bool(g.CanStepBack()) +
         ",\"canStepForward\":" + Bool(g.CanStepForward()) + ",\"canSave\":" + Bool(!g.WriteDownRefusal()) +
         ",\"free\":{\"rules\":" + std::to_string(free.rules) + ",\"level\":" + std::to_string(free.level) +
         ",\"seat\":" + std::to_string(free.personSeat) + "},\"highestLevel\":" + std::to_string(HighestLevel()) + '}';
  return Answer(std::move(out));
}

// Slots 1 to 10: [state, name, game, moves, points].
EMSCRIPTEN_KEEPALIVE const char* bx_scores() {
  std::string out = "[";
  for (int slot = 1; slot <= kTableSlots; ++slot) {
    const THiscEntry& e = page->store.Table().Slot(slot);
    if (slot > 1) out += ',';
    out += '[' + std::to_string(e.State) + ',' + Quoted(NameText(e)) + ',' + std::to_string(e.Game) + ',' +
           std::to_string(e.Moves) + ',' + std::to_string(e.Points) + ']';
  }
  return Answer(out + ']');
}

// The stored table read, once, as the page opens.
EMSCRIPTEN_KEEPALIVE void bx_read_records() {
  if (!page->front.RecordsReady()) page->front.ReadRecords();
}

// {"text": record} or {"fault": n, "reason": words}.
EMSCRIPTEN_KEEPALIVE const char* bx_write_down(const char* date) {
  GameRecord record;
  if (auto fault = page->game.WriteDown(record, date)) return Answer(FaultJson(*fault));
  return Answer("{\"text\":" + Quoted(WriteGameRecord(record)) + '}');
}

// {} when opened, or when the give-up question is put first (the record is
// opened on Yes); a fault otherwise.
EMSCRIPTEN_KEEPALIVE const char* bx_open_game(const char* text) {
  const ParsedRecord parsed = ParseGameRecord(text);
  if (!parsed.record) return Answer(FaultJson(parsed.fault));
  if (auto fault = page->game.OpenGame(*parsed.record)) return Answer(FaultJson(*fault));
  return Answer("{}");
}

// The page is left: a tournament whose result counts is kept under the
// token to go on with at the next load, as the window keeps it on closing.
// The window closes only once the turn shown has ended and its boxes are
// answered; a page cannot wait, so the turn is finished here and a notice
// that leads on to the tournament's next game is taken as read, and the
// tournament is kept where the window would keep it. 1 when kept.
EMSCRIPTEN_KEEPALIVE int bx_keep_tournament(const char* token, const char* date) {
  GameController& game = page->game;
  game.FinishShowing();
  while (game.Kind() == GameKind::Tournament && LeadsOn(game.OpenQuestion(), game.State().Progress.Game())) {
    game.Answer(true);
  }
  GameRecord record;
  if (!game.TournamentToKeep() || game.WriteDown(record, date)) return 0;
  const std::string text = WriteGameRecord(record);
  KeptTournamentStore kept(*page->storage, page->settings);
  return kept.Keep(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), token) ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE int bx_kept_waiting() {
  return KeptTournamentStore(*page->storage, page->settings).Waiting() ? 1 : 0;
}

// The kept tournament taken out, so that it is resumed once: resumed on 1,
// dropped on 0. {} or a fault.
EMSCRIPTEN_KEEPALIVE const char* bx_resume_kept(int resume) {
  const auto bytes = KeptTournamentStore(*page->storage, page->settings).Take(kMostRecordBytes + 1);
  if (resume == 0) return Answer("{}");
  if (!bytes) return Answer(FaultJson(RecordFault::Unreadable));
  if (bytes->size() > kMostRecordBytes) return Answer(FaultJson(RecordFault::TooLarge));
  const ParsedRecord parsed = ParseGameRecord(std::string(bytes->begin(), bytes->end()));
  if (!parsed.record) return Answer(FaultJson(parsed.fault));
  if (auto fault = page->game.ResumeTournament(*parsed.record)) return Answer(FaultJson(*fault));
  return Answer("{}");
}

EMSCRIPTEN_KEEPALIVE int bx_computer_chose(const char* hex) {
  ComputerChoice choice;
  if (!DecodeChoice(hex, choice)) return 0;
  return page->game.ComputerChose(choice) ? 1 : 0;
}

// The worker's side: the turn chosen for the request.
EMSCRIPTEN_KEEPALIVE const char* bx_think(const char* hex) {
  ThinkRequest request;
  if (!DecodeRequest(hex, request)) return Answer("");
  return Answer(EncodeChoice(ChooseComputerTurn(std::move(request))));
}

}  // extern "C"
