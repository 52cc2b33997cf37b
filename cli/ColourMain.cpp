#include "cli/ColourCli.h"
#include "cli/ProgramMain.h"

// `tintmill-colour`: colour, contrast and palette, which the `tintmill` front runs for them. It
// links the colour core alone, with none of the other commands' libraries (ICU, expat, libjpeg,
// libpng), so that a colour looked up from a script or an editor starts as fast as a small C
// program does.
int main(int argc, char** argv) { return cli::RunAndPrint(argc, argv, cli::RunColourCommand); }
