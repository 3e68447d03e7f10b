// Tracklayer: command line, then the engine and the game.
#include <cstdio>

#include "autoplay/Autoplay.h"
#include "game/GlobalObjects.h"
#include "platform/app/Application.h"
#include "registry/Register.h"

// A command line that does not parse prints the error and usage to stderr and exits with 2, while
// a help request prints the usage to stdout and exits with 0. Otherwise the exit code is whatever
// Run returns, with autoplay installed only when the options ask for it.
int main(int argc, char** argv) {
  tl::AppOptions options;
  std::string error;
  if (!tl::CommandLine::Parse(argc, argv, options, error)) {
    std::fprintf(stderr, "tracklayer: %s\n%s", error.c_str(), tl::CommandLine::Usage());
    return 2;
  }
  if (options.help) {
    std::fputs(tl::CommandLine::Usage(), stdout);
    return 0;
  }
  tl::GameHooks hooks;
  hooks.registerTypes = &game::RegisterGameTypes;
  hooks.beforeStart = [](tl::Engine& engine, const tl::AppOptions& o) {
    game::GlobalObjects::Install(engine);
    if (o.autoplay) game::Autoplay::Install(engine, o.levels);
  };
  return tl::Application(options, hooks).Run();
}
