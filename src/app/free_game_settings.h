#pragma once
// The free game last chosen (rule set, level, seat), kept in the user's
// settings with the display settings. A value missing, of the wrong type or
// out of range reads as its default, without a word: it only fills the
// dialog's choices.

#include "core/game/free_game.h"

namespace bramblox {

FreeGameSetup ReadFreeGameSetup();
void WriteFreeGameSetup(const FreeGameSetup& setup);

}  // namespace bramblox
