// The system page's project commands and the settings file, through the
// page's buttons and file dialogs: which file is the current project, what
// the save at exit writes, and what a damaged project leaves alone. No
// device is selected: the commands work on the record the pages show.
#include "AppPaths.h"
#include "CustomMsgBox.h"
#include "GuiTest.h"
#include "MiddleHandler.h"
#include "MiscDlg.h"
#include "ProjectFile.h"
#include "ProjectSession.h"
#include "SystemDevice.h"
#include "TestSupport.h"
#include "XmlStreamHelper.h"

#include "FileBytes.h"
#include "Look.h"
#include <QDialogButtonBox>

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <functional>

namespace {

MData& Record()
{
    return *MiddleHandler::GetInstance()->GetCurrentMData();
}

// The names the dialog's file list shows, once it shows want (at most 5 s).
QStringList ListedOnceShown(QFileDialog* dialog, const QString& want)
{
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    QStringList names;
    (void)QTest::qWaitFor(
        [&] {
            names.clear();
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row) {
                const QModelIndex name = list->model()->index(row, 0, root);
                if (name.flags() & Qt::ItemIsEnabled)
                    names << name.data().toString();
            }
            return names.contains(want);
        },
        5000);  // the names say it
    return names;
}

}  // namespace

class TestProjectCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openThenSaveAsThenExit();
    void pathWithAmpersand();
    void settingsFileIsTheSameWhoeverWrote();
    void cancelledOpenChangesNothing();
    void damagedProjectIsNeverOverwritten_data();
    void damagedProjectIsNeverOverwritten();
    void failedSaveAsIsReported();
    void failuresAreWarnings_data();
    void failuresAreWarnings();
    void saveAsGivesTheExtension_data();
    void saveAsGivesTheExtension();
    void dialogsShowEveryColumn_data();
    void dialogsShowEveryColumn();

private:
    QString path(const QString& name) const { return dir.filePath(name); }
    void open(const QString& file);
    void saveAs(const QString& file);
    void writeProject(const QString& file, int brightLevel);

    QTemporaryDir dir;
    std::unique_ptr<ProjectSession> session;
    std::unique_ptr<MiscDlg> page;
};

void TestProjectCommands::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("app"));
    qputenv("LEDZ_APP_DIR", path("app").toUtf8());
    // Qt's file dialog keeps its column widths in the user's settings: each
    // run starts from its own.
    QVERIFY(QDir(dir.path()).mkdir("config"));
    qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
    InitAppResources();
}

void TestProjectCommands::init()
{
    QFile::remove(ProjectSession::SettingsPath());
    Record() = MData();
    session = std::make_unique<ProjectSession>();
    page = std::make_unique<MiscDlg>(nullptr, *session);
}

void TestProjectCommands::cleanup()
{
    page.reset();
    session.reset();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CustomMsgBox*>(w))
            delete w;
}

void TestProjectCommands::open(const QString& file)
{
    ChooseInNextFileDialog(file);
    page->findChild<QPushButton*>("pushButton_14")->click();
}

void TestProjectCommands::saveAs(const QString& file)
{
    ChooseInNextFileDialog(file);
    page->findChild<QPushButton*>("pushButton_15")->click();
}

void TestProjectCommands::writeProject(const QString& file, int brightLevel)
{
    MData m;
    m.M_AllCfg.brightLevel = brightLevel;
    XmlStreamHelper xml;
    QVERIFY(ProjectFile::Write(xml, file, m));
}

void TestProjectCommands::openThenSaveAsThenExit()
{
    const QString a = path("a.KPrj"), b = path("b.KPrj");
    writeProject(a, 1);
    QSignalSpy refresh(page.get(), &MiscDlg::sigUIRefreshAll);
    open(a);
    QCOMPARE(refresh.count(), 1);
    QVERIFY(!NoticeShown("Open Project Failed!"));
    QCOMPARE(Record().M_AllCfg.brightLevel, 1);
    QCOMPARE(ProjectSession::CurrentProject(), a);

    Record().M_AllCfg.brightLevel = 2;
    saveAs(b);
    QCOMPARE(BrightLevelIn(b), 2);
    QCOMPARE(ProjectSession::CurrentProject(), a);  // save as does not change the current project

    Record().M_AllCfg.brightLevel = 3;
    QVERIFY(session->SaveAtExit(page.get()));
    QCOMPARE(BrightLevelIn(a), 3);
    QCOMPARE(BrightLevelIn(b), 2);
}

