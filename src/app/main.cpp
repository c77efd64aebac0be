/*
 * Hands the arguments to runTarvio and returns its exit code.
 */
#include "app/Program.h"

int main(int argc, char **argv) { return tarvio::app::runTarvio(argc, argv); }
