/*
 * Initialises the application, creates its screens, then returns Run's result.
 */
#include "app/Startup.h"
#include "platform/App.h"

int main(int argc, char** argv) {
    platform::App::Initialize(argc, argv);
    CreateScreens();
    return platform::App::Run();
}
