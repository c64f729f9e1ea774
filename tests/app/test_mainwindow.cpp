// The main window: its pages and buttons, the status caption and icons, the
// language packs, the start-up project and the exit question.

#include "AppPaths.h"
#include "DestinationDlg.h"
#include "GuiTest.h"
#include "KSV_PicSetDlg.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "MiscDlg.h"
#include "MouseEvents.h"
#include "NeoSliderComb.h"
#include "PictureParts.h"
#include "PresetDlg.h"
#include "TitleBar.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace GuiTest;

namespace {
// Every test reads and writes this one record held by the MiddleHandler singleton, so values the
// window loads or shows and values the test sets meet in the same object.
MData* record()
{
    return MiddleHandler::GetInstance()->GetCurrentMData();
}

// Clears whatever a previous test or window left in the shared record, then has InitFallbackRecord
// fill it in. A record with nothing loaded therefore starts from the same values in every test.
void resetRecord()
{
    *record() = MData();
    // Runs after the assignment, so the fallback values land on a fresh default record rather than
    // on old values.
    InitFallbackRecord(*record());
}

// Looks only among the window's direct children for the TitleBar, then searches anywhere beneath
// that bar for the label with the given object name.
QString labelText(QWidget* w, const char* name)
{
    // The main window's own title bar: the system page's sub-pages carry title bars too.
    return w->findChild<TitleBar*>(QString(), Qt::FindDirectChildrenOnly)
        ->findChild<QLabel*>(name)
        ->text();
}

QImage image(const char* path)
{
    // Resource paths here are plain ASCII, so Latin-1 conversion keeps them unchanged. The picture
    // comes back in the same form statusIcon returns, so the two can be compared with QCOMPARE.
    return statusPicture(QString::fromLatin1(path));
}

// The main window's own button: the pages in its stack name theirs
// pushButton_N too.
QPushButton* button(QWidget* w, const QString& name)
{
    // Matches inside the stacked pages are skipped. The first match outside it is returned, and
    // nullptr is returned when there is none.
    auto* stack = w->findChild<QStackedWidget*>("stackedWidget");
    for (QPushButton* b : w->findChildren<QPushButton*>(name))
        if (!stack->isAncestorOf(b))
            return b;
    return nullptr;
}

// The tests tick the status timer by hand. The preview window outlives its
// main window: the old ones go, so that the newest window's is the only one.
std::unique_ptr<MainWindow> makeWindow()
{
    // Runs before the new window is built, so currentPreview() can only return a preview made by
    // this window.
    dropPreviews();
    auto w = std::make_unique<MainWindow>();
    // Only the window's own direct-child timers are stopped, which includes the status timer.
    // Tests then drive the network icon by calling On_StatusOnLine themselves, one tick at a time.
    for (QTimer* t : w->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        t->stop();
    return w;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    // Truncate replaces any earlier content of the same path, so a file left by an earlier row
    // cannot mix with this one.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray project(int brightLevel, int workMode)
{
    // Builds the smallest project the window reads: a brightness and a working mode. For example,
    // project(5, BACKUP_MODE) yields BRIGHTLEVEL 5 and SYSTEMWORK holding BACKUP_MODE's numeric
    // value. The tests use brightness as the marker of which file was loaded.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROJECTDATA>\n"
                          "    <ALLCONFG>\n        <BRIGHTLEVEL>%1</BRIGHTLEVEL>\n"
                          "        <SYSTEMWORK>%2</SYSTEMWORK>\n    </ALLCONFG>\n</PROJECTDATA>\n")
        .arg(brightLevel)
        .arg(workMode)
        .toUtf8();
}
}  // namespace

// Qt Test runs initTestCase once, then init before each slot. Data-driven slots run once per row
// of their _data function, and cleanupTestCase runs last.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void window();
    void pageButtons_data();
    void pageButtons();
    void workModeCaption_data();
    void workModeCaption();
    void language_data();
    void language();
    void languageKeepsOtherButtonsAlone();
    void languageButtonsFollowTheStartLanguage_data();
    void languageButtonsFollowTheStartLanguage();
    void networkIcon();
    void syncLockIcon();
    void previewWindow();
    void onlyTheTitleBarDrags();
    void readBackEndLeavesIdleProgressAlone();
    void startupProject_data();
    void startupProject();
    void pagesShowTheStartupProject_data();
    void pagesShowTheStartupProject();
    void exit_data();
    void exit();
    void exitSavesTheProjectOpenedOnTheSystemPage();
    void exitWhenTheSaveFails_data();
    void exitWhenTheSaveFails();
    void damagedStartupProject_data();
    void damagedStartupProject();

private:
    // Every file the tests create or expect lives inside the temporary application directory.
    QString path(const QString& name) const { return appDir_.filePath(name); }

    // Serves as the application directory for the whole run. It holds the Language packs, the
    // settings file Config_ksv4.xml, PRO.xml and the project files.
    QTemporaryDir appDir_;
};

