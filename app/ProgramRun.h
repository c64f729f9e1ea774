// The run of the program from its shown window to the end of its event loop,
// shared by the program (main.cpp) and its demonstration (demo/), which must
// start and end the window exactly as the operator's program does.
#pragma once

#include <functional>

class MainWindow;

// Centres the window on the first screen, shows it, calls shown (when given)
// and runs the event loop; returns the loop's status. The checked build
// looks for leaks as the loop ends, while the window system's libraries are
// still loaded: at exit, Mesa's driver is already unloaded and what it keeps
// could not be told from ours.
int RunMainWindow(MainWindow& window, const std::function<void()>& shown = {});