void TestProjectCommands::pathWithAmpersand()
{
    const QString a = path("R&D <hall>.KPrj");
    writeProject(a, 4);
    open(a);
    QVERIFY(ReadFileBytes(ProjectSession::SettingsPath()).contains("R&amp;D &lt;hall&gt;.KPrj"));
    QCOMPARE(ProjectSession::CurrentProject(), a);
    // Nothing but the one element.
    QVERIFY(ReadFileBytes(ProjectSession::SettingsPath()).startsWith("<PROJECTPATH>"));
    QVERIFY(ReadFileBytes(ProjectSession::SettingsPath()).endsWith("</PROJECTPATH>"));
}

// The settings file is the one element, however the session wrote projects
// before; one that begins with a line feed, as earlier versions wrote it
// after a save, reads as well.
void TestProjectCommands::settingsFileIsTheSameWhoeverWrote()
{
    const QString a = path("lf.KPrj");
    writeProject(a, 5);
    open(a);
    const QByteArray first = ReadFileBytes(ProjectSession::SettingsPath());
    QCOMPARE(first, "<PROJECTPATH>" + a.toUtf8() + "</PROJECTPATH>");
    saveAs(path("other.KPrj"));
    open(a);
    QCOMPARE(ReadFileBytes(ProjectSession::SettingsPath()), first);

    QVERIFY(WriteFileBytes(ProjectSession::SettingsPath(), "\n" + first));
    QCOMPARE(ProjectSession::CurrentProject(), a);
}

void TestProjectCommands::cancelledOpenChangesNothing()
{
    QVERIFY(WriteFileBytes(ProjectSession::SettingsPath(), "<PROJECTPATH>/x.KPrj</PROJECTPATH>"));
    Record().M_AllCfg.brightLevel = 6;
    QSignalSpy refresh(page.get(), &MiscDlg::sigUIRefreshAll);
    open(QString());
    QCOMPARE(refresh.count(), 0);
    QCOMPARE(Record().M_AllCfg.brightLevel, 6);
    QCOMPARE(ReadFileBytes(ProjectSession::SettingsPath()),
             QByteArray("<PROJECTPATH>/x.KPrj</PROJECTPATH>"));
}

void TestProjectCommands::damagedProjectIsNeverOverwritten_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("truncated") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROJECTDATA>\n    <ALLCONFG>\n"
        "        <BRIGHTLEVEL>9</BRIGHTLEVEL>\n        <SYSTEMWORK>4</SYS");
    QTest::newRow("foreign") << QByteArray("<notes><BRIGHTLEVEL>9</BRIGHTLEVEL></notes>\n");
    QTest::newRow("empty") << QByteArray();
    // Well-formed, with a value that would load, but no project is that large.
    QByteArray large =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROJECTDATA>\n    <ALLCONFG>\n"
        "        <BRIGHTLEVEL>9</BRIGHTLEVEL>\n    </ALLCONFG>\n<!--";
    large += QByteArray(ProjectFile::kMaxFileBytes, 'x') + "-->\n</PROJECTDATA>\n";
    QTest::newRow("over 4 MB") << large;
}