void TestMainWindow::initTestCase()
{
    // Loads the application's resources, which the tests later use for the status icon pictures.
    InitAppResources();
    // Closing the last window must not post a quit that ends a later modal loop.
    qApp->setQuitOnLastWindowClosed(false);
    QVERIFY(appDir_.isValid());
    // Points the program at the temporary directory. This is how the settings file and PRO.xml
    // written there reach the window at start-up.
    qputenv("LEDZ_APP_DIR", appDir_.path().toLocal8Bit());
    QVERIFY(QDir(appDir_.path()).mkdir("Language"));
    // Only these three packs are copied. Language 3 has none, which the "unknown language" row
    // relies on.
    for (const char* pack : {"English", "Chinese", "ChineseTrad"}) {
        const QString name = QStringLiteral("KSV_Z9050_%1.qm").arg(pack);
        QVERIFY(QFile::copy(QStringLiteral(LEDZ_LANGUAGE_DIR "/") + name,
                            path(QStringLiteral("Language/") + name)));
    }
}

void TestMainWindow::init()
{
    // No settings file and no PRO.xml at the start of each test, so a start-up project exists only
    // where a test writes one.
    QFile::remove(path("Config_ksv4.xml"));
    QFile::remove(path("PRO.xml"));
    resetRecord();
}

void TestMainWindow::cleanupTestCase()
{
    // Shuts down the MiddleHandler singleton once all tests have run, since the singleton outlives
    // every window.
    MiddleHandler::GetInstance()->ShutdownForTest();
}

void TestMainWindow::window()
{
    auto w = makeWindow();
    // Checks that the window is built at 1366 by 768, without a system frame, with the title shown
    // in titleText0.
    QCOMPARE(w->size(), QSize(1366, 768));
    QCOMPARE(w->windowTitle(), QStringLiteral("LED-Z7050"));
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    auto* stack = w->findChild<QStackedWidget*>("stackedWidget");
    QStringList pages;
    for (int i = 0; i < stack->count(); ++i)
        pages << QString::fromLatin1(stack->widget(i)->metaObject()->className());
    // The stack's pages in order. The picture page is index 0 and the output page index 1.
    QCOMPARE(pages, QStringList({"KSV_PicSetDlg", "KSV_OpSetDlg", "InputSrcSetDlg", "PresetDlg",
                                 "DestinationDlg", "MiscDlg"}));
    // The window opens on the output page, not on the stack's first page, and the output button
    // matches it.
    QCOMPARE(stack->currentWidget()->metaObject()->className(), "KSV_OpSetDlg");
    QVERIFY(button(w.get(), "Output_Btn")->isChecked());
    QCOMPARE(labelText(w.get(), "titleText0"), QStringLiteral("LED-Z7050"));
    QCOMPARE(labelText(w.get(), "titleText1"), QStringLiteral("OUTPUT"));
    // The network icon starts out showing the error picture, while the sync-lock icon stays empty
    // until the first report.
    QCOMPARE(statusIcon(w.get(), 2), image(":/res/Image/network-error.png"));
    QVERIFY(statusIcon(w.get(), 1).isNull());

    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Once shown, the title bar is a 32-pixel strip across the full 1366-pixel width at the top.
    QCOMPARE(w->findChild<TitleBar*>()->geometry(), QRect(0, 0, 1366, 32));
}

void TestMainWindow::pageButtons_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("caption");
    // The layers row lands on the same KSV_OpSetDlg page as output; only the caption tells them
    // apart.
    QTest::newRow("picture") << "PicSet_Btn" << "KSV_PicSetDlg" << "PICTURE";
    QTest::newRow("output") << "Output_Btn" << "KSV_OpSetDlg" << "OUTPUT";
    QTest::newRow("input") << "pushButton_3" << "InputSrcSetDlg" << "INPUT";
    QTest::newRow("layers") << "pushButton_4" << "KSV_OpSetDlg" << "LAYERS";
    QTest::newRow("presets") << "pushButton_5" << "PresetDlg" << "SAVE/LOAD";
    QTest::newRow("communication") << "pushButton_6" << "DestinationDlg" << "COMM.";
    QTest::newRow("system") << "pushButton_8" << "MiscDlg" << "MISC.";
}

void TestMainWindow::pageButtons()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, page);
    QFETCH(QString, caption);
    auto w = makeWindow();
    // The picture button is clicked first so the button under test starts unchecked. In the
    // "output" row this also proves that going back to the initial page works.
    button(w.get(), "PicSet_Btn")->click();
    QPushButton* b = button(w.get(), buttonName);
    b->click();
    auto* stack = w->findChild<QStackedWidget*>("stackedWidget");
    QCOMPARE(QString::fromLatin1(stack->currentWidget()->metaObject()->className()), page);
    QCOMPARE(labelText(w.get(), "titleText1"), caption);
    int checked = 0;
    auto* pages = w->findChild<QStackedWidget*>("stackedWidget");
    // The expression matches names ending in _Btn or starting with pushButton_, the two naming
    // styles of the page buttons. Buttons inside the pages are excluded, so exactly one checked
    // button means the page buttons exclude each other.
    for (QPushButton* other : w->findChildren<QPushButton*>(QRegularExpression("_Btn$|^pushButton_")))
        checked += other->isChecked() && !pages->isAncestorOf(other);
    QVERIFY(b->isChecked());
    QCOMPARE(checked, 1);
}

