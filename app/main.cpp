// The program as the operator starts it: one main window, centred on the
// first screen. It takes no options of its own (every start is in English;
// the system page switches the language); --help says so. Demonstrations
// and screenshots are led-z7050-demo's (demo/).

#include "AppPaths.h"
#include "MainWindow.h"
#include "ProgramRun.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

int main(int argc, char** argv)
{
    PrepareX11Display();
    QApplication app(argc, argv);
    InitAppResources();
    // Answered by returning, not by QCommandLineParser's exit(): the checked
    // build's leak check then sees the application object gone.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Control tool of the LED-Z7050 LED-wall video processor."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(parser.errorText()),
                     qPrintable(parser.helpText()));
        return 1;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }

    MainWindow window;
    return RunMainWindow(window);
}
