// The project session: what the save at exit does, as a table of what the
// session knows, and the session that learns it from the loads and saves.
#include "ProjectSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using ExitSave = ProjectSession::ExitSave;
Q_DECLARE_METATYPE(ExitSave)

class TestProjectSession : public QObject {
    Q_OBJECT

private slots:
    void exitSave_data();
    void exitSave();
    void sessionLearnsFromLoadsAndSaves();
};

void TestProjectSession::exitSave_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("startupUnread");
    QTest::addColumn<ExitSave>("save");
    QTest::newRow("read project") << true << true << true << false << ExitSave::Write;
    QTest::newRow("project gone: made again") << true << false << false << false << ExitSave::Write;
    QTest::newRow("project not read in this run")
        << true << true << false << false << ExitSave::LeftOut;
    QTest::newRow("damaged start-up project named")
        << true << true << false << true << ExitSave::LeftOut;
    QTest::newRow("project opened after a damaged start")
        << true << true << true << true << ExitSave::Write;
    QTest::newRow("no project") << false << false << false << false << ExitSave::Nothing;
    QTest::newRow("no project after a damaged PRO.xml")
        << false << false << false << true << ExitSave::Unsaved;
}

void TestProjectSession::exitSave()
{
    QFETCH(bool, named);
    QFETCH(bool, exists);
    QFETCH(bool, whole);
    QFETCH(bool, startupUnread);
    QFETCH(ExitSave, save);
    QCOMPARE(ProjectSession::ExitSaveFor(named, exists, whole, startupUnread), save);
}

void TestProjectSession::sessionLearnsFromLoadsAndSaves()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString read = dir.filePath("read.KPrj"), other = dir.filePath("other.KPrj");
    for (const QString& file : {read, other}) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    ProjectSession session;
    QCOMPARE(session.ExitSaveTo(read), ExitSave::LeftOut);
    // The same file, named from the working directory.
    const QString back = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    session.NoteWhole("read.KPrj");
    QVERIFY(QDir::setCurrent(back));
    QCOMPARE(session.ExitSaveTo(read), ExitSave::Write);
    QCOMPARE(session.ExitSaveTo(other), ExitSave::LeftOut);
    QCOMPARE(session.ExitSaveTo(dir.filePath("gone.KPrj")), ExitSave::Write);
    QCOMPARE(session.ExitSaveTo(QString()), ExitSave::Nothing);
    session.NoteStartupUnread();
    QCOMPARE(session.ExitSaveTo(QString()), ExitSave::Unsaved);
    QCOMPARE(session.ExitSaveTo(read), ExitSave::Write);
}

QTEST_APPLESS_MAIN(TestProjectSession)
#include "test_projectsession.moc"
