#include "game_texts.h"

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
  return Text::tr("Вы проиграли :(");
}

QString GiveUpCaption() { return Text::tr("Предупреждение!"); }

QString GiveUpQuestion() { return Text::tr("Текущая игра не окончена.\r\nЖелаете прервать её?"); }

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
    case SaveCause::ForeignLink:
      return Text::tr(
          "Таблицу рекордов не удалось сохранить: на месте файла Hiscores.dat находится ссылка другого пользователя.");
    case SaveCause::IoError:
      break;
  }
  return Text::tr("Таблицу рекордов не удалось сохранить: ошибка ввода-вывода.");
}

namespace {

// What went wrong with a record, to end a sentence.
QString RecordFaultPhrase(RecordFault fault) {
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
    case SaveCause::ForeignLink:
      return Text::tr("на месте файла находится ссылка другого пользователя");
    case SaveCause::IoError:
      break;
  }
  return Text::tr("ошибка ввода-вывода");
}

}  // namespace

QString OpenFaultText(RecordFault fault) {
  return Text::tr("Игру не удалось открыть: %1.").arg(RecordFaultPhrase(fault));
}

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