void TestMainWindow::workModeCaption_data()
{
    QTest::addColumn<int>("workMode");
    QTest::addColumn<int>("switcherType");
    QTest::addColumn<int>("outputMode");
    QTest::addColumn<QString>("caption");
    // Rows trace the caption rule: a mode prefix, then ": " and the output's name for outputMode 0
    // (DVI) or 1 (HDMI). Output mode 2 drops the colon and name, giving "Mosaic Mode". Switcher
    // type 4 also gives a bare "Switcher Mode". DP switcher names DP whatever the output mode.
    QTest::newRow("mosaic, DVI") << 0 << 0 << 0 << "Mosaic Mode: DVI";
    QTest::newRow("mosaic, other output") << 0 << 0 << 2 << "Mosaic Mode";
    QTest::newRow("backup, HDMI") << 4 << 0 << 1 << "Backup Mode: HDMI";
    QTest::newRow("HDMI switcher, DVI") << 2 << 0 << 0 << "HDMI Switcher: DVI";
    QTest::newRow("switcher 4, HDMI") << 2 << 4 << 1 << "Switcher Mode";
    QTest::newRow("DP switcher, HDMI") << 2 << 1 << 1 << "DP Switcher Mode: DP";
    // Unknown switcher type 7 and work modes 1 and 3 give no prefix at all, leaving just ": DVI"
    // or ": HDMI".
    QTest::newRow("unknown switcher type") << 2 << 7 << 0 << ": DVI";
    QTest::newRow("mode 1") << 1 << 0 << 0 << ": DVI";
    QTest::newRow("mode 3, HDMI") << 3 << 0 << 1 << ": HDMI";
}

void TestMainWindow::workModeCaption()
{
    QFETCH(int, workMode);
    QFETCH(int, switcherType);
    QFETCH(int, outputMode);
    QFETCH(QString, caption);
    auto w = makeWindow();
    record()->M_AllCfg.workMode = workMode;
    record()->M_SwitcherType = static_cast<uint8_t>(switcherType);
    record()->M_OutputData.M_OutputResoCfg.outputMode = outputMode;
    // Not on the device's system settings report: on its output resolution one.
    const QString before = labelText(w.get(), "titleText3");
    // The record's values are already set at this point, yet this refresh must leave the caption
    // alone.
    emit MiddleHandler::GetInstance()->SigUIRefreshAllCfg();
    QCOMPARE(labelText(w.get(), "titleText3"), before);
    // Only this refresh rebuilds the caption from work mode, switcher type and output mode.
    emit MiddleHandler::GetInstance()->SigUIRefreshOutputReso();
    QCOMPARE(labelText(w.get(), "titleText3"), caption);
}

void TestMainWindow::language_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("pictureButton");
    QTest::addColumn<QString>("systemButton");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("status");
    // Qt's own file dialog, in Qt's translations of the language.
    QTest::addColumn<QString>("lookIn");
    QTest::addColumn<QString>("cancel");
    // Row 0 is English, rows 1 and 2 use the copied Chinese packs, and row 3 has no pack. The
    // fields hold the picture and system buttons, the page caption, the status caption, and the
    // file dialog's texts.
    QTest::newRow("English") << 0 << "Picture"
                             << "Misc"
                             << "OUTPUT"
                             << "Mosaic Mode: DVI"
                             << "Look in:"
                             << "Cancel";
    QTest::newRow("simplified Chinese")
        << 1 << QString::fromUtf8("图像设置") << QString::fromUtf8("系统设置")
        << QString::fromUtf8("输出") << QString::fromUtf8("拼接模式: DVI")
        << QString::fromUtf8("查找范围：") << QString::fromUtf8("取消");
    QTest::newRow("traditional Chinese")
        << 2 << QString::fromUtf8("圖像設置") << QString::fromUtf8("系統設置")
        << QString::fromUtf8("輸出") << QString::fromUtf8("拼接模式: DVI")
        << QString::fromUtf8("尋找於：") << QString::fromUtf8("取消");
    // No pack: the form's source texts and the English source texts.
    QTest::newRow("unknown language") << 3 << QString::fromUtf8("图像设置") << "Misc"
                                      << "OUTPUT"
                                      << "Mosaic Mode: DVI"
                                      << "Look in:"
                                      << "Cancel";
}

