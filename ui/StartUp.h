#pragma once

namespace ui {

class ErrorBox;

// The program after the application object exists: creates the main window, then the hidden
// notice window, and runs the event loop until the main window closes. Returns 0 then. An
// exception escaping start-up is shown in the error box and gives the exit status 1, so that
// a failed start is not reported as success. Both windows show their failures in `box`.
// `practice` starts the main window in practice mode (--practice).
struct ProgramOptions {
    bool practice = false;
};
int runProgram(ErrorBox& box, ProgramOptions options = {});

}  // namespace ui
