/*
 * Carries an unfinished tournament from one run to the next. KeepRunningTournament has the game
 * written into a record, which Keep stores as text under a fresh token; OfferKeptTournament asks
 * about it at the next start, and Take reads and parses it for the game to resume. Without a
 * folder the methods answer at once and do not reach the store.
 */
#include "kept_tournament.h"

#include <QRandomGenerator>
#include <QStandardPaths>
#include <span>
#include <string>

#include "core/game/game_controller.h"
#include "core/records/durable_folder.h"
#include "core/records/kept_tournament_store.h"
#include "game_files.h"
#include "game_texts.h"
#include "message_boxes.h"
#include "user_settings.h"

namespace bramblox {

namespace {

std::string NewToken() {
  QString token;
  QRandomGenerator* random = QRandomGenerator::system();
  // Each draw gives 32 bits as 8 hex digits padded with zeros, so 31 becomes 0000001f. The digit
  // count must be a multiple of 8, or the token comes out short.
  for (std::size_t i = 0; i < kKeepTokenDigits / 8; ++i)
    token += QStringLiteral("%1").arg(random->generate(), 8, 16, QLatin1Char('0'));
  return token.toStdString();
}

}  // namespace

KeptTournament::KeptTournament(std::filesystem::path folder) : path_(std::move(folder)) {
  // Reads path_, as folder has already been moved from. A null folder_ is what Enabled reports as
  // off.
  if (!path_.empty()) folder_ = std::make_unique<DurableFolder>(path_);
}

// Defined here, where DurableFolder is a complete type: the header only declares it, and
// unique_ptr needs the whole type to delete it.
KeptTournament::~KeptTournament() = default;
KeptTournament::KeptTournament(KeptTournament&&) noexcept = default;
KeptTournament& KeptTournament::operator=(KeptTournament&&) noexcept = default;

std::filesystem::path KeptTournamentFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return std::filesystem::path(folder.toStdU16String());
}

std::optional<SaveFailure> KeptTournament::Keep(const GameRecord& record) {
  if (!Enabled()) return SaveFailure{SaveCause::NoAccess, 0};
  std::error_code error;
  std::filesystem::create_directories(path_, error);  // made when first needed: a failure shows in the save
  const std::string text = WriteGameRecord(record);
  UserSettings settings;
  return KeptTournamentStore(*folder_, settings)
      .Keep(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), NewToken());
}

bool KeptTournament::Waiting() const {
  if (!Enabled()) return false;
  UserSettings settings;
  return KeptTournamentStore(*folder_, settings).Waiting();
}

ParsedRecord KeptTournament::Take() {
  if (!Enabled()) return {std::nullopt, RecordFault::Unreadable};
  UserSettings settings;
  // One byte over the limit is asked for, so a record that is too large can be told from one of
  // exactly the greatest size.
  const auto bytes = KeptTournamentStore(*folder_, settings).Take(kMostRecordBytes + 1);
  if (!bytes) return {std::nullopt, RecordFault::Unreadable};
  if (bytes->size() > kMostRecordBytes) return {std::nullopt, RecordFault::TooLarge};
  return ParseGameRecord(std::string(bytes->begin(), bytes->end()));
}

bool KeepRunningTournament(QWidget* parent, const GameController& game, KeptTournament& kept) {
  GameRecord record;
  if (!kept.Enabled() || game.WriteDown(record, RecordDate())) return false;
  if (const std::optional<SaveFailure> failure = kept.Keep(record)) {
    ShowErrorBox(parent, TournamentKeepFailureText(failure->cause));
    return false;
  }
  return true;
}

void OfferKeptTournament(QWidget* parent, GameController& game, KeptTournament& kept) {
  if (!kept.Waiting()) return;
  // The answer holds game and kept by reference, so both must outlive the question.
  AskYesNo(parent, ResumeCaption(), ResumeQuestion(), [parent, &game, &kept](bool resume) {
    const ParsedRecord parsed = kept.Take();  // No drops it
    if (!resume) return;
    const std::optional<RecordFault> fault = parsed.record ? game.ResumeTournament(*parsed.record) : parsed.fault;
    if (fault) ShowErrorBox(parent, OpenFaultText(*fault));
  });
}

}  // namespace bramblox
