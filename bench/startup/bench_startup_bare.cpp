// The baseline of the start-up benchmark: a bare QMainWindow of the main
// window's size in an executable of its own that links Qt Widgets and
// nothing of the program (no style), so that the ratios compare the program
// with what any Qt program pays. It starts as the program does (the same
// platform, without the OpenGL probe: PrepareX11Display), reports its first
// frame as the program does (FirstFrame.h, LEDZ_FIRST_FRAME_NS) and runs
// until ended.
#include "AppPaths.h"
#include "FirstFrame.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    PrepareX11Display();
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1366, 768);
    FirstFrame::watch(&window);
    window.show();
    return app.exec();
}
