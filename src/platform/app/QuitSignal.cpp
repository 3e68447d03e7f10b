#include "platform/app/QuitSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "platform/core/Engine.h"

namespace tl {
namespace {

volatile std::sig_atomic_t received = 0;

// Standard input turns into an empty file, so a pump reading commands sees their end whether
// it was waiting for one or about to: a flag alone could land just before the read began.
// open and dup2 may be called in a signal handler.
void OnSignal(int) {
  received = 1;
  int empty = open("/dev/null", O_RDONLY);
  if (empty < 0) return;
  dup2(empty, STDIN_FILENO);
  close(empty);
}

}  // namespace

// Without SA_RESTART, so that a pump blocked reading its commands wakes up and can quit.
void QuitSignal::Install() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool QuitSignal::Received() { return received != 0; }

bool QuitSignal::Forward(Engine& engine) {
  if (!Received()) return false;
  engine.Quit();
  return true;
}

}  // namespace tl
