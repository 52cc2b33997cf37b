#include "cli/Cli.h"
#include "cli/ProgramMain.h"
#include "io/AtomicFile.h"

// `tintmill-cli`: the commands, which the `tintmill` front runs when it is given any.
int main(int argc, char** argv) {
    io::RemoveTemporaryFilesOnSignals();
    return cli::RunAndPrint(argc, argv, cli::Run);
}