void TestMainWindow::language()
{
    QFETCH(int, language);
    QFETCH(QString, pictureButton);
    QFETCH(QString, systemButton);
    QFETCH(QString, caption);
    QFETCH(QString, status);
    QFETCH(QString, lookIn);
    QFETCH(QString, cancel);
    auto w = makeWindow();
    // Each row starts from the English window, so a change of text proves the switch took effect.
    QCOMPARE(button(w.get(), "PicSet_Btn")->text(), QStringLiteral("Picture"));
    auto* misc = w->findChild<MiscDlg*>();
    // Languages 0 to 2 go through the system page's buttons pushButton_11 to pushButton_13 (11 +
    // language). Language 3 has no button, so the slot is called directly with it.
    if (language <= 2)
        misc->findChild<QPushButton*>(QStringLiteral("pushButton_%1").arg(11 + language))->click();
    else
        w->On_sigLanguageChange(static_cast<LANGUAGE_TYPE>(language));
    QCOMPARE(button(w.get(), "PicSet_Btn")->text(), pictureButton);
    QCOMPARE(button(w.get(), "pushButton_8")->text(), systemButton);
    QCOMPARE(labelText(w.get(), "titleText1"), caption);
    QCOMPARE(labelText(w.get(), "titleText3"), status);
    // The system page's "open project" file dialog: read, then cancelled.
    QString shownLookIn, shownCancel;
    // Installed before the click, so the handler catches the dialog the click opens.
    onNextDialog<QFileDialog>([&](QFileDialog* dialog) {
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel")))
            shownLookIn = label->text();
        if (auto* box = dialog->findChild<QDialogButtonBox*>())
            shownCancel = box->button(QDialogButtonBox::Cancel)->text();
        // Rejecting keeps any project from being opened, leaving the record as the test set it.
        dialog->reject();
    });
    misc->findChild<QPushButton*>(QStringLiteral("pushButton_14"))->click();
    QCOMPARE(shownLookIn, lookIn);
    QCOMPARE(shownCancel, cancel);
    // Switching back to English must restore both the window's texts and Qt's own dialog
    // translations. The two checks after it show that no translator from the row is left for later
    // tests.
    w->On_sigLanguageChange(LANGUAGE_ENGLISH);
    QCOMPARE(button(w.get(), "pushButton_6")->text(), QStringLiteral("Communication"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

void TestMainWindow::languageKeepsOtherButtonsAlone()
{
    auto w = makeWindow();
    // Moves to the presets page first. The caption then follows the current page through both
    // language changes instead of going back to OUTPUT.
    button(w.get(), "pushButton_5")->click();
    w->On_sigLanguageChange(LANGUAGE_CHINESE);
    QCOMPARE(labelText(w.get(), "titleText1"), QString::fromUtf8("预设"));
    w->On_sigLanguageChange(LANGUAGE_ENGLISH);
    QCOMPARE(labelText(w.get(), "titleText1"), QStringLiteral("SAVE/LOAD"));
}

void TestMainWindow::languageButtonsFollowTheStartLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("simplified Chinese") << 1;
    QTest::newRow("traditional Chinese") << 2;
}

// A window started in a language (as led-z7050-demo does for --language) shows that
// language chosen on the system page, and its language buttons stand where
// they stand in English: a second click lands on the button the first one
// did.
void TestMainWindow::languageButtonsFollowTheStartLanguage()
{
    QFETCH(int, language);
    // The buttons' places in the shown window, and which of them is checked.
    auto shown = [](LANGUAGE_TYPE start, QList<QRect>& places, QList<bool>& checked) {
        auto w = makeWindow();
        // The language is applied before the window is shown, as a window started in that language
        // would be.
        w->On_sigLanguageChange(start);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        button(w.get(), "pushButton_8")->click();
        auto* misc = w->findChild<MiscDlg*>();
        QTRY_VERIFY(misc->isVisible());
        // The page fits its buttons to their texts as it is shown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (int n = 11; n <= 13; ++n) {
            auto* b = misc->findChild<QPushButton*>(QStringLiteral("pushButton_%1").arg(n));
            QVERIFY(b && b->isVisible());
            // Positions are mapped to the window, so the two runs compare place for place,
            // independent of where the window sits on screen.
            places << QRect(b->mapTo(w.get(), QPoint(0, 0)), b->size());
            checked << b->isChecked();
        }
        // Returns to English so later rows and tests start from English.
        w->On_sigLanguageChange(LANGUAGE_ENGLISH);
    };
    QList<QRect> english, places;
    QList<bool> englishChecked, checked;
    // The English run gives the reference places and the reference checked state.
    shown(LANGUAGE_ENGLISH, english, englishChecked);
    if (QTest::currentTestFailed())
        return;
    shown(static_cast<LANGUAGE_TYPE>(language), places, checked);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(places, english);
    // Exactly one language button is checked, the one for the start language. For language 2 the
    // expected list is {false, false, true}.
    QList<bool> expected{false, false, false};
    expected[language] = true;
    QCOMPARE(checked, expected);
}

void TestMainWindow::networkIcon()
{
    auto w = makeWindow();
    auto* comm = w->findChild<DestinationDlg*>();
    const QImage tx = image(":/res/Image/netstatus-tx.png");
    const QImage rx = image(":/res/Image/netstatus-rx.png");
    const QImage error = image(":/res/Image/network-error.png");

    // Never on line: the ticks leave the icon alone.
    clearStatusIcon(w.get(), 2);
    w->On_StatusOnLine();
    QVERIFY(statusIcon(w.get(), 2).isNull());

    // Once on line, ticks alternate tx and rx, starting with tx.
    emit comm->sigMachineOnOffLine(true);
    for (const QImage& expected : {tx, rx, tx, rx}) {
        w->On_StatusOnLine();
        QCOMPARE(statusIcon(w.get(), 2), expected);
    }

    emit comm->sigMachineOnOffLine(false);
    // The first tick after going off line draws the error picture.
    w->On_StatusOnLine();
    QCOMPARE(statusIcon(w.get(), 2), error);
    // Once cleared, further off-line ticks leave the icon empty, so the error picture is drawn
    // once per drop rather than on every tick.
    clearStatusIcon(w.get(), 2);
    w->On_StatusOnLine();
    QVERIFY(statusIcon(w.get(), 2).isNull());
}

void TestMainWindow::syncLockIcon()
{
    auto w = makeWindow();
    MiddleHandler* mh = MiddleHandler::GetInstance();
    const QImage lock = image(":/res/Image/tongbu.png");
    const QImage marker = image(":/res/Image/keyboardok.png");
    // Paints a picture no report would use into the sync-lock label. If it survives a report, that
    // report did not repaint the icon.
    auto mark = [&] {
        w->findChild<TitleBar*>(QString(), Qt::FindDirectChildrenOnly)
            ->findChild<QLabel*>("statusIcon1")
            ->setPixmap(QPixmap::fromImage(marker));
    };

    // The first report applies even when it is 0.
    mark();
    // The stored state starts unknown, so even 0 clears the marker.
    emit mh->SigUIRefreshSyncLock(0);
    QVERIFY(statusIcon(w.get(), 1).isNull());
    mark();
    // A repeat of the stored value repaints nothing. The same holds for 1 below, and only a change
    // of value updates the icon.
    emit mh->SigUIRefreshSyncLock(0);
    QCOMPARE(statusIcon(w.get(), 1), marker);

    emit mh->SigUIRefreshSyncLock(1);
    QCOMPARE(statusIcon(w.get(), 1), lock);
    mark();
    emit mh->SigUIRefreshSyncLock(1);
    QCOMPARE(statusIcon(w.get(), 1), marker);
    // 2 differs from the stored 1.
    emit mh->SigUIRefreshSyncLock(2);
    QCOMPARE(statusIcon(w.get(), 1), lock);
    // 0 after a lock clears the icon, so only nonzero values show the lock picture.
    emit mh->SigUIRefreshSyncLock(0);
    QVERIFY(statusIcon(w.get(), 1).isNull());
}

void TestMainWindow::previewWindow()
{
    auto w = makeWindow();
    w->show();
    auto* comm = w->findChild<DestinationDlg*>();
    // "Eth Output" of the system page, in its group that stays hidden.
    button(w.get(), "pushButton_8")->click();
    // Disabled until the preview exists.
    auto* eth = w->findChild<MiscDlg*>()->findChild<QPushButton*>("pushButton_19");
    QVERIFY(!eth->isEnabled());
    // The preview comes with the video board's address; the stream format the
    // device reported before it is the one it shows.
    QVERIFY(!currentPreview());
    // The video format comes before the address. The preview built on the address must take this
    // earlier format, which is index 2 of its combo box.
    emit MiddleHandler::GetInstance()->SigIpBoardVideoFormat(2);
    emit comm->sigConnectEthBoard(QStringLiteral("192.168.1.20"));
    QVERIFY(eth->isEnabled());

    QWidget* preview = currentPreview();
    QVERIFY(preview);
    QCOMPARE(preview->findChild<QComboBox*>()->currentIndex(), 2);
    QVERIFY(preview->inherits("KSV_ShowVideoDlg"));
    // The preview is a top-level window with no parent and starts hidden.
    QVERIFY(!preview->parent());
    QVERIFY(!preview->isVisible());
    // It covers the right half of the 1366-pixel width: x 683, width 683.
    QCOMPARE(preview->geometry(), QRect(683, 50, 683, 359));
    // The Eth Output button toggles the preview: the first click shows it, the second hides it.
    eth->click();
    QVERIFY(preview->isVisible());
    eth->click();
    QVERIFY(!preview->isVisible());
}

void TestMainWindow::readBackEndLeavesIdleProgressAlone()
{
    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The pages build their progress dialogs when they first run them.
    QVERIFY(w->findChildren<QProgressDialog*>().isEmpty());

    // The end of a read-back that none of the pages started: every page that
    // follows it stops its progress. Not one dialog comes into being, so none
    // is shown and hidden for it.
    emit MiddleHandler::GetInstance()->SigUIRefreshRequstCmdEnd();
    QVERIFY(w->findChildren<QProgressDialog*>().isEmpty());
}

void TestMainWindow::onlyTheTitleBarDrags()
{
    auto w = makeWindow();
    w->move(20, 20);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QPoint start = w->pos();
    QWidget* body = w->findChild<QWidget*>("centralWidget");
    // A press, move and release on the body, 100 by 50 pixels, must leave the window where it was.
    MouseEvents::press(body, QPoint(600, 400));
    MouseEvents::moveGlobal(body, body->mapToGlobal(QPoint(700, 450)));
    MouseEvents::release(body, QPoint(700, 450));
    QCOMPARE(w->pos(), start);

    auto* bar = w->findChild<TitleBar*>();
    MouseEvents::press(bar, QPoint(600, 10));
    // The same drag on the title bar moves the window by the pointer's offset of (100, 50).
    // QTRY_COMPARE polls, allowing the move to be applied after the events.
    MouseEvents::moveGlobal(bar, bar->mapToGlobal(QPoint(600, 10)) + QPoint(100, 50));
    MouseEvents::release(bar, QPoint(600, 10));
    QTRY_COMPARE(w->pos(), start + QPoint(100, 50));
}

void TestMainWindow::startupProject_data()
{
    QTest::addColumn<QString>("config");  // "" none, else the file it names
    QTest::addColumn<bool>("fallback");   // PRO.xml exists
    QTest::addColumn<int>("brightLevel");
    // The named project has brightness 5, PRO.xml 9; nothing loaded leaves 99.
    QTest::newRow("named file") << "named.KPrj" << false << 5;
    QTest::newRow("named file before PRO.xml") << "named.KPrj" << true << 5;
    QTest::newRow("named file missing, PRO.xml") << "missing.KPrj" << true << 9;
    QTest::newRow("no settings file, PRO.xml") << "" << true << 9;
    QTest::newRow("named file missing, no PRO.xml") << "missing.KPrj" << false << 99;
    QTest::newRow("neither") << "" << false << 99;
}

void TestMainWindow::startupProject()
{
    QFETCH(QString, config);
    QFETCH(bool, fallback);
    QFETCH(int, brightLevel);
    // The named file is always written, so the "missing" rows differ only in the path the settings
    // file gives.
    writeFile(path("named.KPrj"), project(5, BACKUP_MODE));
    if (!config.isEmpty())
        writeFile(path("Config_ksv4.xml"),
                  "<PROJECTPATH>" + path(config).toUtf8() + "</PROJECTPATH>");
    if (fallback)
        writeFile(path("PRO.xml"), project(9, SWITCHER_MODE));
    // Set after init's reset. A value still at 99 after construction shows that no project was
    // loaded.
    record()->M_AllCfg.brightLevel = 99;

    auto w = makeWindow();
    QCOMPARE(record()->M_AllCfg.brightLevel, brightLevel);
    // Each brightness belongs to one file's mode: 5 to BACKUP_MODE, 9 to SWITCHER_MODE. With
    // nothing loaded, the fallback record's mode must be MOSAIC_MODE.
    const int mode = brightLevel == 5 ? BACKUP_MODE : brightLevel == 9 ? SWITCHER_MODE : MOSAIC_MODE;
    QCOMPARE(record()->M_AllCfg.workMode, mode);
}

void TestMainWindow::pagesShowTheStartupProject_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("window not shown") << false;
    QTest::newRow("window on screen") << true;
}

