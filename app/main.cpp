// The program: one main window, centred on the first screen. What
// demonstrations and documentation ask of a run (a page, a screenshot, a
// language) is DemoOptions'.

#include "AppPaths.h"
#include "DemoOptions.h"
#include "FirstFrame.h"
#include "MainWindow.h"

#include <QApplication>
#include <QScreen>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
// The event loop's status. The checked build looks for leaks as the loop
// ends, while the window system's libraries are still loaded: at exit,
// Mesa's driver is already unloaded and what it keeps could not be told from
// ours.
int finish(int status)
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    return status;
}
}  // namespace

int main(int argc, char** argv)
{
    PrepareX11Display();
    QApplication app(argc, argv);
    InitAppResources();
    DemoOptions demo;
    if (!demo.parse(app))
        return 2;

    QScreen* screen = QGuiApplication::screens().first();
    MainWindow window;
    demo.applyLanguage(window);
    const QSize screenSize = screen->size();
    window.move((screenSize.width() - window.width()) / 2,
                (screenSize.height() - window.height()) / 2);
    FirstFrame::watch(&window);
    window.show();
    demo.start(&window);
    return finish(app.exec());
}
