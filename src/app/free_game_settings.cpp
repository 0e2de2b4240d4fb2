/*
 * Stores the free game's three choices as numbers and reads them back. Reading turns an unusable
 * value into a number out of range and leaves it to CheckedSetup to settle, so callers get a
 * checked setup.
 */
#include "free_game_settings.h"

#include <limits>

#include "display_settings.h"
#include "user_settings.h"

namespace bramblox {

namespace {

constexpr std::string_view kRulesKey = "FreeGameRules";
constexpr std::string_view kLevelKey = "FreeGameLevel";
constexpr std::string_view kSeatKey = "FreeGameSeat";

// The stored number, or one out of every range when there is none.
int StoredOrBad(const SettingsStore& store, std::string_view key) {
  const std::optional<std::uint32_t> number = StoredNumber(store.Value(key));
  // Tested before the cast, as a larger unsigned number does not fit an int. No number at all
  // gives the same -1.
  if (!number || *number > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) return -1;
  return static_cast<int>(*number);
}

}  // namespace

FreeGameSetup ReadFreeGameSetup() {
  const UserSettings store;
  const int rules = StoredOrBad(store, kRulesKey);
  const int seat = StoredOrBad(store, kSeatKey);
  FreeGameSetup setup;
  // The range is tested before narrowing: a stored 257 would otherwise become 1 and pass for a
  // real rule set.
  setup.rules = rules >= 0 && rules <= 255 ? static_cast<std::uint8_t>(rules) : 0;
  setup.level = StoredOrBad(store, kLevelKey);
  setup.personSeat = seat >= 0 && seat <= 255 ? static_cast<Player>(seat) : 0;
  return CheckedSetup(setup);
}

void WriteFreeGameSetup(const FreeGameSetup& setup) {
  UserSettings store;
  store.SetNumber(kRulesKey, setup.rules);
  store.SetNumber(kLevelKey, setup.level);
  store.SetNumber(kSeatKey, setup.personSeat);
  store.Sync();
}

}  // namespace bramblox
