#include "free_game_settings.h"

#include <QSettings>
#include <limits>

#include "display_settings.h"

namespace bramblox {

namespace {

const QString kRulesKey = QStringLiteral("FreeGameRules");
const QString kLevelKey = QStringLiteral("FreeGameLevel");
const QString kSeatKey = QStringLiteral("FreeGameSeat");

// The stored number, or one out of every range when there is none.
int StoredOrBad(const QSettings& store, const QString& key) {
  const std::optional<std::uint32_t> number = StoredNumber(store.value(key));
  if (!number || *number > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) return -1;
  return static_cast<int>(*number);
}

}  // namespace

FreeGameSetup ReadFreeGameSetup() {
  const QSettings store = SettingsStore();
  const int rules = StoredOrBad(store, kRulesKey);
  const int seat = StoredOrBad(store, kSeatKey);
  FreeGameSetup setup;
  setup.rules = rules >= 0 && rules <= 255 ? static_cast<std::uint8_t>(rules) : 0;
  setup.level = StoredOrBad(store, kLevelKey);
  setup.personSeat = seat >= 0 && seat <= 255 ? static_cast<Player>(seat) : 0;
  return CheckedSetup(setup);
}

void WriteFreeGameSetup(const FreeGameSetup& setup) {
  QSettings store = SettingsStore();
  store.setValue(kRulesKey, static_cast<int>(setup.rules));
  store.setValue(kLevelKey, setup.level);
  store.setValue(kSeatKey, static_cast<int>(setup.personSeat));
  store.sync();
}

}  // namespace bramblox
