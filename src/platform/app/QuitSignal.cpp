#include "platform/app/QuitSignal.h"

#include <csignal>

#include "platform/core/Engine.h"

namespace tl {
namespace {

volatile std::sig_atomic_t received = 0;

void OnSignal(int) { received = 1; }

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
