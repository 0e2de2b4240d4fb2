#pragma once
// What starting, playing and abandoning games ask of the main window besides
// drawing: the field panel's enabled state, the menu's mode marks and the
// questions put to the user. The window implements it; tests use a fake.

#include <cstdint>
#include <string_view>

namespace bramblox {

// The play mode "&Новая" restarts; exactly one of the menu's mode items is
// checked for it.
enum class PlayMode : std::uint8_t { Single, TwoPlayers, Network };

class GameWindow {
 public:
  virtual ~GameWindow() = default;

  virtual void SetFieldEnabled(bool enabled) = 0;
  // Checks the item of the mode and clears the other two.
  virtual void CheckMode(PlayMode mode) = 0;
  virtual PlayMode CheckedMode() const = 0;
  // The two-player names dialog; on OK the typed names become the players'
  // names and the answer is true.
  virtual bool AskTwoPlayerNames() = 0;
  // A Yes/No box; true on Yes. Texts are UTF-8.
  virtual bool AskYesNo(std::string_view caption, std::string_view text) = 0;
};

}  // namespace bramblox
