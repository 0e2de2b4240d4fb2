// A session component driven by lines on standard input, for tests that run
// players in network namespaces of their own. Argument: the discovery port.
//   host SESSION PLAYER   -> "open PORT" or "error TEXT"
//   find                  -> after a second of queries, "found ADDRESS PORT SESSION" for
//                            each session, then "end"
//   join ADDRESS PORT NAME -> "open HOSTNAME" or "error TEXT"
//   send HEX              -> the block to the other player
//   quit
// Events as they come: "add NAME", "delete NAME", "message HEX".

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <utility>

#include "net/dxplay.h"

namespace {

using namespace bramblox;

void Say(const QString& line) {
  std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
  std::fflush(stdout);
}

// The attempt the last command asked for; it ends the connection step.
class OneAttempt : public SessionChooser {
 public:
  std::function<void(SessionConnector&)> attempt;
  void Choose(SessionConnector& connector) override { std::exchange(attempt, nullptr)(connector); }
  void Abandon() override { attempt = nullptr; }
};

OpenResult Outcome(const SessionConnector::Failure& failure) {
  return failure ? OpenResult{OpenResult::Failed, *failure} : OpenResult{OpenResult::Opened, {}};
}

void Find(TDXPlay& play) {
  TSessionFinder& finder = play.Finder();
  auto rounds = std::make_shared<int>(0);
  auto* timer = new QTimer(&play);
  QObject::connect(timer, &QTimer::timeout, &play, [&play, &finder, rounds, timer] {
    if (++*rounds < 10) {
      finder.Search({}, play.DiscoveryPort);
      return;
    }
    for (const FoundSession& found : finder.Sessions()) {
      Say(QStringLiteral("found %1 %2 %3")
              .arg(found.address.toString(), QString::number(found.port), found.sessionName));
    }
    Say(QStringLiteral("end"));
    timer->deleteLater();
  });
  timer->start(100);
  finder.Search({}, play.DiscoveryPort);
}

void Run(TDXPlay& play, OneAttempt& chooser, const QStringList& words) {
  const QString command = words.value(0);
  if (command == QLatin1String("host") && words.size() == 3) {
    chooser.attempt = [words](SessionConnector& connector) {
      connector.Chosen(Outcome(connector.CreateSession({words[1], words[2], 0})));
    };
    play.OpenSession(chooser);
  } else if (command == QLatin1String("join") && words.size() == 4) {
    chooser.attempt = [words](SessionConnector& connector) {
      connector.JoinSession(
          {words[1], static_cast<quint16>(words[2].toUInt()), words[3]},
          [&connector](const SessionConnector::Failure& failure) { connector.Chosen(Outcome(failure)); });
    };
    play.OpenSession(chooser);
  } else if (command == QLatin1String("find")) {
    Find(play);
  } else if (command == QLatin1String("send") && words.size() == 2) {
    play.SendToAll(QByteArray::fromHex(words[1].toLatin1()));
  } else if (command == QLatin1String("quit")) {
    QCoreApplication::quit();
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TDXPlay play;
  play.DiscoveryPort = static_cast<quint16>(QCoreApplication::arguments().value(1).toUInt());
  OneAttempt chooser;
  play.OnOpenEnded = [](TDXPlay& sender, const OpenResult& result) {
    if (result.kind != OpenResult::Opened) {
      Say(QStringLiteral("error ") + result.message);
    } else {
      Say(sender.HostFlag() ? QStringLiteral("open %1").arg(sender.SessionPort())
                            : QStringLiteral("open ") + sender.PlayerList()[1].Name);
    }
  };
  play.OnAddPlayer = [](TDXPlay&, const TDXPlayPlayer& player) {
    if (player.RemoteFlag) Say(QStringLiteral("add ") + player.Name);
  };
  play.OnDeletePlayer = [](TDXPlay&, const TDXPlayPlayer& player) { Say(QStringLiteral("delete ") + player.Name); };
  play.OnMessage = [](TDXPlay&, const TDXPlayPlayer&, QByteArrayView data) {
    Say(QStringLiteral("message ") + QString::fromLatin1(data.toByteArray().toHex()));
  };

  // Standard input is read as it comes, whole lines at a time.
  QFile in;
  in.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered);
  QByteArray pending;
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    const QByteArray piece = in.read(4096);
    if (piece.isEmpty()) {
      QCoreApplication::quit();
      return;
    }
    pending += piece;
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
      const QString line = QString::fromUtf8(pending.left(end));
      pending.remove(0, end + 1);
      Run(play, chooser, line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
  });
  return QCoreApplication::exec();
}
