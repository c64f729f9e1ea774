// Where the program finds its files: the language packs, the settings file
// and the fallback start-up project all live in the application directory.
#pragma once

#include <QString>
#include <QtGlobal>

// The directory of the executable. LEDZ_APP_DIR, when set, names another one,
// so that tests and benchmarks run against a directory of their own.
QString AppDirPath();

// Registers the compiled-in resources (images, style sheet, icon). The program
// and every test that shows widgets call it once before building them.
void InitAppResources();

// Before the application object: the program draws nothing with OpenGL, so
// on an X11 display Qt does not load the OpenGL driver to probe it (unless
// the operator has set QT_XCB_GL_INTEGRATION). With software OpenGL the probe
// alone costs some 50 MB and part of the start. Inline, so that the bare Qt
// program the start-up benchmark compares with starts the same way without
// linking anything of the program.
inline void PrepareX11Display()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}
