#pragma once

namespace app {

// Parses the command line and runs the game (windowed, headless or a scenario); returns the exit code.
int RunApplication(int argc, char** argv);

}  // namespace app
