#pragma once
// The words for what the game controller reports as values: its messages,
// its question, the names it gives players, why the records were not saved;
// in the language chosen.

#include <QString>
#include <cstddef>

#include "core/game/front_end.h"
#include "core/game/game_record.h"
#include "core/records/save_failure.h"

namespace bramblox {

QString MessageText(GameMessage message);
QString GiveUpCaption();
// tournamentKept: the program ends, and the tournament is kept for the next
// start.
QString GiveUpText(bool tournamentKept = false);
// A move from an earlier step would drop the steps after it.
QString DropRestText(std::size_t steps);
// A tournament opened from a file does not count in the records.
QString OpenedTournamentText();
QString PlayerNameText(const PlayerName& name);
QString SaveFailureText(SaveCause cause);
// Why a saved game could not be opened, or the game not saved: a whole
// sentence each.
QString OpenFaultText(RecordFault fault);
// The same, naming the file; one that is not there is said to be not found.
QString OpenFileFaultText(const QString& path, RecordFault fault);
// The name a saved game is offered under, dated.
QString SuggestedGameFileName(const QString& date);
QString GameSaveFaultText(RecordFault fault);
QString GameSaveFailureText(SaveCause cause);
// The tournament kept at the last end of the program: go on with it?
QString ResumeCaption();
QString ResumeQuestion();
// The tournament could not be kept for the next start.
QString TournamentKeepFailureText(SaveCause cause);

}  // namespace bramblox
