#pragma once
// Where the high-score file Hiscores.dat is kept. Started from a terminal the
// game keeps it in the current directory; started from its desktop entry,
// whose working directory is the user's home, in the per-user data directory.

#include <filesystem>

namespace bramblox {

enum class RecordsPlace { CurrentDirectory, UserData };

// The directory to give the high-score table: empty for the current
// directory (the file's name stays relative, resolved as the program runs),
// or the per-user data directory, created if missing. The per-user one
// depends on the application's organisation and name, so set them first.
std::filesystem::path RecordsDirectory(RecordsPlace place);

}  // namespace bramblox
