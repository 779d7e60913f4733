/*
 * Loads the first scene, then optionally the one named second, and runs the given number of
 * frames.
 */
#include <cstdlib>
#include "bench/game_run.h"
#include "engine/scene/scene_loader.h"
int main(int argc, char** argv) {
  bench::GameRun run;
  run->service<curb::SceneLoader>().load("Splash"); run->run_frames(2);
  if (argc > 2) { run->service<curb::SceneLoader>().load(argv[2]); run->run_frames(2); }
  run->run_frames(std::atoi(argv[1]));
}
