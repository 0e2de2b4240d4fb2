#pragma once
// The engine's front end to the game controller: nothing to draw or switch,
// and questions answered as the script said beforehand.

#include "core/game/front_end.h"

namespace bramblox::engine {

class EngineFrontEnd : public GameView, public GameDialogs {
 public:
  void SetFieldEnabled(bool) override {}
  void ShowModeMarks(PlayMode) override {}
  void ShowPlayerNames(const std::string&, const std::string&) override {}
  void ShowActivity(Activity) override {}
  void EndProgram() override {}

  bool AskTwoPlayerNames(std::string&, std::string&) override { return false; }
  bool AskYesNo(std::string_view, std::string_view) override { return yesNoAnswer; }

  bool yesNoAnswer = false;
};

}  // namespace bramblox::engine
