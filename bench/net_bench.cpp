// How fast the network session is on loopback: a move from one side to the
// other's handler, a host answering discovery, and a vanished peer reported.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <chrono>

#include "net/dxplay.h"
#include "net/wire/frames.h"
#include "net/wire/move_message.h"

namespace {

using namespace bramblox;
using Clock = std::chrono::steady_clock;

// Listening on port 0 makes the system pick an unused TCP port, and the number is kept only if UDP
// can bind it too; otherwise the loop tries another. Both sockets close on return, which frees the
// number for the session.
quint16 FreePort() {
  for (;;) {
    QTcpServer server;
    if (!server.listen(QHostAddress::AnyIPv4, 0)) continue;
    QUdpSocket udp;
    if (udp.bind(QHostAddress::AnyIPv4, server.serverPort())) return server.serverPort();
  }
}

// Stands in for a person at the session dialog: Choose hands the connector straight to the given
// function. That function has to lead to connector.Chosen, at once as in Host or from a later
// callback as in BM_MoveArrives, or Open waits out its time limit.
class OneAttempt : public SessionChooser {
 public:
  explicit OneAttempt(std::function<void(SessionConnector&)> attempt) : attempt_(std::move(attempt)) {}
  void Choose(SessionConnector& connector) override { attempt_(connector); }
  void Abandon() override {}

 private:
  std::function<void(SessionConnector&)> attempt_;
};

// An empty failure means the step succeeded; otherwise its content goes into the result.
OpenResult Outcome(const SessionConnector::Failure& failure) {
  return failure ? OpenResult{OpenResult::Failed, *failure} : OpenResult{OpenResult::Opened, {}};
}

// Runs the connection step to its end, as the window's event loop does.
bool Open(TDXPlay& play, SessionChooser& chooser) {
  std::optional<OpenResult> ended;
  // Set before OpenSession, since the step may end inside that call. It captures a local by
  // reference, so it is cleared again before returning.
  play.OnOpenEnded = [&](TDXPlay&, const OpenResult& result) { ended = result; };
  play.OpenSession(chooser);
  QEventLoop loop;
  QTimer poll;
  // Polled rather than quit from the handler: quitting a loop that is not yet running does
  // nothing, so a result that came before exec would be missed.
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (ended) loop.quit();
  });
  poll.start(1);
  // After 20 s without a result the loop ends with `ended` still empty, and Open returns false.
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  play.OnOpenEnded = nullptr;
  return ended && ended->kind == OpenResult::Opened;
}

bool Host(TDXPlay& play) {
  OneAttempt chooser([](SessionConnector& connector) {
    connector.Chosen(Outcome(connector.CreateSession({QStringLiteral("Партия"), QStringLiteral("Маша"), 0})));
  });
  return Open(play, chooser);
}

