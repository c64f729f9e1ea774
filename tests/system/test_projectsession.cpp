// The project session through the start and the exit: which project the
// start reads, what the operator does then, and where the save at exit puts
// the record, or that it asks instead. No device is selected: the session
// works on the record the pages show.
#include "AppPaths.h"
#include "CustomMsgBox.h"
#include "FileBytes.h"
#include "GuiTest.h"
#include "MiddleHandler.h"
#include "ProjectFile.h"
#include "ProjectSession.h"
#include "SystemDevice.h"
#include "XmlStreamHelper.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

using GuiTest::BoxAnswer;

namespace {

MData& Record()
{
    return *MiddleHandler::GetInstance()->GetCurrentMData();
}

}  // namespace

class TestProjectSession : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void exit_data();
    void exit();

private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    void writeProject(const QString& name, int brightLevel);
    void nameInSettings(const QString& name);
    void closeNotices();

    QTemporaryDir dir_;
    QWidget window_;
};

void TestProjectSession::initTestCase()
{
    QVERIFY(dir_.isValid());
    qputenv("LEDZ_APP_DIR", dir_.path().toUtf8());
    InitAppResources();
    window_.resize(400, 300);
    window_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window_));
}

void TestProjectSession::init()
{
    for (const QString& name : QDir(dir_.path()).entryList(QDir::Files))
        QVERIFY(QFile::remove(path(name)));
    Record() = MData();
}

void TestProjectSession::cleanup()
{
    closeNotices();
}

void TestProjectSession::writeProject(const QString& name, int brightLevel)
{
    MData m;
    m.M_AllCfg.brightLevel = brightLevel;
    XmlStreamHelper xml;
    QVERIFY(ProjectFile::Write(xml, path(name), m));
}

void TestProjectSession::nameInSettings(const QString& name)
{
    QVERIFY(WriteFileBytes(ProjectSession::SettingsPath(),
                           "<PROJECTPATH>" + path(name).toUtf8() + "</PROJECTPATH>"));
}

void TestProjectSession::closeNotices()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CustomMsgBox*>(w))
            delete w;
}

void TestProjectSession::exit_data()
{
    // The projects at hand: good.KPrj and other.KPrj are whole projects,
    // bad.KPrj is cut short, gone.KPrj is not there; PRO.xml, the fallback,
    // is good or bad like them, or not there.
    QTest::addColumn<QString>("named");  // by the settings file at start; "" no settings file
    QTest::addColumn<QString>("fallback");  // PRO.xml: "good", "bad" or ""
    QTest::addColumn<QString>("then");  // what the operator does before the exit
    QTest::addColumn<QString>("saved");  // the file the exit writes the record into, "" none
    QTest::addColumn<bool>("asked");  // told that the work reached no project

    QTest::newRow("project read at start") << QStringLiteral("good.KPrj") << QString() << QString()
                                           << QStringLiteral("good.KPrj") << false;
    QTest::newRow("named project gone: made again")
        << QStringLiteral("gone.KPrj") << QString() << QString() << QStringLiteral("gone.KPrj")
        << false;
    QTest::newRow("named project gone, PRO.xml read")
        << QStringLiteral("gone.KPrj") << QStringLiteral("good") << QString()
        << QStringLiteral("gone.KPrj") << false;
    QTest::newRow("no settings file") << QString() << QString() << QString() << QString() << false;
    QTest::newRow("PRO.xml read: not the current project")
        << QString() << QStringLiteral("good") << QString() << QString() << false;
    QTest::newRow("damaged project named")
        << QStringLiteral("bad.KPrj") << QStringLiteral("good") << QString() << QString() << true;
    QTest::newRow("damaged PRO.xml")
        << QString() << QStringLiteral("bad") << QString() << QString() << true;
    QTest::newRow("project opened after a damaged start")
        << QStringLiteral("bad.KPrj") << QString() << QStringLiteral("open other")
        << QStringLiteral("other.KPrj") << false;
    QTest::newRow("project opened after a damaged PRO.xml")
        << QString() << QStringLiteral("bad") << QStringLiteral("open other")
        << QStringLiteral("other.KPrj") << false;
    QTest::newRow("saved as after a damaged PRO.xml")
        << QString() << QStringLiteral("bad") << QStringLiteral("save as") << QString() << true;
    QTest::newRow("opened, then saved as elsewhere")
        << QString() << QString() << QStringLiteral("open other, save as")
        << QStringLiteral("other.KPrj") << false;
    // Another program named a project this run never read: it may hold
    // work of its own.
    QTest::newRow("named after the start by another program")
        << QString() << QString() << QStringLiteral("name other") << QString() << true;
}

void TestProjectSession::exit()
{
    QFETCH(QString, named);
    QFETCH(QString, fallback);
    QFETCH(QString, then);
    QFETCH(QString, saved);
    QFETCH(bool, asked);
    writeProject("good.KPrj", 1);
    writeProject("other.KPrj", 2);
    QVERIFY(WriteFileBytes(path("bad.KPrj"), ReadFileBytes(path("good.KPrj")).left(150)));
    if (!fallback.isEmpty())
        QVERIFY(QFile::copy(path(fallback + ".KPrj"), path("PRO.xml")));
    if (!named.isEmpty())
        nameInSettings(named);
    QMap<QString, QByteArray> before;
    for (const QString& name : QDir(dir_.path()).entryList({"*.KPrj", "PRO.xml"}, QDir::Files))
        before[name] = ReadFileBytes(path(name));

    ProjectSession session;
    QCOMPARE(session.LoadStartupProject(&window_),
             !(named.isEmpty() || named == "gone.KPrj") || !fallback.isEmpty());
    closeNotices();
    for (const QString& step : then.split(", ", Qt::SkipEmptyParts)) {
        if (step == "open other") {
            ChooseInNextFileDialog(path("other.KPrj"));
            QVERIFY(session.Open(&window_));
        } else if (step == "save as") {
            ChooseInNextFileDialog(path("copy.KPrj"));
            session.SaveAs(&window_);
            QCOMPARE(BrightLevelIn(path("copy.KPrj")), Record().M_AllCfg.brightLevel);
        } else if (step == "name other") {
            nameInSettings("other.KPrj");
        }
    }

    Record().M_AllCfg.brightLevel = 12;
    const BoxAnswer question(QDialogButtonBox::Ok);
    QVERIFY(session.SaveAtExit(&window_));
    QCOMPARE(question.answered(), asked);
    if (asked)
        QCOMPARE(question.question(), QStringLiteral("Tips: Save Project Failed!\nExit System?"));
    if (!saved.isEmpty())
        QCOMPARE(BrightLevelIn(path(saved)), 12);
    for (auto file = before.cbegin(); file != before.cend(); ++file)
        if (file.key() != saved)
            QVERIFY2(ReadFileBytes(path(file.key())) == file.value(), qPrintable(file.key()));
    if (saved != "gone.KPrj")
        QVERIFY(!QFile::exists(path("gone.KPrj")));
}

LEDZ_GUI_TEST_MAIN(TestProjectSession)
#include "test_projectsession.moc"
