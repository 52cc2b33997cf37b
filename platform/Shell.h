#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Hands a file to the program the desktop associates with its type: xdg-open where it is on
// the PATH, else Qt's own search (a few browsers by name, or the portal in a sandbox). The
// caller does not wait. onFailure runs when no program could be started: at once when there
// is no opener, later from the event loop when xdg-open cannot run or ends with a failure
// status (it does when it finds nothing to open the file with).
void OpenWithAssociatedProgram(const std::string& path, std::function<void()> onFailure = {});

// The folder of the running program's executable, with its trailing separator.
std::string ProgramFolder();

// The user's home folder, without a trailing separator.
std::string HomeFolder();

// One of our own programs run as a child, without a wait: each line it writes on standard error
// is handed over as it comes, and once it has ended its exit status (-1 when it could not start
// or did not exit), its whole standard output and its standard error. Destroying it ends a
// child still running.
class ChildProcess {
public:
    ChildProcess();
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Start(const std::string& program, const std::vector<std::string>& arguments,
               std::function<void(const std::string& line)> onErrorLine,
               std::function<void(int status, const std::string& out, const std::string& err)> onFinished);
    bool Running() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
