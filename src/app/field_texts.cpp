/*
 * Puts squares, chip counts and turns into sentences. SquareName and ChipCountText supply the
 * pieces that CellText and TurnText join into larger phrases. TurnText also asks TurnWonTheGame
 * whether to add the closing sentence, so the field passed to it must be the one left after the
 * turn's last move.
 */
#include "field_texts.h"

#include <QStringList>

#include "app_texts.h"

namespace bramblox {

QString SquareName(Square square) { return QStringLiteral("C%1 R%2").arg(square.Column).arg(square.Row); }

QString ChipCountText(int chips) {
  // Russian counts: 1, 21 фишка; 2-4, 22-24 фишки; the rest, and 11-14, фишек.
  // Each form is then translated with its own numerus.
  const int lastTwo = chips % 100;
  // 21 has last 1 and lastTwo 21 and takes the first form; 11 has last 1 too, but lastTwo 11 sends
  // it to the third, as 12 to 14 are kept from the second.
  const int last = chips % 10;
  if (last == 1 && lastTwo != 11) return Text::tr("%n фишка", nullptr, chips);
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return Text::tr("%n фишки", nullptr, chips);
  return Text::tr("%n фишек", nullptr, chips);
}

QString CellText(Square square, const TCell& cell) {
  if (cell.Chips == 0 || cell.Owner == 0) return Text::tr("%1: пусто").arg(SquareName(square));
  const QString owner = cell.Owner == 1 ? Text::tr("красные") : Text::tr("синие");
  return Text::tr("%1: %2, %3").arg(SquareName(square), ChipCountText(cell.Chips), owner);
}

bool TurnWonTheGame(const TurnRecord& turn, const TField& after) {
  // An opponent without chips is not enough: the turn's last move must have captured something, or
  // an opening move on an empty field would count as a win.
  if (turn.moves.empty() || turn.moves.back().captured == 0) return false;
  const Player opponent = Opponent(turn.mover);
  for (const TCell& cell : after.Cells) {
    if (cell.Owner == opponent && cell.Chips > 0) return false;
  }
  return true;
}

QString TurnText(const TurnRecord& turn, const QString& moverName, const TField& after) {
  QStringList sentences;
  for (const MoveRecord& move : turn.moves) {
    QString sentence = Text::tr("%1: %2").arg(moverName, SquareName(move.square));
    if (move.captured > 0) sentence = Text::tr("%1, захвачено: %2").arg(sentence, ChipCountText(move.captured));
    sentences.push_back(sentence + QLatin1Char('.'));
  }
  if (TurnWonTheGame(turn, after)) sentences.push_back(Text::tr("Игра окончена. Победитель: %1.").arg(moverName));
  return sentences.join(QLatin1Char(' '));
}

QString ToMoveText(const QString& name) { return Text::tr("Ходит: %1.").arg(name); }

}  // namespace bramblox