// The pages, built before the start-up project is read, show it when opened:
// its brightness on the picture page, its working mode in the caption and, in
// switcher mode, the preset page's source row.
void TestMainWindow::pagesShowTheStartupProject()
{
    QFETCH(bool, shown);
    writeFile(path("PRO.xml"), project(5, SWITCHER_MODE));
    auto w = makeWindow();
    QCOMPARE(record()->M_AllCfg.brightLevel, 5);
    // The caption reflects the project's mode straight after construction, with no refresh signal
    // emitted by the test.
    QCOMPARE(labelText(w.get(), "titleText3"), QStringLiteral("HDMI Switcher: DVI"));
    if (shown) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    button(w.get(), "PicSet_Btn")->click();
    auto* picture = w->findChild<KSV_PicSetDlg*>();
    // The picture page is visible only when the window is on screen. The slider below must show
    // brightness 5 either way.
    QCOMPARE(picture->isVisible(), shown);
    QCOMPARE(BrightLevel(picture)->findChild<QAbstractSlider*>()->value(), 5);

    button(w.get(), "pushButton_5")->click();
    auto* presets = w->findChild<PresetDlg*>();
    // isVisibleTo checks visibility relative to the preset page, so it holds even when the window
    // was never shown. These are the source-row widgets that appear in switcher mode.
    for (const char* name : {"label", "pushButton", "pushButton_2"}) {
        QWidget* source = presets->findChild<QWidget*>(name);
        QVERIFY(source);
        QVERIFY(source->isVisibleTo(presets));
    }
}

