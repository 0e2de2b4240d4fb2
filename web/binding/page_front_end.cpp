/*
 * Turns the calls the game makes on its front end into calls of handlers on Module.page in the
 * browser. Turns and questions cross as JSON text, a request to think crosses as hexadecimal text,
 * and calls without data are plain signals. Only showTurn hands a result back; Ask and Think
 * return nothing to their caller.
 */
#include "page_front_end.h"

#include <emscripten.h>

#include <variant>

#include "json_text.h"
#include "think_wire.h"

namespace bramblox::web {

namespace {

// The page's script puts its handlers on Module.page.
EM_JS(int, PageShowTurn, (const char* json), { return Module.page.showTurn(JSON.parse(UTF8ToString(json))) ? 1 : 0; });
EM_JS(void, PageShowPosition, (), { Module.page.showPosition(); });
EM_JS(void, PageShowControls, (), { Module.page.showControls(); });
EM_JS(void, PageFinishShowing, (), { Module.page.finishShowing(); });
EM_JS(void, PageAsk, (const char* json), { Module.page.ask(JSON.parse(UTF8ToString(json))); });
EM_JS(void, PageShowScores, (), { Module.page.showScores(); });
EM_JS(void, PageThink, (const char* request), { Module.page.think(UTF8ToString(request)); });
EM_JS(void, PageStopThinking, (), { Module.page.stopThinking(); });

// The question as the page's dialogs take it.
struct QuestionJson {
  std::string operator()(const GiveUpQuestion&) const { return R"({"kind":"giveUp"})"; }
  std::string operator()(const DropRestQuestion& q) const {
    return R"({"kind":"dropRest","steps":)" + std::to_string(q.steps) + '}';
  }
  std::string operator()(const TwoPlayerNamesQuestion&) const { return R"({"kind":"names"})"; }
  std::string operator()(const RecordHolderQuestion& q) const {
    return R"({"kind":"recordName","rank":)" + std::to_string(q.rank) + '}';
  }
  std::string operator()(const MessageNotice& notice) const {
    // Indexed by the numeric value of the notice's message, so the words must keep the order of
    // that enum: value 2 gives "replay".
    static constexpr const char* kWords[] = {"won", "superwin", "replay", "lost", "gamelost"};
    return std::string(R"({"kind":"message","message":")") + kWords[static_cast<int>(notice.message)] + "\"}";
  }
  // The name goes in with no quotes added here, so NameJson has to return a complete JSON value.
  std::string operator()(const WinnerNotice& notice) const {
    return R"({"kind":"winner","player":)" + std::to_string(notice.winner) + ",\"name\":" + NameJson(notice.name) + '}';
  }
  std::string operator()(const OpenedTournamentNotice&) const { return R"({"kind":"openedTournament"})"; }
  // The browser's storage fails only full or refused, which the page says
  // in one sentence.
  std::string operator()(const UnsavedRecordsNotice&) const { return R"({"kind":"unsaved"})"; }
};

}  // namespace

// The temporary string lives until the whole expression ends, so its pointer stays valid while the
// script copies the text.
bool PageFrontEnd::ShowTurn(const TurnRecord& turn) { return PageShowTurn(TurnJson(turn).c_str()) != 0; }

void PageFrontEnd::ShowPosition() { PageShowPosition(); }

void PageFrontEnd::ShowCurrentPlayer(Player) { PageShowControls(); }

void PageFrontEnd::ShowPlayerNames(const PlayerName&, const PlayerName&) { PageShowControls(); }

void PageFrontEnd::ShowModeMarks(PlayMode) { PageShowControls(); }

void PageFrontEnd::ShowControls() { PageShowControls(); }

// std::visit picks the overload for the kind of question held, so a kind without one does not
// compile.
void PageFrontEnd::Ask(const Question& question) { PageAsk(std::visit(QuestionJson{}, question).c_str()); }

void PageFrontEnd::FinishShowing() { PageFinishShowing(); }

void PageFrontEnd::ReadRecords() {
  store_.Load();
  ready_ = true;
}

void PageFrontEnd::ShowScores() {
  // The store must be loaded before the page opens its table; ready_ is never cleared, so later
  // calls skip the load.
  if (!ready_) ReadRecords();
  PageShowScores();
}

void PageFrontEnd::Think(const ThinkRequest& request) { PageThink(EncodeRequest(request).c_str()); }

void PageFrontEnd::StopThinking() { PageStopThinking(); }

}  // namespace bramblox::web
