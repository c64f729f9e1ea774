// The options of the demonstration program (led-z7050-demo, run by
// scripts/demo): the operator's program, started the same way, driven
// through its widgets as the operator drives it:
//   --page NAME                open that page (picture, output, layers, input,
//                              presets, comm, misc; the system page's sub-pages
//                              status, logo, schedule), a sub-panel of a page
//                              once the first device found is read back (zoom,
//                              chroma, group, reso, crop, edid, hdmirange,
//                              colour), or the output preview (preview: the
//                              screenshot is of the preview)
//   --screenshot FILE          save a PNG of the main window and quit: with
//                              --page once the first device found is read
//                              back (for the preview, once both its streams
//                              play), else after --screenshot-after
//   --screenshot-after SECONDS without --page, wait this long before taking
//                              it (default 2)
//   --language NAME            switch to english, chinese or chinesetrad at
//                              start, with the system page's buttons
#pragma once

#include <QString>

class MainWindow;
class QCoreApplication;

class DemoOptions {
public:
    // Reads the command line: -1 to run the program, else the status to end
    // it with at once: 0 after --help (printed), 2 for an option, a page or a
    // language it does not know (the reason and the help on standard error).
    int parse(const QCoreApplication& app);
    // The language asked for, switched to as the system page's buttons do.
    void applyLanguage(MainWindow& window) const;
    // Once the window is shown: opens the page or panel asked for and takes
    // the screenshot when it is ready, which ends the event loop.
    void start(MainWindow* window) const;

private:
    int language_ = -1;  // -1: the start's own (English)
    int page_ = -1;  // in the table of pages; -1: none asked for
    bool shot_ = false;
    QString file_;
    double after_ = 2;
};
