/*
 * Turns the values reported by the game and the file code into text in the chosen language. Two
 * phrase functions hold bare reasons, which the sentence functions set into a frame through %1 or
 * %2, while the high-score failures are whole sentences of their own. The switches have no default
 * label: values that share the general text are listed and break to the return below, so a
 * compiler that checks enum switches can point out a value left without a case.
 */
#include "game_texts.h"

#include <QFileInfo>

#include "app_texts.h"

namespace bramblox {

QString MessageText(GameMessage message) {
  switch (message) {
    case GameMessage::GameWon:
      return Text::tr("Ну, чувак, ты победил!!!");
    case GameMessage::TournamentWon:
      return Text::tr("Суперпобеда!");
    case GameMessage::ReplayOffered:
      return Text::tr("Вы проиграли,\r\n но можете переиграть эту партию.");
    case GameMessage::TournamentLost:
    case GameMessage::GameLost:
      break;
  }
  // Reached for a lost game and a lost tournament alike; a loss that can be replayed has its own
  // text above.
  return Text::tr("Вы проиграли :(");
}

QString GiveUpCaption() { return Text::tr("Предупреждение!"); }

QString GiveUpText(bool tournamentKept) {
  const QString question = Text::tr("Текущая игра не окончена.\r\nЖелаете прервать её?");
  if (!tournamentKept) return question;
  // Said, so that no one answers No for fear of losing the tournament.
  return question + Text::tr("\r\n\r\nТурнир сохранится: при следующем запуске его можно будет продолжить.");
}

// The number stands in brackets, so the sentence needs no Russian plural form to agree with it: 1
// and 5 steps read equally well.
QString DropRestText(std::size_t steps) {
  return Text::tr("Ход отсюда отменит дальнейшие ходы партии (%1), вернуть их будет нельзя.\r\nСделать ход?")
      .arg(steps);
}

QString OpenedTournamentText() {
  return Text::tr("Турнир открыт из файла: его результат не будет засчитан в таблицу рекордов.");
}

// A name the program gives is kept as a role and put into words here, at each call, so it follows
// the language; a typed name is passed through untranslated.
QString PlayerNameText(const PlayerName& name) {
  switch (name.role) {
    case NameRole::Typed:
      break;
    case NameRole::Person:
      return Text::tr("Игрок");
    case NameRole::Computer:
      return Text::tr("Компьютер");
    case NameRole::FirstComputer:
      return Text::tr("Комп 1");
    case NameRole::SecondComputer:
      return Text::tr("Комп 2");
  }
  return FromUtf8(name.typed);
}

// These sentences name Hiscores.dat and so fit the high-score table alone. Saved games and the
// kept tournament use SaveCausePhrase; a new SaveCause needs its words in both.
QString SaveFailureText(SaveCause cause) {
  switch (cause) {
    case SaveCause::NotAFile:
      return Text::tr("Таблицу рекордов не удалось сохранить: на месте файла Hiscores.dat находится не файл.");
    case SaveCause::ReadOnly:
      return Text::tr("Таблицу рекордов не удалось сохранить: файл Hiscores.dat открыт только для чтения.");
    case SaveCause::NoAccess:
      return Text::tr("Таблицу рекордов не удалось сохранить: нет права записи в папку игры.");
    case SaveCause::DiskFull:
      return Text::tr("Таблицу рекордов не удалось сохранить: на диске нет места.");
    case SaveCause::FileTooLarge:
      return Text::tr("Таблицу рекордов не удалось сохранить: превышен допустимый размер файла.");
    case SaveCause::Locked:
      return Text::tr("Таблицу рекордов не удалось сохранить: файл занят другой запущенной копией игры.");
    case SaveCause::LinkAtName:
      return Text::tr(
          "Таблицу рекордов не удалось сохранить: на месте её файла Hiscores.dat или Hiscores.dat.damaged находится "
          "ссылка.");
    case SaveCause::LinkAtLock:
      return Text::tr(
          "Таблицу рекордов не удалось сохранить: на месте файла блокировки Hiscores.dat.lock находится ссылка.");
    case SaveCause::NoFolder:
      return Text::tr("Таблицу рекордов не удалось сохранить: папки игры нет.");
    case SaveCause::IoError:
      break;
  }
  return Text::tr("Таблицу рекордов не удалось сохранить: ошибка ввода-вывода.");
}

namespace {

// What went wrong with a record, to end a sentence.
QString RecordFaultPhrase(RecordFault fault) {
  // Serves opening and saving alike, since both report a RecordFault. Each phrase starts with a
  // small letter and has no full stop, because the callers place it between a colon and a full
  // stop.
  switch (fault) {
    case RecordFault::Unreadable:
      return Text::tr("файл не читается");
    case RecordFault::TooLarge:
      return Text::tr("файл слишком велик");
    case RecordFault::Foreign:
      return Text::tr("это не запись игры Bramblox");
    case RecordFault::NewerVersion:
      return Text::tr("запись сделана более новой версией игры");
    case RecordFault::CutShort:
      return Text::tr("запись обрывается");
    case RecordFault::IllegalMove:
      return Text::tr("в записи есть ход, недопустимый по правилам");
    case RecordFault::NotTheComputer:
      return Text::tr("в записи есть ход компьютера, которого он не сделал бы");
    case RecordFault::Busy:
      return Text::tr("сейчас показывается ход");
    case RecordFault::NetworkGame:
      return Text::tr("сетевая игра не записывается");
    case RecordFault::SetUpByHand:
      return Text::tr("игра начата не с начальной позиции");
    // These four are told to the player alike, as a damaged record; code that must tell them apart
    // has to look at the fault itself.
    case RecordFault::LineTooLong:
    case RecordFault::BadText:
    case RecordFault::Malformed:
    case RecordFault::BadValue:
      break;
  }
  return Text::tr("запись повреждена");
}

// Why a file could not be written, to end a sentence.
QString SaveCausePhrase(SaveCause cause) {
  // Follows the same form as RecordFaultPhrase. The words stay general, as the file may be any
  // saved game: a locked one is held by another program, not by another copy of the game.
  switch (cause) {
    case SaveCause::NotAFile:
      return Text::tr("на месте файла находится не файл");
    case SaveCause::ReadOnly:
      return Text::tr("файл открыт только для чтения");
    case SaveCause::NoAccess:
      return Text::tr("нет права записи в папку");
    case SaveCause::DiskFull:
      return Text::tr("на диске нет места");
    case SaveCause::FileTooLarge:
      return Text::tr("превышен допустимый размер файла");
    case SaveCause::Locked:
      return Text::tr("файл занят другой программой");
    case SaveCause::LinkAtName:
      return Text::tr("на месте файла находится ссылка");
    case SaveCause::LinkAtLock:
      return Text::tr("на месте файла блокировки находится ссылка");
    case SaveCause::NoFolder:
      return Text::tr("такой папки нет");
    case SaveCause::IoError:
      break;
  }
  return Text::tr("ошибка ввода-вывода");
}

}  // namespace

// For example, CutShort gives «Игру не удалось открыть: запись обрывается.»
QString OpenFaultText(RecordFault fault) {
  return Text::tr("Игру не удалось открыть: %1.").arg(RecordFaultPhrase(fault));
}

QString OpenFileFaultText(const QString& path, RecordFault fault) {
  const QFileInfo file(path);
  // The file is looked for now, when the text is made, not when reading failed. A missing file
  // overrides whatever fault was passed, so one deleted in between is also told as not found.
  const QString why = file.exists() ? RecordFaultPhrase(fault) : Text::tr("файл не найден");
  // Both values go into one arg call, which replaces them in a single pass. With chained calls a
  // file named "50%2.bramblox" would get the reason inserted into its name.
  return Text::tr("Игру из файла «%1» не удалось открыть: %2.").arg(file.fileName(), why);
}

// The date becomes part of a file name, so it must hold no character that file names forbid; the
// ISO form, with its hyphens, meets this.
QString SuggestedGameFileName(const QString& date) { return Text::tr("Партия %1").arg(date); }

QString GameSaveFaultText(RecordFault fault) {
  return Text::tr("Игру не удалось сохранить: %1.").arg(RecordFaultPhrase(fault));
}

QString GameSaveFailureText(SaveCause cause) {
  return Text::tr("Игру не удалось сохранить: %1.").arg(SaveCausePhrase(cause));
}

QString ResumeCaption() { return Text::tr("Турнир"); }

QString ResumeQuestion() { return Text::tr("Прошлый турнир не окончен.\r\nПродолжить его?"); }

QString TournamentKeepFailureText(SaveCause cause) {
  return Text::tr("Турнир не удалось сохранить до следующего запуска: %1.").arg(SaveCausePhrase(cause));
}

}  // namespace bramblox
