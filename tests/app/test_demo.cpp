// scripts/demo --page NAME --screenshot FILE, as the documentation uses it:
// the demonstration program (led-z7050-demo) on that page, a simulated
// processor selected and read back, the picture written and the program
// ended; for a sub-panel, the panel opened on the page after the read-back
// (the program ends with an error when it cannot open it); the processor
// in the working mode and output mode asked for; an unknown page or mode is
// a usage error. The script makes its own network namespace and X server.
// The program the operator runs (led-z7050) knows none of the
// demonstration's options.
#include "GuiTest.h"

#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

class TestDemo : public QObject {
    Q_OBJECT
private slots:
    void pageScreenshot_data();
    void pageScreenshot();
    void unknownPage();
    void unknownMode_data();
    void unknownMode();
    void programHasNoDemoOptions_data();
    void programHasNoDemoOptions();

private:
    // Runs scripts/demo with the programs of this build; its exit status, or
    // -1 when it did not end.
    int demo(const QStringList& args, QByteArray* output);
    // Runs a script of scripts/ with its arguments and the environment
    // given; its exit status, or -1 when it did not end within timeoutMs.
    int script(const QString& name, const QStringList& args, const QProcessEnvironment& env,
               int timeoutMs, QByteArray* output);
};

int TestDemo::script(const QString& name, const QStringList& args, const QProcessEnvironment& env,
                     int timeoutMs, QByteArray* output)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("bash",
            QStringList{qEnvironmentVariable("LEDZ_SOURCE_DIR") + "/scripts/" + name} + args);
    const bool ended = p.waitForFinished(timeoutMs);
    *output = p.readAll();
    if (!ended) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

int TestDemo::demo(const QStringList& args, QByteArray* output)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LEDZ_BUILD_DIR", LEDZ_BUILD_DIR);
    // Always the script's own X server, never a display the test may see.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    return script("demo", QStringList{"--no-build"} + args, env, 150000, output);
}

void TestDemo::pageScreenshot_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("modes");
    QTest::newRow("output") << "output" << QStringList();
    QTest::newRow("comm") << "comm" << QStringList();
    for (const char* subPanel :
         {"zoom", "chroma", "group", "reso", "crop", "edid", "hdmirange", "colour"})
        QTest::newRow(subPanel) << subPanel << QStringList();
    QTest::newRow("output, backup, HDMI")
        << "output" << QStringList{"--work-mode", "backup", "--output-mode", "hdmi"};
    QTest::newRow("reso, switcher") << "reso" << QStringList{"--work-mode", "switcher"};
}

void TestDemo::pageScreenshot()
{
    QFETCH(QString, page);
    QFETCH(QStringList, modes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(page + ".png");
    QByteArray output;
    const int status = demo(QStringList{"--page", page, "--screenshot", file} + modes, &output);
    QVERIFY2(status == 0, output.constData());
    QVERIFY2(output.contains("Screenshot saved to " + file.toUtf8()), output.constData());

    QImage shot(file);
    QCOMPARE(shot.size(), QSize(1366, 768));
    // Drawn, not one colour: the title bar, the page buttons, the page.
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4)
            colours.insert(shot.pixel(x, y));
    QVERIFY2(colours.size() > 50, qPrintable(QString::number(colours.size())));
}

void TestDemo::unknownPage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("x.png");
    QByteArray output;
    QCOMPARE(demo({"--page", "lamps", "--screenshot", file}, &output), 2);
    QVERIFY2(output.contains("unknown page lamps"), output.constData());
    QVERIFY(output.contains("picture output layers input presets comm misc"));
    QVERIFY(!QFile::exists(file));
}

void TestDemo::unknownMode_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    QTest::newRow("working mode") << QStringList{"--work-mode", "matrix"}
                                  << "unknown working mode matrix";
    QTest::newRow("output mode") << QStringList{"--output-mode", "dp"} << "unknown output mode dp";
}

void TestDemo::unknownMode()
{
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("x.png");
    QByteArray output;
    QCOMPARE(demo(QStringList{"--page", "output", "--screenshot", file} + args, &output), 2);
    QVERIFY2(output.contains(says.toUtf8()), output.constData());
    QVERIFY(output.contains("mosaic, switcher or backup"));
    QVERIFY(!QFile::exists(file));
}

void TestDemo::programHasNoDemoOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "--help";
    QTest::newRow("--page") << QStringList{"--page", "output"} << 1 << "Unknown option 'page'";
    QTest::newRow("--screenshot") << QStringList{"--screenshot", "x.png"} << 1
                                  << "Unknown option 'screenshot'";
    QTest::newRow("--language") << QStringList{"--language", "chinese"} << 1
                                << "Unknown option 'language'";
}

// Should an option ever be taken, the program would start and search for
// processors: it runs in a private network namespace of its own, with the
// search off, and a run that does not end fails the test.
void TestDemo::programHasNoDemoOptions()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, says);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LEDZ_NO_SEARCH", "1");
    QByteArray output;
    QCOMPARE(
        script("netns", QStringList{LEDZ_BUILD_DIR "/bin/led-z7050"} + args, env, 30000, &output),
        status);
    QVERIFY2(output.contains(says.toUtf8()), output.constData());
    for (const char* option : {"--page", "--screenshot", "--language"})
        QVERIFY2(!output.contains(option), output.constData());
}

LEDZ_GUI_TEST_MAIN(TestDemo)
#include "test_demo.moc"
