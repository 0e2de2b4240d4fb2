#pragma once
// The words for what the game controller reports as values: its messages,
// its question, the names it gives players, why the records were not saved;
// in the language chosen.

#include <QString>

#include "core/game/front_end.h"
#include "core/game/game_record.h"
#include "core/records/save_failure.h"

namespace bramblox {

QString MessageText(GameMessage message);
QString GiveUpCaption();
QString GiveUpQuestion();
QString PlayerNameText(const PlayerName& name);
QString SaveFailureText(SaveCause cause);
// Why a saved game could not be opened, or the game not saved: a whole
// sentence each.
QString OpenFaultText(RecordFault fault);
QString GameSaveFaultText(RecordFault fault);
QString GameSaveFailureText(SaveCause cause);
// The tournament kept at the last end of the program: go on with it?
QString ResumeCaption();
QString ResumeQuestion();
// The tournament could not be kept for the next start.
QString TournamentKeepFailureText(SaveCause cause);

}  // namespace bramblox
