#pragma once
// The page's side of the game: what the controller asks of a front end,
// handed on to the page's script (web/site/page.js) as small calls. The page
// owns every text, the drawing, the timers and the storage; a question goes
// to it as a value and its answer comes back later through the verbs.

#include "core/game/computer_thinker.h"
#include "core/game/front_end.h"
#include "core/game/hiscore_window.h"
#include "core/records/hiscore_store.h"

namespace bramblox::web {

class PageFrontEnd : public GameView, public GameDialogs, public HiscoreWindow, public ComputerThinker {
 public:
  explicit PageFrontEnd(HiscoreStore& store) : store_(store) {}

  // GameView
  bool ShowTurn(const TurnRecord& turn) override;
  void ShowPosition() override;
  void ShowCurrentPlayer(Player player) override;
  void ShowPlayerNames(const PlayerName& first, const PlayerName& second) override;
  void ShowModeMarks(PlayMode mode) override;
  void ShowControls() override;
  void EndProgram() override {}
  void Ask(const Question& question) override;
  void FinishShowing() override;

  // GameDialogs: network play, which the page does not offer.
  void ShowWaiting() override {}
  void EndWaiting() override {}
  void ShowError(std::string_view) override {}
  void ShowPlayerLeft(const std::string&) override {}

  // HiscoreWindow
  bool RecordsReady() const override { return ready_; }
  void ReadRecords() override;
  void ShowScores() override;
  // The page reads the slots each time its table opens.
  void RecordsChanged() override {}

  // ComputerThinker: the page's worker thinks.
  void Think(const ThinkRequest& request) override;
  void StopThinking() override;

 private:
  HiscoreStore& store_;
  bool ready_ = false;
};

}  // namespace bramblox::web
