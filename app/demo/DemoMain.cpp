// The demonstration program (led-z7050-demo, run by scripts/demo): the
// operator's program, started and ended as led-z7050 is, with DemoOptions'
// page, screenshot and language. It links the same application library; the
// program the operator runs carries none of this.

#include "AppPaths.h"
#include "DemoOptions.h"
#include "MainWindow.h"
#include "ProgramRun.h"

#include <QApplication>

int main(int argc, char** argv)
{
    PrepareX11Display();
    QApplication app(argc, argv);
    InitAppResources();
    DemoOptions demo;
    const int status = demo.parse(app);
    if (status >= 0)
        return status;

    MainWindow window;
    demo.applyLanguage(window);
    return RunMainWindow(window, [&] { demo.start(&window); });
}
