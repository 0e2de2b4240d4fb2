#include "kept_tournament.h"

#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

#include "app_texts.h"
#include "core/game/game_controller.h"
#include "core/game/game_record_file.h"
#include "game_files.h"
#include "game_texts.h"
#include "message_boxes.h"

namespace bramblox {

namespace {

const QString kTokenKey = QStringLiteral("KeptTournament");
constexpr int kTokenDigits = 32;

QSettings Store() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Trevanic"), kApplicationTitle);
}

// The token in the settings, when it is one.
std::optional<QString> StoredToken() {
  const QVariant value = Store().value(kTokenKey);
  if (value.typeId() != QMetaType::QString || !IsKeepToken(value.toString())) return std::nullopt;
  return value.toString();
}

QString NewToken() {
  QString token;
  QRandomGenerator* random = QRandomGenerator::system();
  for (int i = 0; i < kTokenDigits / 8; ++i)
    token += QStringLiteral("%1").arg(random->generate(), 8, 16, QLatin1Char('0'));
  return token;
}

}  // namespace

std::filesystem::path KeptTournamentFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return std::filesystem::path(folder.toStdU16String());
}

bool IsKeepToken(const QString& token) {
  if (token.size() != kTokenDigits) return false;
  for (const QChar c : token) {
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  }
  return true;
}

std::filesystem::path KeptTournament::FileOf(const QString& token) const {
  return folder_ / ("tournament-" + token.toStdString() + ".bramblox");
}

std::optional<SaveFailure> KeptTournament::Keep(const GameRecord& record) {
  if (!Enabled()) return SaveFailure{SaveCause::NoAccess, 0};
  const std::optional<QString> before = StoredToken();
  const QString token = NewToken();
  std::error_code error;
  std::filesystem::create_directories(folder_, error);  // made when first needed: a failure shows in the save
  if (auto failure = SaveGameRecordFile(FileOf(token), WriteGameRecord(record))) return failure;
  QSettings store = Store();
  store.setValue(kTokenKey, token);
  store.sync();
  if (store.status() != QSettings::NoError) {
    std::filesystem::remove(FileOf(token), error);
    return SaveFailure{SaveCause::IoError, 0};
  }
  if (before) std::filesystem::remove(FileOf(*before), error);
  return std::nullopt;
}

bool KeptTournament::Waiting() const {
  if (!Enabled()) return false;
  const std::optional<QString> token = StoredToken();
  std::error_code error;
  return token && std::filesystem::is_regular_file(FileOf(*token), error);
}

ParsedRecord KeptTournament::Take() {
  const std::optional<QString> token = StoredToken();
  if (!Enabled() || !token) return {std::nullopt, RecordFault::Unreadable};
  // Consumed before anything is played: a second start finds nothing.
  QSettings store = Store();
  store.remove(kTokenKey);
  store.sync();
  const std::filesystem::path file = FileOf(*token);
  // A token that cannot be taken away would let the file be put back.
  ParsedRecord parsed = store.status() == QSettings::NoError ? ReadGameRecordFile(file)
                                                             : ParsedRecord{std::nullopt, RecordFault::Unreadable};
  std::error_code error;
  std::filesystem::remove(file, error);
  return parsed;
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
  const bool resume = AskYesNo(parent, ResumeCaption(), ResumeQuestion());
  const ParsedRecord parsed = kept.Take();  // No drops it
  if (!resume) return;
  const std::optional<RecordFault> fault = parsed.record ? game.ResumeTournament(*parsed.record) : parsed.fault;
  if (fault) ShowErrorBox(parent, OpenFaultText(*fault));
}

}  // namespace bramblox
