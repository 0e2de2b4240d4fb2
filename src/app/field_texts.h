#pragma once
// The field and its turns in words, for a player who cannot see them: a
// square by its column and row, its chips and their owner, and what a turn
// did; in the language chosen.

#include <QString>

#include "core/game/turn_record.h"
#include "core/rules/field.h"

namespace bramblox {

// "C3 R2": column 3, row 2.
QString SquareName(Square square);
// "2 фишки", with the Russian word's three forms.
QString ChipCountText(int chips);
// "C3 R2: 2 фишки, красные", or "C3 R2: пусто".
QString CellText(Square square, const TCell& cell);

// What a turn did, from its record and the board it left: each move's
// square and the chips it took, then the end of the game when the mover
// took the opponent's last chip.
QString TurnText(const TurnRecord& turn, const QString& moverName, const TField& after);
// True when the turn took the opponent's last chip.
bool TurnWonTheGame(const TurnRecord& turn, const TField& after);
// Whose turn it is now, in the panel's words.
QString ToMoveText(const QString& name);

}  // namespace bramblox