void TestMainWindow::exit_data()
{
    QTest::addColumn<bool>("config");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    // Rows cover the exit question's answers. Ok closes the window and, only with a settings file,
    // writes the project it names. Cancel or closing the box keeps the window and writes nothing.
    QTest::newRow("Ok saves to the named project") << true << "ok" << true << true;
    QTest::newRow("Ok without settings file saves nothing") << false << "ok" << true << false;
    QTest::newRow("Cancel keeps the window") << true << "cancel" << false << false;
    QTest::newRow("closing the box is Cancel") << true << "close" << false << false;
}

void TestMainWindow::exit()
{
    QFETCH(bool, config);
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    const QString target = path("exit.KPrj");
    // Removed first so the existence check after closing tells whether this exit wrote the file.
    QFile::remove(target);
    if (config)
        writeFile(path("Config_ksv4.xml"), "<PROJECTPATH>" + target.toUtf8() + "</PROJECTPATH>");

    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The preview is shown so the test can check it closes with the window and stays when the
    // window stays.
    w->On_sigVideoShow();
    QWidget* preview = currentPreview();
    QVERIFY(preview && preview->isVisible());
    // Values that differ from the start-up ones, so the next start shows whether the exit saved
    // them.
    record()->M_AllCfg.brightLevel = 12;
    record()->M_AllCfg.gammaValue = 23;

    // NoButton stands for closing the box without choosing a button.
    const BoxAnswer box(answer == "ok"       ? QDialogButtonBox::Ok
                          : answer == "cancel" ? QDialogButtonBox::Cancel
                                               : QDialogButtonBox::NoButton);
    // close() returns whether the window accepted closing, which follows the answer given.
    QCOMPARE(w->close(), closes);
    QVERIFY(box.answered());
    QCOMPARE(w->isVisible(), !closes);
    QCOMPARE(preview->isVisible(), !closes);
    QCOMPARE(QFile::exists(target), saved);

    if (saved) {
        // The next start reads back what the exit wrote.
        resetRecord();
        // A new window reads the project named in the settings file on a cleared record, proving
        // the file holds the values from before the exit.
        auto again = makeWindow();
        QCOMPARE(record()->M_AllCfg.brightLevel, 12);
        QCOMPARE(int(record()->M_AllCfg.gammaValue), 23);
    }
}

