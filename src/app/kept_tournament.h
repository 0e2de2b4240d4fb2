#pragma once
// A tournament kept when the program ends during it, to go on with at the
// next start (KeptTournamentStore): its record in the per-user data folder
// as tournament-TOKEN.bramblox, written as safely as the high-score file,
// and the same random token in the user's settings. Opened as a saved game
// it offers no result to the records.

#include <QString>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/game/game_record.h"
#include "core/records/save_failure.h"

class QWidget;

namespace bramblox {

class DurableFolder;
class GameController;

class KeptTournament {
 public:
  // The folder it is kept in; empty keeps nothing.
  explicit KeptTournament(std::filesystem::path folder = {});
  ~KeptTournament();
  KeptTournament(KeptTournament&&) noexcept;
  KeptTournament& operator=(KeptTournament&&) noexcept;

  bool Enabled() const { return folder_ != nullptr; }
  // Keeps the record in place of any kept before. The failure when it could
  // not be written; nothing is kept then.
  std::optional<SaveFailure> Keep(const GameRecord& record);
  // A tournament is kept for this user.
  bool Waiting() const;
  // The tournament kept, read and consumed with its token; a parse fault
  // when its file is damaged (consumed all the same).
  ParsedRecord Take();

 private:
  std::filesystem::path path_;
  std::unique_ptr<DurableFolder> folder_;
};

// The per-user data folder (AppDataLocation), not made yet: the folder
// KeptTournament is given by the game.
std::filesystem::path KeptTournamentFolder();

// At the end of the program during a tournament: the game written down and
// kept. False when it was not; a failed save is told.
bool KeepRunningTournament(QWidget* parent, const GameController& game, KeptTournament& kept);
// At the start: a kept tournament offered with a question; Yes resumes it,
// No drops it. Either way it is gone from the folder.
void OfferKeptTournament(QWidget* parent, GameController& game, KeptTournament& kept);

}  // namespace bramblox
