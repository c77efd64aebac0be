#pragma once

namespace tarvio::app {

// The program's entry: the run mode from the arguments, one copy per desktop, the process-wide
// formats, the window and the data modules, then the message loop. Returns the exit code.
int runTarvio(int argc, char **argv);

} // namespace tarvio::app