// The system page's open command and the window's exit share the window's
// one project session: the project opened there, read whole in this run, is
// the one the exit writes, and the next start reads it.
void TestMainWindow::exitSavesTheProjectOpenedOnTheSystemPage()
{
    const QString opened = path("opened.KPrj");
    // Never named in a settings file, so the only way the exit can write it is through the session
    // opened on the system page.
    writeFile(opened, project(3, BACKUP_MODE));
    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    onNextDialog<QFileDialog>([&](QFileDialog* dialog) {
        // Selects the file and accepts, as the operator would, through the dialog the click opens.
        dialog->selectFile(opened);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    w->findChild<MiscDlg*>()->findChild<QPushButton*>(QStringLiteral("pushButton_14"))->click();
    QCOMPARE(record()->M_AllCfg.brightLevel, 3);

    // A change made after opening. The next start must show 17, not the file's 3.
    record()->M_AllCfg.brightLevel = 17;
    const BoxAnswer box(QDialogButtonBox::Ok);
    QVERIFY(w->close());
    // A successful save asks only the plain question, with no failure text.
    QCOMPARE(box.question(), QStringLiteral("Tips: Exit System?"));
    resetRecord();
    auto next = makeWindow();
    QCOMPARE(record()->M_AllCfg.brightLevel, 17);
    // The working mode read from the opened file survives the exit's save.
    QCOMPARE(record()->M_AllCfg.workMode, BACKUP_MODE);
}

void TestMainWindow::exitWhenTheSaveFails_data()
{
    QTest::addColumn<int>("answer");  // a QDialogButtonBox::StandardButton
    QTest::addColumn<int>("key");  // pressed instead of a click where not 0
    QTest::addColumn<bool>("closes");
    // The key rows leave answer at 0, since they press a key instead of clicking a button. Only Ok
    // leaves the window.
    QTest::newRow("Ok leaves anyway") << int(QDialogButtonBox::Ok) << 0 << true;
    QTest::newRow("Cancel stays") << int(QDialogButtonBox::Cancel) << 0 << false;
    QTest::newRow("closing the box stays") << int(QDialogButtonBox::NoButton) << 0 << false;
    // Staying is the default, and the keyboard's answer: the work is kept.
    QTest::newRow("Return stays") << 0 << int(Qt::Key_Return) << false;
    QTest::newRow("Enter stays") << 0 << int(Qt::Key_Enter) << false;
    QTest::newRow("Space stays") << 0 << int(Qt::Key_Space) << false;
}

// The project named by the settings file cannot be written (its folder is
// gone): the operator is told and chooses between leaving without the
// session's work and staying, to leave again once the folder is back.
void TestMainWindow::exitWhenTheSaveFails()
{
    QFETCH(int, answer);
    QFETCH(int, key);
    QFETCH(bool, closes);
    const QString folder = path("gone");
    // Makes sure the folder is absent, so writing into it fails.
    QDir(folder).removeRecursively();
    const QString target = folder + QStringLiteral("/exit.KPrj");
    writeFile(path("Config_ksv4.xml"), "<PROJECTPATH>" + target.toUtf8() + "</PROJECTPATH>");

    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    record()->M_AllCfg.brightLevel = 14;

    std::unique_ptr<BoxAnswer> failure;
    // The failure box opens while the exit box is being answered. Its answerer must therefore be
    // set up inside this handler before Ok is clicked.
    const BoxAnswer exitBox([&](QWidget* box) {
        if (key)
            failure = std::make_unique<BoxAnswer>([key](QWidget* failed) {
                // Where the keyboard's focus is in the box.
                QVERIFY(failed->focusWidget());
                // The key goes to whichever widget holds focus in the failure box. Its default
                // button decides what Return, Enter or Space does.
                QTest::keyClick(failed->focusWidget(), Qt::Key(key));
            });
        else
            failure = std::make_unique<BoxAnswer>(QDialogButtonBox::StandardButton(answer));
        QVERIFY(clickBoxButton(box, QDialogButtonBox::Ok));
    });
    QCOMPARE(w->close(), closes);
    QVERIFY(exitBox.answered());
    QVERIFY(failure && failure->answered());
    QCOMPARE(failure->question(), QStringLiteral("Tips: Save Project Failed!\nExit System?"));
    QCOMPARE(w->isVisible(), !closes);
    // Whatever the answer, nothing is written into the missing folder.
    QVERIFY(!QFile::exists(target));
    if (closes)
        return;

    // With the folder back, the same window's next exit saves without the failure question.
    QVERIFY(QDir().mkpath(folder));
    const BoxAnswer again(QDialogButtonBox::Ok);
    QVERIFY(w->close());
    QCOMPARE(again.question(), QStringLiteral("Tips: Exit System?"));
    resetRecord();
    auto next = makeWindow();
    // The value set before the failed exit is the one saved once the folder exists again.
    QCOMPARE(record()->M_AllCfg.brightLevel, 14);
}

void TestMainWindow::damagedStartupProject_data()
{
    QTest::addColumn<QString>("file");  // in the application directory
    QTest::addColumn<bool>("named");  // by the settings file, else PRO.xml found by itself
    QTest::addColumn<QByteArray>("content");
    // The first 120 bytes of a valid project cut the XML short.
    const QByteArray cut = project(5, BACKUP_MODE).left(120);
    QTest::newRow("cut current project") << "cut.KPrj" << true << cut;
    QTest::newRow("foreign current project")
        << "foreign.KPrj" << true << QByteArray("<notes><BRIGHTLEVEL>5</BRIGHTLEVEL></notes>\n");
    QTest::newRow("cut PRO.xml") << "PRO.xml" << false << cut;
}

// A start-up project that cannot be read applies nothing and is said once
// the window shows; at exit it is not overwritten, and the operator, told
// that the work was not saved, stays by default to save it elsewhere.
void TestMainWindow::damagedStartupProject()
{
    QFETCH(QString, file);
    QFETCH(bool, named);
    QFETCH(QByteArray, content);
    const QString damaged = path(file);
    writeFile(damaged, content);
    if (named)
        writeFile(path("Config_ksv4.xml"), "<PROJECTPATH>" + damaged.toUtf8() + "</PROJECTPATH>");
    // A value that stays 99 shows nothing was applied from the damaged file.
    record()->M_AllCfg.brightLevel = 99;

    auto w = makeWindow();
    QCOMPARE(record()->M_AllCfg.brightLevel, 99);
    QCOMPARE(record()->M_AllCfg.workMode, MOSAIC_MODE);
    // Not before the window it speaks of.
    QCoreApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!top->inherits("CustomMsgBox") || !top->isVisible());

    const BoxAnswer notice(QDialogButtonBox::Ok);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // After the window shows, the notice appears on its own. QTRY_VERIFY waits for it to be
    // answered.
    QTRY_VERIFY(notice.answered());
    QCOMPARE(notice.question(), QStringLiteral("Tips: Open Project Failed!"));
    QCOMPARE(record()->M_AllCfg.brightLevel, 99);

    record()->M_AllCfg.brightLevel = 16;
    std::unique_ptr<BoxAnswer> failure;
    const BoxAnswer exitBox([&](QWidget* box) {
        failure = std::make_unique<BoxAnswer>([](QWidget* failed) {
            QVERIFY(failed->focusWidget());
            QTest::keyClick(failed->focusWidget(), Qt::Key_Return);
        });
        QVERIFY(clickBoxButton(box, QDialogButtonBox::Ok));
    });
    // Return picks the failure box's default, which is to stay, so close() returns false.
    QVERIFY(!w->close());
    QVERIFY(exitBox.answered());
    QVERIFY(failure && failure->answered());
    QCOMPARE(failure->question(), QStringLiteral("Tips: Save Project Failed!\nExit System?"));
    QVERIFY(w->isVisible());
    // The damaged file still holds exactly the bytes written at the start; the exit did not
    // overwrite it.
    QFile read(damaged);
    QVERIFY(read.open(QIODevice::ReadOnly));
    QCOMPARE(read.readAll(), content);
}

LEDZ_GUI_TEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