void TestProjectCommands::damagedProjectIsNeverOverwritten()
{
    QFETCH(QByteArray, content);
    // The settings file names a damaged project: the start-up load changes
    // nothing and the exit leaves the file as it is.
    const QString bad = path("bad.KPrj");
    QVERIFY(WriteFileBytes(bad, content));
    Record().M_AllCfg.brightLevel = 7;
    QVERIFY(!page->LoadProject(bad));
    QCOMPARE(Record().M_AllCfg.brightLevel, 7);
    QCOMPARE(Record().M_AllCfg.workMode, 0);
    // Left out, the save is no success: the session's work is in no file.
    QVERIFY(!page->SaveProject(bad));
    QCOMPARE(ReadFileBytes(bad), content);

    // Opened by the operator: the record and the settings file stay.
    QVERIFY(WriteFileBytes(ProjectSession::SettingsPath(), "<PROJECTPATH>/x.KPrj</PROJECTPATH>"));
    QSignalSpy refresh(page.get(), &MiscDlg::sigUIRefreshAll);
    open(bad);
    QCOMPARE(refresh.count(), 1);  // the pages are redrawn all the same
    QVERIFY(NoticeShown("Open Project Failed!"));
    QCOMPARE(Record().M_AllCfg.brightLevel, 7);
    QCOMPARE(ProjectSession::CurrentProject(), QStringLiteral("/x.KPrj"));
    QCOMPARE(ReadFileBytes(bad), content);
}

// Each failed save is told; each notice goes when the operator closes it.
void TestProjectCommands::failedSaveAsIsReported()
{
    Record().M_AllCfg.brightLevel = 9;
    for (int round = 0; round < 3; ++round) {
        saveAs(path("no-such-folder/p.KPrj"));
        QTRY_VERIFY(NoticeShown("Save Project Failed!"));
        QVERIFY(!QFile::exists(path("no-such-folder/p.KPrj")));
        const QList<CustomMsgBox*> boxes = page->findChildren<CustomMsgBox*>();
        QCOMPARE(boxes.size(), 1);
        QTest::mouseClick(boxes[0]->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        QTRY_COMPARE(page->findChildren<CustomMsgBox*>().size(), 0);
    }
}

void TestProjectCommands::failuresAreWarnings_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("line");
    QTest::newRow("save as fails") << QString("save as") << QString("Cannot write project");
    QTest::newRow("open of a damaged project")
        << QString("open damaged") << QString("Cannot read project");
    QTest::newRow("settings file cannot be written")
        << QString("settings") << QString("Cannot write the settings file");
    QTest::newRow("save at exit left out") << QString("exit") << QString("not saved");
    QTest::newRow("no project at exit after a damaged start")
        << QString("exit unsaved") << QString("Nothing saved");
}

// With the logging rules the program starts with (none), each failure is a
// warning in the project's category, and the commands' diagnostics stay off.
void TestProjectCommands::failuresAreWarnings()
{
    QFETCH(QString, failure);
    QFETCH(QString, line);
    QVERIFY(qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"));
    const QString good = path("good.KPrj"), bad = path("bad.KPrj");
    writeProject(good, 3);
    QVERIFY(WriteFileBytes(bad, "<PROJECTDATA><ALLCONFG>"));
    // A folder where the settings file should be cannot be replaced by it.
    const auto settingsBack =
        qScopeGuard([] { QDir(ProjectSession::SettingsPath()).removeRecursively(); });
    TestSupport::LogCapture log;
    if (failure == "save as") {
        saveAs(path("no-such-folder/p.KPrj"));
    } else if (failure == "open damaged") {
        open(bad);
    } else if (failure == "settings") {
        QVERIFY(QDir().mkpath(ProjectSession::SettingsPath()));
        open(good);
        QCOMPARE(Record().M_AllCfg.brightLevel, 3);  // the project is opened all the same
    } else {
        page->LoadProject(bad);
        log.clear();
        QVERIFY(!page->SaveProject(failure == "exit" ? bad : QString()));
    }
    QCOMPARE(log.count(QtWarningMsg, "ledz.project", line), 1);
    QCOMPARE(log.count(QtDebugMsg, "ledz.project", QString()), 0);
}

void TestProjectCommands::saveAsGivesTheExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("there");  // a file of the saved name is there before
    QTest::newRow("bare name") << QStringLiteral("show1") << QStringLiteral("show1.KPrj") << false;
    QTest::newRow("a dot of its own")
        << QStringLiteral("show.v2") << QStringLiteral("show.v2.KPrj") << false;
    QTest::newRow("extension in another case")
        << QStringLiteral("show.kprj") << QStringLiteral("show.kprj") << false;
    QTest::newRow("extension inside the name")
        << QStringLiteral("show.KPrj.old") << QStringLiteral("show.KPrj.old.KPrj") << false;
    QTest::newRow("ending in a dot")
        << QStringLiteral("show.") << QStringLiteral("show.KPrj") << false;
    // The question names the file that is replaced.
    QTest::newRow("a dot of its own, file there")
        << QStringLiteral("show.v2") << QStringLiteral("show.v2.KPrj") << true;
}

