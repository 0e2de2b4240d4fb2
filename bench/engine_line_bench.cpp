// What one command line costs through bramblox-engine, beside a
// straightforward engine (plain_engine.cpp: getline, answer, flush) given the
// same lines: a script piped in whole, and one command at a time, each
// answer waited for before the next is written. Also what the engine holds
// when its controller writes and never reads.
//
// The programs run as child processes on pipes, as a controller runs them;
// this file drives them through POSIX calls, so it builds on POSIX only.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr long kScriptLines = 1'000'000;
constexpr std::string_view kLine = "protocol_version\n";
constexpr std::string_view kAnswer = "= 2\n\n";

const char* const kPrograms[] = {BRAMBLOX_ENGINE_PATH, BRAMBLOX_PLAIN_ENGINE_PATH};

// A child whose standard input is the file `inputFile` (or a pipe the bench
// writes when there is none) and whose standard output is a pipe the bench
// reads.
class Child {
 public:
  Child(const char* program, const std::string& inputFile) {
    const int input = inputFile.empty() ? -1 : open(inputFile.c_str(), O_RDONLY | O_CLOEXEC);
    int toChild[2] = {-1, -1}, fromChild[2];
    // Close-on-exec: no child keeps another's pipe open.
    if ((input < 0 && pipe2(toChild, O_CLOEXEC) != 0) || pipe2(fromChild, O_CLOEXEC) != 0) {
      throw std::runtime_error("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input < 0 ? toChild[0] : input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    char* argv[] = {const_cast<char*>(program), nullptr};
    const int error = posix_spawn(&pid_, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    for (const int fd : {input, toChild[0], fromChild[1]}) {
      if (fd >= 0) close(fd);
    }
    if (error != 0) throw std::runtime_error(std::string("cannot start ") + program);
    in_ = toChild[1];
    out_ = fromChild[0];
  }
  ~Child() {
    if (in_ >= 0) close(in_);
    close(out_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = write(in_, bytes.data(), bytes.size());
      if (n <= 0) throw std::runtime_error("write");
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  // Reads until `ending` has come; false at the end of the output.
  bool ReadUntil(std::string_view ending) {
    std::string got;
    char buffer[256];
    while (got.size() < ending.size() || got.compare(got.size() - ending.size(), ending.size(), ending) != 0) {
      const ssize_t n = read(out_, buffer, sizeof buffer);
      if (n <= 0) return false;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }
  // Reads the whole output; its size.
  std::size_t ReadAll() {
    std::size_t total = 0;
    char buffer[65536];
    for (ssize_t n; (n = read(out_, buffer, sizeof buffer)) > 0;) total += static_cast<std::size_t>(n);
    return total;
  }
  // Waits for the end; the most it was resident, in bytes.
  double Finish() {
    if (in_ >= 0) close(std::exchange(in_, -1));
    rusage usage{};
    wait4(std::exchange(pid_, -1), nullptr, 0, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
  }
  // What it is resident now, in bytes (Linux).
  double Resident() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
    }
    return 0;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
};

// The script, kScriptLines lines of protocol_version, in a directory of its
// own that goes at the end.
class Script {
 public:
  Script() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bramblox-engine-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    dir_ = pattern;
    std::ofstream out(path());
    std::string chunk;
    for (int i = 0; i < 1000; ++i) chunk.append(kLine);
    for (long i = 0; i < kScriptLines / 1000; ++i) out << chunk;
  }
  ~Script() { std::filesystem::remove_all(dir_); }
  std::string path() const { return (dir_ / "script").string(); }

 private:
  std::filesystem::path dir_;
};

const std::string& ScriptFile() {
  static const Script script;
  static const std::string path = script.path();
  return path;
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// The whole script piped in, every answer read; the engine's time, and the
// plain engine's in the same iteration. The most each was resident.
void BM_PipedScript(benchmark::State& state) {
  double seconds[2] = {0, 0}, resident[2] = {0, 0};
  for (auto _ : state) {
    for (int program = 0; program < 2; ++program) {
      const auto start = Clock::now();
      Child child(kPrograms[program], ScriptFile());
      if (child.ReadAll() != kScriptLines * kAnswer.size()) state.SkipWithError("answers missing");
      resident[program] = std::max(resident[program], child.Finish());
      const double took = Seconds(Clock::now() - start);
      seconds[program] += took;
      if (program == 0) state.SetIterationTime(took);
    }
  }
  const double lines = static_cast<double>(state.iterations() * kScriptLines);
  state.counters["engine_ns_per_line"] = seconds[0] / lines * 1e9;
  state.counters["plain_ns_per_line"] = seconds[1] / lines * 1e9;
  state.counters["ratio"] = seconds[0] / seconds[1];
  state.counters["engine_peak_MB"] = resident[0] / 1e6;
  state.counters["plain_peak_MB"] = resident[1] / 1e6;
}
BENCHMARK(BM_PipedScript)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

double Median(std::vector<double>& values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// One command, its answer waited for, then the next: the engine and the
// plain engine in turn, one round trip each an iteration. A pair of fresh
// processes every 1,000 round trips, so that where the scheduler happens to
// put one pair does not decide the figures; the median round trip of each.
void BM_WaitedForCommand(benchmark::State& state) {
  std::unique_ptr<Child> children[2];
  std::vector<double> seconds[2];
  for (auto _ : state) {
    if (seconds[0].size() % 1000 == 0) {
      state.PauseTiming();
      for (int program = 0; program < 2; ++program) children[program] = std::make_unique<Child>(kPrograms[program], "");
      state.ResumeTiming();
    }
    for (int program = 0; program < 2; ++program) {
      const auto start = Clock::now();
      children[program]->Write(kLine);
      if (!children[program]->ReadUntil(kAnswer)) state.SkipWithError("no answer");
      const double took = Seconds(Clock::now() - start);
      seconds[program].push_back(took);
      if (program == 0) state.SetIterationTime(took);
    }
  }
  const double engine = Median(seconds[0]), plain = Median(seconds[1]);
  state.counters["engine_median_us"] = engine * 1e6;
  state.counters["plain_median_us"] = plain * 1e6;
  state.counters["ratio"] = engine / plain;
}
BENCHMARK(BM_WaitedForCommand)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The script piped in and not one answer read: what each program holds once
// it is stuck on its output, after one second and after three.
void BM_UnreadAnswers(benchmark::State& state) {
  for (auto _ : state) {
    Child engine(kPrograms[0], ScriptFile());
    Child plain(kPrograms[1], ScriptFile());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    state.counters["engine_1s_MB"] = engine.Resident() / 1e6;
    state.counters["plain_1s_MB"] = plain.Resident() / 1e6;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    state.counters["engine_3s_MB"] = engine.Resident() / 1e6;
    state.counters["plain_3s_MB"] = plain.Resident() / 1e6;
  }
}
BENCHMARK(BM_UnreadAnswers)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
