// The options of demonstrations and documentation (scripts/demo):
//   --page NAME                open that page (picture, output, layers, input,
//                              presets, comm, misc; the system page's sub-pages
//                              status, logo, schedule), a sub-panel of a page
//                              once the first device found is read back (zoom,
//                              chroma, group, reso, crop, edid, hdmirange,
//                              colour), or the output preview (preview: the
//                              screenshot is of the preview)
//   --screenshot FILE          save a PNG of the main window and quit: with
//                              --page once the first device found is read
//                              back, else after --screenshot-after
//   --screenshot-after SECONDS wait this long before taking it (default 2)
//   --language NAME            switch to english, chinese or chinesetrad at
//                              start, as the system page's buttons do
// Without them the program runs as the operator starts it.
#pragma once

#include <QString>

class MainWindow;
class QCoreApplication;

class DemoOptions {
public:
    // Reads the command line (--help answers and ends the program). False,
    // with the reason and the help on standard error, for a page or a
    // language it does not know.
    bool parse(const QCoreApplication& app);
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