// Whatever name the operator types into the save dialog, the project gets
// the filter's extension unless it ends in it: the open dialog's filter then
// shows it, and the open dialog, opening where the project went, opens it.
void TestProjectCommands::saveAsGivesTheExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QFETCH(bool, there);
    if (there)
        writeProject(path(saved), 1);
    QString question;
    if (there)
        GuiTest::onNextDialog<QMessageBox>([&question](QMessageBox* box) {
            question = box->text();
            box->button(QMessageBox::Yes)->click();
        });
    Record().M_AllCfg.brightLevel = 4;
    GuiTest::onNextDialog<QFileDialog>([this, typed](QFileDialog* dialog) {
        dialog->setDirectory(dir.path());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
    });
    page->findChild<QPushButton*>("pushButton_15")->click();
    QCOMPARE(question, there
                           ? saved + QStringLiteral(" already exists.\nDo you want to replace it?")
                           : QString());
    QCOMPARE(BrightLevelIn(path(saved)), 4);
    if (typed != saved)
        QVERIFY(!QFile::exists(path(typed)));

    Record().M_AllCfg.brightLevel = 1;
    QStringList listed;
    GuiTest::onNextDialog<QFileDialog>([&listed, saved](QFileDialog* dialog) {
        listed = ListedOnceShown(dialog, saved);
        if (!listed.contains(saved)) {
            dialog->reject();
            return;
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QTest::keyClicks(name, saved);
        QTest::keyClick(name, Qt::Key_Return);
    });
    page->findChild<QPushButton*>("pushButton_14")->click();
    QVERIFY2(listed.contains(saved), qPrintable(listed.join(", ")));
    QCOMPARE(ProjectSession::CurrentProject(), path(saved));
    QCOMPARE(Record().M_AllCfg.brightLevel, 4);
}

void TestProjectCommands::dialogsShowEveryColumn_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("open") << "pushButton_14";
    QTest::newRow("save as") << "pushButton_15";
}

// In the program's look, each file dialog opens wide enough for the name,
// size, type and date of a project to show in full, headings included.
void TestProjectCommands::dialogsShowEveryColumn()
{
    QFETCH(QString, button);
    if (QGuiApplication::primaryScreen()->availableGeometry().width() < 1024)
        QSKIP(
            "The screen is narrower than an operator's; test_projectcommands_xvfb runs this "
            "on one as wide.");
    QVERIFY(Look::ApplyStyleSheet());
    const auto unstyled = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    writeProject(path("a-project-with-a-longer-name.KPrj"), 1);
    QStringList cut;
    bool looked = false;
    GuiTest::onNextDialog<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(dir.path());
        looked = ListedOnceShown(dialog, QStringLiteral("a-project-with-a-longer-name.KPrj"))
                     .contains(QStringLiteral("a-project-with-a-longer-name.KPrj"));
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        const QHeaderView* header = list->header();
        if (header->count() != 4)
            cut << QStringLiteral("%1 columns").arg(header->count());
        for (int column = 0; column < header->count(); ++column) {
            const QString heading = list->model()->headerData(column, Qt::Horizontal).toString();
            if (header->sectionViewportPosition(column) + header->sectionSize(column) >
                list->viewport()->width())
                cut << heading + QStringLiteral(" beyond the list");
            if (header->sectionSize(column) < header->sectionSizeHint(column))
                cut << heading + QStringLiteral(" heading");
            if (list->columnWidth(column) <
                static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column))
                cut << heading + QStringLiteral(" cells");
        }
        dialog->reject();
    });
    page->findChild<QPushButton*>(button)->click();
    QVERIFY(looked);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
}

LEDZ_GUI_TEST_MAIN(TestProjectCommands)
#include "test_projectcommands.moc"
