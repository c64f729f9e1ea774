/*
 * Runs the main window from placement to the end of its event loop, putting the window under
 * FirstFrame's watch before it is shown and returning the loop's status.
 */
#include "ProgramRun.h"

#include "FirstFrame.h"
#include "MainWindow.h"

#include <QApplication>
#include <QScreen>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int RunMainWindow(MainWindow& window, const std::function<void()>& shown)
{
    const QSize screenSize = QGuiApplication::screens().first()->size();
    // Integer halves of the leftover space: a 1366-wide window on a 1920-wide screen starts at x
    // 277.
    window.move((screenSize.width() - window.width()) / 2,
                (screenSize.height() - window.height()) / 2);
    FirstFrame::watch(&window);
    window.show();
    if (shown)
        shown();
    const int status = QApplication::exec();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    return status;
}