// Runs the event loop until `done` is called, as the game's window waits.
void WaitFor(std::function<void()>& done, int timeoutMs = 10000) {
  QEventLoop loop;
  // Set only while the loop lives, which is why the handlers test `done` before calling it. A
  // timeout ends the wait just as a call does, so a caller that must tell them apart looks at its
  // own state.
  done = [&loop] { loop.quit(); };
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  done = nullptr;
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

void BM_MoveArrives(benchmark::State& state) {
  TDXPlay host;
  TDXPlay guest;
  host.DiscoveryPort = guest.DiscoveryPort = FreePort();
  std::function<void()> done;
  host.OnAddPlayer = [&](TDXPlay&, const TDXPlayPlayer& player) {
    if (player.RemoteFlag && done) done();
  };
  if (!Host(host)) return state.SkipWithError("no session");
  OneAttempt join([&](SessionConnector& connector) {
    connector.JoinSession(
        {QStringLiteral("127.0.0.1"), host.SessionPort(), QStringLiteral("Петя")},
        [&connector](const SessionConnector::Failure& failure) { connector.Chosen(Outcome(failure)); });
  });
  if (!Open(guest, join)) return state.SkipWithError("no join");
  WaitFor(done);

  Clock::time_point received;
  // The arrival is stamped before the loop is told to quit, so leaving WaitFor is not counted.
  guest.OnMessage = [&](TDXPlay&, const TDXPlayPlayer&, QByteArrayView) {
    received = Clock::now();
    if (done) done();
  };
  const wire::TMoveMessage move = wire::BuildMoveMessage(5, 3);
  double slowest = 0;
  for (auto _ : state) {
    // Sent from inside the event loop, as a click on the field sends it.
    Clock::time_point sent;
    // The zero timer fires only once WaitFor runs its loop, so `done` is already set when the move
    // arrives.
    QTimer::singleShot(0, [&] {
      sent = Clock::now();
      host.SendToAll(QByteArrayView(reinterpret_cast<const char*>(move.data()), 16));
    });
    WaitFor(done);
    const double took = Seconds(received - sent);
    slowest = std::max(slowest, took);
    state.SetIterationTime(took);
  }
  state.counters["slowest_ms"] = slowest * 1000;
}
BENCHMARK(BM_MoveArrives)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HostAppearsInDiscovery(benchmark::State& state) {
  TDXPlay host;
  host.DiscoveryPort = FreePort();
  if (!Host(host)) return state.SkipWithError("no session");
  double slowest = 0;
  for (auto _ : state) {
    // A new finder each time starts with no sessions, so one found in an earlier iteration cannot
    // end the wait.
    TSessionFinder finder(nullptr);
    finder.SetIdentity(*wire::ParseIdentity(host.GUID.toStdString()));
    finder.SetBroadcastAddresses({QHostAddress(QStringLiteral("127.255.255.255"))});
    std::function<void()> done;
    finder.OnSessionsChanged = [&] {
      if (done) done();
    };
    const Clock::time_point start = Clock::now();
    QTimer::singleShot(0, [&] { finder.Search({}, host.DiscoveryPort); });
    WaitFor(done);
    const double took = Seconds(Clock::now() - start);
    // Still empty after the wait means the 10 s ran out, which must not be recorded as an answer
    // time.
    if (finder.Sessions().isEmpty()) return state.SkipWithError("not found");
    slowest = std::max(slowest, took);
    state.SetIterationTime(took);
  }
  state.counters["slowest_ms"] = slowest * 1000;
}
BENCHMARK(BM_HostAppearsInDiscovery)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A player that said hello and then nothing at all, as a machine that lost
// its network does.
void BM_VanishedPeerReported(benchmark::State& state) {
  TDXPlay host;
  host.DiscoveryPort = FreePort();
  if (!Host(host)) return state.SkipWithError("no session");
  std::function<void()> done;
  // Both handlers share `done`: the first wait of an iteration ends when the player is added, the
  // second when it is deleted.
  host.OnAddPlayer = [&](TDXPlay&, const TDXPlayPlayer& player) {
    if (player.RemoteFlag && done) done();
  };
  host.OnDeletePlayer = [&](TDXPlay&, const TDXPlayPlayer&) {
    if (done) done();
  };
  double slowest = 0;
  for (auto _ : state) {
    // Stays open until the iteration ends, so the host gets no closing of the connection to go by.
    QTcpSocket silent;
    silent.connectToHost(QHostAddress::LocalHost, host.SessionPort());
    silent.waitForConnected(5000);
    // The hello frame is built by hand because a TDXPlay at this end would go on talking to the
    // host.
    const wire::Bytes hello =
        wire::EncodeFrame(wire::HelloFrame(*wire::ParseIdentity(host.GUID.toStdString()), "Петя"));
    silent.write(reinterpret_cast<const char*>(hello.data()), static_cast<qint64>(hello.size()));
    silent.flush();
    WaitFor(done);
    // Timed from the host's adding of the player, so connecting and the hello are left out.
    const Clock::time_point start = Clock::now();
    WaitFor(done, 20000);
    const double took = Seconds(Clock::now() - start);
    slowest = std::max(slowest, took);
    state.SetIterationTime(took);
  }
  state.counters["slowest_ms"] = slowest * 1000;
}
// The count is fixed because each iteration sits through the host's whole wait for a silent peer.
BENCHMARK(BM_VanishedPeerReported)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// The application object has to exist before the benchmarks run, as their event loops, timers and
// sockets depend on it.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
