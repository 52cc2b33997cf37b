#pragma once

#include <vector>

class QApplication;

namespace platform {

class Form;

// The application object: initialise, create the screens (the first one created becomes the
// main window), run the event loop, end the program.
class App {
public:
    // Creates the Qt application. Without a display it prints one line on stderr and exits
    // with status 1.
    static void Initialize(int& argc, char** argv);

    // Takes a newly made screen into the run, before its creation handler runs.
    static void Adopt(Form* form);

    static Form* MainForm();
    static const std::vector<Form*>& Forms();
    // Runs the event loop, with only the main window shown, until Terminate; gives the exit status.
    static int Run();
    // Ends the program at once: the event loop stops and nothing is asked or saved.
    static void Terminate();
    // Destroys every form (tests that create screens more than once).
    static void DestroyForms();
};

}  // namespace platform
