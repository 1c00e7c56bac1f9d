// process.h: starting the companion, the updater and the game, watching and ending them.
// The one way the program's non-Qt code starts a process.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace varnik {

struct ProcessStart {
  std::filesystem::path program;
  std::vector<std::string> arguments;    // after the program's own name
  std::filesystem::path folder;          // its working folder; empty: the caller's
  std::vector<std::string> environment;  // "NAME=value" lines added to the caller's
  bool captureOutput = false;            // its standard output to us, its input from nothing
  bool startedSignal = false;            // it gets the started signal (started_signal.h)
  bool ownGroup = false;  // it and what it starts form a group of their own: stop() ends them all
};

using Deadline = std::chrono::steady_clock::time_point;

class Process {
 public:
  // Empty when the program could not be started.
  static std::optional<Process> start(const ProcessStart& how);

  Process(Process&& other) noexcept;
  Process& operator=(Process&&) = delete;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  // Lets go of the process without ending it.
  ~Process();

  // Its standard output until it closes; nullopt when the deadline passes first or the output
  // grows past maxBytes.
  std::optional<std::string> readOutput(Deadline deadline, std::size_t maxBytes);

  // What of its standard output has arrived, waiting at most until the deadline for the first
  // byte: "" when nothing came by then; nullopt once the output has closed (or was never
  // captured). For a window that shows the output as it comes.
  std::optional<std::string> readAvailable(Deadline deadline);

  struct Watch {
    bool started = false;  // it gave the started signal
    bool ended = false;    // it ended without giving it
    std::string endText;   // how it ended, for the log
  };
  // Waits for the started signal, its end or the deadline, whichever comes first.
  Watch watchStarted(Deadline deadline);

  // Ends it: asked politely first when `askFirst`, killed once `grace` has passed.
  void stop(std::chrono::milliseconds grace, bool askFirst);

 private:
  Process(std::intptr_t id, std::intptr_t output, std::intptr_t signal, bool group,
          std::intptr_t job = -1)
      : m_id(id), m_output(output), m_signal(signal), m_job(job), m_group(group) {}
  void closeChannels();

  // The system's descriptors or handles; -1 for none.
  std::intptr_t m_id = -1;      // the process id (POSIX) or handle (Windows)
  std::intptr_t m_output = -1;  // the read end of its standard output
  std::intptr_t m_signal = -1;  // the read end of the started signal
  std::intptr_t m_job = -1;     // Windows: the job object its group runs in
  bool m_reaped = false;
  bool m_group = false;
};

// Starts a program and leaves it to run on its own; false when it could not be started.
bool startDetached(const ProcessStart& how);

// This process's id, as a text for another process to wait on.
std::string currentProcessId();

// Sets `cancel` when the system asks this process to end, when the reader of its output has
// gone, and when the process that started it ends (also when it ended before this call): a
// companion never outlives the game. `cancel` must live as long as the process.
void cancelWhenAskedOrOrphaned(std::atomic<bool>& cancel);

// A write to a closed pipe fails with an error instead of ending the process.
void ignoreClosedPipes();

// The variable's value, removed from the environment so that no program started later sees it;
// nullopt when it is not set.
std::optional<std::string> takeEnvironment(const char* name);

// Waits until the process that currentProcessId() named has ended; false when it still runs at
// the deadline. An id that names no process (or not one of ours to wait on) counts as ended.
bool waitForEnd(const std::string& id, Deadline deadline);

}  // namespace varnik
