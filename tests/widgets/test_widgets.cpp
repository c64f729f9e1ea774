// The widgets that every page shares: title bar, slider with value box,
// message box, resizable rectangle, the progress dialog pattern and the file
// dialogs.

#include "AppPaths.h"
#include "CustomMsgBox.h"
#include "Delay.h"
#include "FileDialog.h"
#include "GuiTest.h"
#include "MouseEvents.h"
#include "NeoSliderComb.h"
#include "PageHelper.h"
#include "ProgressHelper.h"
#include "ProgressTest.h"
#include "ResizeShowComponent.h"
#include "TitleBar.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include <functional>

using namespace MouseEvents;

namespace {
// Gathers the message boxes below the owner that are on screen at the moment; findChildren
// searches at any depth and also returns hidden boxes left over from earlier steps, so the
// visibility check is what makes the count mean "shown now".
QList<CustomMsgBox*> visibleBoxes(QWidget* owner)
{
    QList<CustomMsgBox*> boxes;
    for (CustomMsgBox* box : owner->findChildren<CustomMsgBox*>())
        if (box->isVisible())
            boxes << box;
    return boxes;
}
}  // namespace

// Qt Test runs the private slots in the order they are declared; each slot ending in _data fills
// the table of rows for the slot of the same name without that ending, which then runs once per
// row.
class TestWidgets : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, before the first test function, so what it sets up is there
    // for every row of every test below.
    void initTestCase() { InitAppResources(); }

    void titleBarRemoveButton_data();
    void titleBarRemoveButton();
    void titleBarDrag_data();
    void titleBarDrag();
    void titleBarDragRestoresMaximised();
    void titleBarButtons();
    void titleBarTextsAndIcons();
    void subPageTitleBarMadeWithItsCloseButtonAlone();

    void slider_data();
    void slider();
    void sliderHandlesItsStateChanges();

    void msgBoxResult_data();
    void msgBoxResult();
    void msgBoxConfirmationIsModal();
    void msgBoxNoticeDoesNotBlock();
    void msgBoxDrag_data();
    void msgBoxDrag();
    void msgBoxLanguageChange();
    void msgBoxButtonsShowTextAlone_data();
    void msgBoxButtonsShowTextAlone();
    void msgBoxKeysAnswerTheDefault_data();
    void msgBoxKeysAnswerTheDefault();
    void noticeGoesWhenEnded_data();
    void noticeGoesWhenEnded();

    void rectDrag_data();
    void rectDrag();
    void rectDragPastBorderThenBack();
    void rectEmptyCanvasKeepsScale();
    void rectEmptyWidgetKeepsScale();
    void rectResizeCoversWidget();

    void progressTimeOut_data();
    void progressTimeOut();
    void progressCancelThenCompletion_data();
    void progressCancelThenCompletion();
    void progressCompletionBeforeItAppears();
    void progressRestart();
    void progressCancelledThenStartedShows_data();
    void progressCancelledThenStartedShows();
    void progressStopWhenIdle_data();
    void progressStopWhenIdle();
    void progressTimeOutNoticeGoesWhenClosed();
    void progressEndsBeforeItsFirstTick_data();
    void progressEndsBeforeItsFirstTick();
    void progressCancelledStaysHidden_data();
    void progressCancelledStaysHidden();
    void progressTakeOverKeepsTheDialogOnScreen();
    void progressTakeOverCountsNoTickOfTheOldRun();
    void progressValuesOnScreenWaitForTheEventLoop_data();
    void progressValuesOnScreenWaitForTheEventLoop();
    void progressValuesOfOneTurnShowTheLast();
    void progressFollowsALanguageSwitch();

    void fileDialogOpensWhereLastChosen();
    void fileDialogFilterSuffix_data();
    void fileDialogFilterSuffix();
    void fileDialogWithSuffix_data();
    void fileDialogWithSuffix();

    void delayRunsEachStartOnItsOwn();
    void delayEndsWithItsOwner();
};

// ---------------------------------------------------------------- title bar

void TestWidgets::titleBarRemoveButton_data()
{
    // Each removal code is passed to removeButton in order; the expected result is the object
    // names of the push buttons still under the bar.
    QTest::addColumn<QList<int>>("removals");
    QTest::addColumn<QStringList>("remaining");
    // All three names, the result expected when the code names no button.
    const QStringList all{"minButton", "maxButton", "closeButton"};
    // The rows show the codes: 0 takes the maximise button, 1 the minimise button, 2 the close
    // button and 3 both the minimise and maximise buttons.
    QTest::newRow("maximise") << QList<int>{0} << QStringList{"minButton", "closeButton"};
    QTest::newRow("minimise") << QList<int>{1} << QStringList{"maxButton", "closeButton"};
    QTest::newRow("close") << QList<int>{2} << QStringList{"minButton", "maxButton"};
    QTest::newRow("both") << QList<int>{3} << QStringList{"closeButton"};
    // Code 3 after code 1 must still take the maximise button although the minimise button is
    // already gone.
    QTest::newRow("sub-panel: 1 then 3") << QList<int>{1, 3} << QStringList{"closeButton"};
    // Removing the same button twice ends as removing it once.
    QTest::newRow("twice the same") << QList<int>{0, 0} << QStringList{"minButton", "closeButton"};
    QTest::newRow("4 does nothing") << QList<int>{4} << all;
    QTest::newRow("-1 does nothing") << QList<int>{-1} << all;
}

void TestWidgets::titleBarRemoveButton()
{
    QFETCH(QList<int>, removals);
    QFETCH(QStringList, remaining);
    QWidget owner;
    // Made on the heap with the stack owner as parent, so the owner deletes it at the end of the
    // row.
    TitleBar* bar = new TitleBar(&owner);
    for (int which : removals)
        bar->removeButton(which);
    QStringList names;
    // findChildren only sees buttons that are still children of the bar, so a button that was
    // merely hidden would still be listed here.
    for (QPushButton* b : bar->findChildren<QPushButton*>())
        names << b->objectName();
    // Both lists are sorted so that the order in which the bar creates its buttons does not
    // matter.
    names.sort();
    remaining.sort();
    QCOMPARE(names, remaining);
}

void TestWidgets::titleBarDrag_data()
{
    // expected is where the owner should end up, given as if the owner started exactly at (100,
    // 100).
    QTest::addColumn<bool>("movable");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("expected");
    // The owner starts at (100, 100); the press is at global (150, 110) and
    // the move goes to global (250, 160).
    QTest::newRow("left drag moves") << true << int(Qt::LeftButton) << QPoint(200, 150);
    // Only the left button drags the window.
    QTest::newRow("right drag does not") << true << int(Qt::RightButton) << QPoint(100, 100);
    // With movable off a left drag leaves the window where it is.
    QTest::newRow("not movable") << false << int(Qt::LeftButton) << QPoint(100, 100);
}

void TestWidgets::titleBarDrag()
{
    QFETCH(bool, movable);
    QFETCH(int, button);
    QFETCH(QPoint, expected);
    QWidget owner;
    owner.setGeometry(100, 100, 400, 300);
    TitleBar* bar = new TitleBar(&owner);
    // The flag is set before the window is shown, so the first press already sees it.
    bar->movable = movable;
    owner.show();
    // Until the window is exposed its position and the global mapping of the bar are not settled.
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // The window system may not honour (100, 100), so the checks below work from the real start.
    const QPoint start = owner.pos();
    const auto b = static_cast<Qt::MouseButton>(button);
    const QPoint pressAt = start + QPoint(50, 10);
    // The press carries both a local and a global position; the drag itself is driven by global
    // positions only.
    send(bar, QEvent::MouseButtonPress, bar->mapFromGlobal(pressAt), b, b, pressAt);
    moveGlobal(bar, start + QPoint(150, 60), b);
    // Compared as offsets: for the left drag the pointer moves by (150, 60) - (50, 10) = (100,
    // 50), which is (200, 150) - (100, 100).
    QCOMPARE(owner.pos() - start, expected - QPoint(100, 100));
    // The release position does not matter; it only ends the drag.
    release(bar, QPoint(10, 10), b);
    // After the release further moves do nothing.
    const QPoint after = owner.pos();
    // A move with the button still reported as held must not drag once the release has been seen.
    moveGlobal(bar, start + QPoint(300, 200), b);
    QCOMPARE(owner.pos(), after);
}

void TestWidgets::titleBarDragRestoresMaximised()
{
    QWidget owner;
    owner.setGeometry(100, 100, 400, 300);
    TitleBar* bar = new TitleBar(&owner);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // The maximise button is looked up by its object name, the same name the removal rows use.
    auto* maxButton = bar->findChild<QPushButton*>("maxButton");
    maxButton->click();
    // Maximising goes through the window system, so the state is polled until it changes.
    QTRY_VERIFY(owner.windowState() & Qt::WindowMaximized);
    // The grab offset inside the bar, which the restored window has to keep under the pointer.
    const QPoint offset = QPoint(50, 10);
    // Taken from the maximised position, so the press lies on the bar of the maximised window.
    const QPoint pressAt = owner.pos() + offset;
    send(bar, QEvent::MouseButtonPress, bar->mapFromGlobal(pressAt), Qt::LeftButton, Qt::LeftButton,
         pressAt);
    moveGlobal(bar, pressAt + QPoint(80, 40));
    // The button is expected to be unchecked as soon as the drag leaves the maximised state.
    QVERIFY(!maxButton->isChecked());
    QVERIFY(!(owner.windowState() & Qt::WindowMaximized));
    // With offset (50, 10) and a drag of (80, 40), the window's corner ends at pressAt + (30, 30),
    // keeping the pointer at the same spot of the bar.
    QTRY_COMPARE(owner.pos(), pressAt + QPoint(80, 40) - offset);
}

void TestWidgets::titleBarButtons()
{
    QWidget owner;
    owner.resize(400, 300);
    TitleBar* bar = new TitleBar(&owner);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // The bar is expected to span the whole 400-pixel width of its owner.
    QCOMPARE(bar->width(), 400);

    auto* maxButton = bar->findChild<QPushButton*>("maxButton");
    // A first click maximises and a second one restores.
    maxButton->click();
    QTRY_VERIFY(owner.windowState() & Qt::WindowMaximized);
    maxButton->click();
    QTRY_VERIFY(!(owner.windowState() & Qt::WindowMaximized));

    bar->findChild<QPushButton*>("minButton")->click();
    QTRY_VERIFY(owner.windowState() & Qt::WindowMinimized);
    // Brought back to normal so that the close button acts on an ordinary window.
    owner.showNormal();

    bar->findChild<QPushButton*>("closeButton")->click();
    // Checked at once, without polling: the close click must hide the owner synchronously.
    QVERIFY(!owner.isVisible());
}

void TestWidgets::titleBarTextsAndIcons()
{
    QWidget owner;
    TitleBar* bar = new TitleBar(&owner);
    // kSpareText addresses the label named titleText2.
    bar->setLabelText(TitleBar::kSpareText, QStringLiteral("spare"));
    QCOMPARE(bar->findChild<QLabel*>("titleText2")->text(), QStringLiteral("spare"));
    // kSyncLockIcon addresses the label named statusIcon1; a path that loads gives it a pixmap.
    bar->setStatusIcon(TitleBar::kSyncLockIcon, QStringLiteral(":/res/Image/tongbu.png"));
    auto* icon = bar->findChild<QLabel*>("statusIcon1");
    QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());
    // An empty path clears the icon instead of leaving the old one.
    bar->setStatusIcon(TitleBar::kSyncLockIcon, QString());
    QVERIFY(icon->pixmap(Qt::ReturnByValue).isNull());
}

// A sub-page's bar, which only closes its sub-page, is made with its close
// button alone: no button is made to be thrown away at once.
void TestWidgets::subPageTitleBarMadeWithItsCloseButtonAlone()
{
    // Counts ChildRemoved events on any TitleBar; the bool adds 0 or 1, and returning false lets
    // every event go on as usual.
    struct LostChildren : QObject {
        int count = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            count += event->type() == QEvent::ChildRemoved && qobject_cast<TitleBar*>(watched);
            return false;
        }
    } lost;
    QWidget page;
    // Installed on the application only around the construction, so that the later close click is
    // not counted.
    qApp->installEventFilter(&lost);
    TitleBar* bar = Page::AddSubPageTitleBar(&page);
    qApp->removeEventFilter(&lost);
    QStringList buttons;
    for (QPushButton* b : bar->findChildren<QPushButton*>())
        buttons << b->objectName();
    // A list of exactly one name: no other button may be left under the bar.
    QCOMPARE(buttons, QStringList{"closeButton"});
    QCOMPARE(lost.count, 0);
    // A sub-page's bar cannot drag its window.
    QVERIFY(!bar->movable);
    bar->findChild<QPushButton*>("closeButton")->click();
    // Its close button hides the page it was made for.
    QVERIFY(!page.isVisible());
}

// ------------------------------------------------------ slider with value box

// Each row is a script of steps and checks, separated by ';':
//   div=D  range=MIN,MAX  special=TEXT,min|max  set=POS,0|1 (setValue)
//   type=TEXT (typed into the value box, then Return)  step=POS (keyboard or
//   wheel step)  press  drag=POS  release
//   box=TEXT  pos=N  min=N  max=N  emits=V1,V2... (reports since the last check)
void TestWidgets::slider_data()
{
    // One script per row, run step by step by slider().
    QTest::addColumn<QString>("script");
    // With divisor 10, slider position 25 shows as 2.5 in the box; a set without report emits
    // nothing.
    QTest::newRow("set without report") << "div=10;range=0,30;set=25,0;box=2.5;pos=25;emits=";
    // Typed 7 is position 70, clamped to the maximum 30; the box and the report both show the
    // clamped 3, not the 7.
    QTest::newRow("typed value above the range is clamped")
        << "div=10;range=0,30;type=7;box=3;pos=30;emits=3";
    // 2.57 lands on position 25, a move from 10, so the box is rewritten from the position as 2.5;
    // the report still carries the typed 2.57.
    QTest::newRow("typed value between steps")
        << "div=10;range=0,30;set=10,0;type=2.57;pos=25;box=2.5;emits=2.57";
    // Already at 25, typing 2.57 leaves the position alone, so the typed text stays in the box.
    QTest::newRow("typed value on the slider's step keeps the text")
        << "div=10;range=0,30;set=25,0;type=2.57;pos=25;box=2.57;emits=2.57";
    // A typed value equal to the current one reports nothing.
    QTest::newRow("typing the current value")
        << "div=10;range=0,30;set=25,0;type=2.5;pos=25;emits=";
    // At the minimum the box shows OFF; typing OFF, or text that does not parse, goes to the
    // minimum and reports 0.
    QTest::newRow("special text at the minimum")
        << "range=0,100;special=OFF,min;set=50,0;set=0,0;box=OFF;emits=;"
           "set=50,0;type=OFF;pos=0;box=OFF;emits=0;"
           "set=50,0;type=abc;pos=0;box=OFF;emits=0";
    // The special text can mark the maximum instead; each slider step reports its own value, 10
    // then 9.
    QTest::newRow("special text at the maximum")
        << "range=0,10;special=MAX,max;step=10;box=MAX;step=9;box=9;emits=10,9";
    // While the handle is down nothing is reported, though the box follows; the release reports
    // the last position once.
    QTest::newRow("a drag reports once, on release")
        << "range=0,100;set=10,0;press;drag=20;drag=30;drag=40;box=40;emits=;"
           "release;emits=40;pos=40";
    // A set asking for a report at the value already held reports nothing then; the drag that
    // follows reports 20 and 30 by its release.
    QTest::newRow("a pending report of set goes out in the next drag")
        << "range=0,100;set=10,0;set=10,1;emits=;press;drag=20;drag=30;release;emits=20,30";
    // Fractional bounds reach the integer slider truncated: 0.9 to 0 and 100.7 to 100.
    QTest::newRow("range bounds are truncated") << "range=0.9,100.7;min=0;max=100";
}

namespace {
// What a widget was asked to paint.
struct PaintWatch : QObject {
    // The union of all regions the widget was told to paint since the last reset.
    QRegion painted;
    // Only watches: returning false lets every paint go through.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};
}  // namespace

void TestWidgets::sliderHandlesItsStateChanges()
{
    // The control leaves its state changes to QWidget as every widget does:
    // disabled, it is painted again as a whole, the part beside its slider
    // and value box (the look of a disabled control) included.
    NeoSliderComb comb(nullptr);
    // Installed before the first show so that the first paint is seen too.
    PaintWatch watch;
    comb.installEventFilter(&watch);
    comb.resize(600, 40);
    comb.show();
    QVERIFY(QTest::qWaitForWindowExposed(&comb));
    // A point near the right end of a 600-pixel-wide control, where no child lies.
    const QPoint beside(590, 20);
    // If a child covered the point, its own paints would not reach this filter.
    QVERIFY(!comb.childAt(beside));
    // The first paint of the shown control, then only what follows.
    QTRY_VERIFY(watch.painted.contains(beside));
    // Cleared after the first paint, so that only the repaint caused by disabling is looked for.
    watch.painted = QRegion();
    comb.setEnabled(false);
    QTRY_VERIFY(watch.painted.contains(beside));
    // Its texts stay across a language change.
    comb.setLabelText(QStringLiteral("Alpha"));
    // Sent straight to the control, synchronously; the label must keep the text given by
    // setLabelText instead of going back to a default.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&comb, &change);
    QCOMPARE(comb.findChild<QLabel*>("label")->text(), QStringLiteral("Alpha"));
}

void TestWidgets::slider()
{
    // Each step is a key, then '=' and its argument; check steps compare the state to the
    // argument.
    QFETCH(QString, script);
    NeoSliderComb comb(nullptr);
    auto* slider = comb.findChild<QSlider*>("slider");
    auto* box = comb.findChild<QLineEdit*>("valueBox");
    // The old string-based signal form; each captured call holds the reported float as its single
    // argument.
    QSignalSpy spy(&comb, SIGNAL(SliderValueChange(float)));

    // SkipEmptyParts lets a script end with ';' or hold ';;' without an empty step.
    for (const QString& step : script.split(';', Qt::SkipEmptyParts)) {
        const QString key = step.section('=', 0, 0);
        // section from field 1 on keeps everything after the first '=' as the argument.
        const QString arg = step.section('=', 1);
        // SkipEmptyParts turns "emits=" into an empty list, meaning no report expected.
        const QStringList args = arg.split(',', Qt::SkipEmptyParts);
        if (key == "div") {
            // The divisor is a public field, set directly: slider position / divisor is the value
            // shown.
            comb.divisor = arg.toFloat();
        } else if (key == "range") {
            comb.setRange(args[0].toFloat(), args[1].toFloat());
        } else if (key == "special") {
            // The second argument "max" puts the text at the maximum, any other at the minimum.
            comb.setSpecialText(args[0], args[1] == "max");
        } else if (key == "set") {
            // A second argument of "1" asks setValue to report, anything else keeps it quiet.
            comb.setValue(args[0].toFloat(), args[1] == "1");
        } else if (key == "type") {
            box->setText(arg);
            // Return confirms the typed text, as an operator would.
            QTest::keyClick(box, Qt::Key_Return);
        } else if (key == "step") {
            // Setting the value on the inner QSlider without pressing the handle, as a keyboard or
            // wheel step does.
            slider->setValue(arg.toInt());
        } else if (key == "press") {
            // Marks the handle as held, so the moves that follow count as a drag.
            slider->setSliderDown(true);
        } else if (key == "drag") {
            // Moves the handle while it is held, as the mouse would during a drag.
            slider->setSliderPosition(arg.toInt());
        } else if (key == "release") {
            slider->setSliderDown(false);
        } else if (key == "box") {
            QCOMPARE(box->text(), arg);
        } else if (key == "pos") {
            QCOMPARE(slider->value(), arg.toInt());
        } else if (key == "min") {
            QCOMPARE(slider->minimum(), arg.toInt());
        } else if (key == "max") {
            QCOMPARE(slider->maximum(), arg.toInt());
        } else if (key == "emits") {
            QList<float> got;
            for (const QList<QVariant>& call : spy)
                got << call.at(0).toFloat();
            QList<float> want;
            for (const QString& v : args)
                want << v.toFloat();
            QCOMPARE(got, want);
            // Cleared so that the next emits step only sees reports made after this one.
            spy.clear();
        } else {
            // Fails on a misspelt key instead of skipping the step silently.
            QFAIL(qPrintable("unknown step " + step));
        }
    }
}

// --------------------------------------------------------------- message box

void TestWidgets::msgBoxResult_data()
{
    // action names how the box is answered; result is what exec() must return.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("Ok") << "ok" << int(QDialogButtonBox::Ok);
    QTest::newRow("Cancel") << "cancel" << int(QDialogButtonBox::Cancel);
    // Ending through the close button, or by a double click on the icon label, returns 0 rather
    // than a button value.
    QTest::newRow("close button") << "close" << 0;
    QTest::newRow("double click on the icon") << "icon" << 0;
}

void TestWidgets::msgBoxResult()
{
    QFETCH(QString, action);
    QFETCH(int, result);
    QWidget owner;
    // A confirmation, with Ok and Cancel and Ok as default; it is not on screen until exec().
    CustomMsgBox box(&owner, "Tips", "Exit System?",
                     QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
    // The callback gets the modal widget while exec() runs and answers it; answered() afterwards
    // shows that it did run.
    const GuiTest::BoxAnswer answer([&](QWidget* modal) {
        if (action == "ok")
            QVERIFY(GuiTest::clickBoxButton(modal, QDialogButtonBox::Ok));
        else if (action == "cancel")
            QVERIFY(GuiTest::clickBoxButton(modal, QDialogButtonBox::Cancel));
        else if (action == "close")
            QVERIFY(GuiTest::clickBoxButton(modal, QDialogButtonBox::NoButton));
        else
            send(modal->findChild<QLabel*>("iconLabel"), QEvent::MouseButtonDblClick, QPoint(5, 5),
                 Qt::LeftButton, Qt::LeftButton, QPoint());
    });
    // exec() returns the standard button that was chosen, so Ok gives the QDialogButtonBox::Ok
    // value.
    QCOMPARE(box.exec(), result);
    QVERIFY(answer.answered());
    // Whatever way it ended, the box is off screen once exec() returns.
    QVERIFY(!box.isVisible());
}

void TestWidgets::msgBoxConfirmationIsModal()
{
    QWidget owner;
    owner.show();
    CustomMsgBox box(&owner, "Tips", "Exit System?",
                     QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
    // Not on screen before exec(): shown there, it is modal from the start.
    QVERIFY(!box.isVisible());
    QWidget* modal = nullptr;
    const GuiTest::BoxAnswer answer([&](QWidget* w) {
        modal = w;
        QVERIFY(GuiTest::clickBoxButton(w, QDialogButtonBox::Ok));
    });
    QCOMPARE(box.exec(), int(QDialogButtonBox::Ok));
    // The modal widget seen during exec() is the box itself, not some other dialog it opened.
    QCOMPARE(modal, static_cast<QWidget*>(&box));
    // The title and text seen while the box was modal are the ones it was given.
    QCOMPARE(answer.title(), QStringLiteral("Tips"));
    QCOMPARE(answer.text(), QStringLiteral("Exit System?"));
}

void TestWidgets::msgBoxNoticeDoesNotBlock()
{
    QWidget owner;
    owner.show();
    // With Ok alone the box is a notice, which the rows below show on screen as soon as it is
    // built.
    auto* notice =
        new CustomMsgBox(&owner, "Tips", "Time out", QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    // Construction returned, the notice is on screen and nothing is modal.
    QVERIFY(notice->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(notice->findChild<QLabel*>("messageLabel")->text(), QStringLiteral("Time out"));
    QCOMPARE(notice->findChild<QLabel*>("titleLabel")->text(), QStringLiteral("Tips"));
    // A notice has the fixed size of 432 x 200.
    QCOMPARE(notice->size(), QSize(432, 200));
    // Clicking Ok with no exec() running must still close it.
    notice->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!notice->isVisible());
}

void TestWidgets::msgBoxDrag_data()
{
    // where is the object name of the part of the box that is pressed.
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");
    QTest::newRow("title row, left") << "titleRow" << int(Qt::LeftButton) << true;
    // The body, not only the title row, moves the box.
    QTest::newRow("body, left") << "body" << int(Qt::LeftButton) << true;
    // A right drag does not move it.
    QTest::newRow("title row, right") << "titleRow" << int(Qt::RightButton) << false;
}

void TestWidgets::msgBoxDrag()
{
    QFETCH(QString, where);
    QFETCH(int, button);
    QFETCH(bool, moves);
    // No show() call: with Ok alone the box shows itself, which the exposure wait depends on.
    CustomMsgBox box(nullptr, "Tips", "Text", QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    box.move(200, 200);
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QPoint start = box.pos();
    QWidget* part = box.findChild<QWidget*>(where);
    // A point inside the named part, in the box's coordinates; the events below go to the box
    // itself at that point.
    const QPoint local = part->mapTo(&box, QPoint(100, 20));
    const auto b = static_cast<Qt::MouseButton>(button);
    send(&box, QEvent::MouseButtonPress, local, b, b, box.mapToGlobal(local));
    // The pointer moves by (30, 20) with the button still held.
    send(&box, QEvent::MouseMove, local + QPoint(30, 20), Qt::NoButton, b,
         box.mapToGlobal(local) + QPoint(30, 20));
    // Ending the press keeps the next rows and tests free of a drag in progress.
    send(&box, QEvent::MouseButtonRelease, local, b, Qt::NoButton, box.mapToGlobal(local));
    // A drag moves the box by exactly the pointer's (30, 20).
    QCOMPARE(box.pos() - start, moves ? QPoint(30, 20) : QPoint(0, 0));
}

void TestWidgets::msgBoxLanguageChange()
{
    CustomMsgBox box(nullptr, "Tips", "Exit System?",
                     QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
    auto* buttons = box.findChild<QDialogButtonBox*>();
    // Before any translator the buttons show the source texts.
    QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Ok"));
    QTranslator chinese;
    // The translation file is read from the folder the build names; a failed load would make the
    // comparisons meaningless.
    QVERIFY(chinese.load(QStringLiteral(LEDZ_LANGUAGE_DIR "/KSV_Z9050_Chinese.qm")));
    qApp->installTranslator(&chinese);  // the language change is posted
    // Polled, because the change only arrives when the posted event is delivered; these are the
    // translated button texts.
    QTRY_COMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QString::fromUtf8("确定"));
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("取消"));
    // The title stays as given: it is caller text, not text the box translates.
    QCOMPARE(box.findChild<QLabel*>("titleLabel")->text(), QStringLiteral("Tips"));
    // Removing the translator posts another change, which brings the source texts back.
    qApp->removeTranslator(&chinese);
    QTRY_COMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

namespace {
// A platform style of the kind that puts a check before "Ok" and a cross
// before "Cancel" (the desktop themes of Linux do).
class IconButtonsStyle : public QProxyStyle {
public:
    // Answers "buttons have icons" for dialog button boxes and leaves every other hint to the
    // wrapped style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
}  // namespace

void TestWidgets::msgBoxButtonsShowTextAlone_data()
{
    // The buttons as an int, turned back into StandardButtons for the box.
    QTest::addColumn<int>("buttons");
    QTest::newRow("notice") << int(QDialogButtonBox::Ok);
    QTest::newRow("confirmation") << int(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

void TestWidgets::msgBoxButtonsShowTextAlone()
{
    QFETCH(int, buttons);
    // Kept by name so that the same style can be set again afterwards.
    const QString before = QApplication::style()->objectName();
    QApplication::setStyle(new IconButtonsStyle);  // the application takes it
    // A failing QVERIFY returns from the function, so the style is put back through a scope guard
    // rather than at the end.
    const auto restore = qScopeGuard([&before] { QApplication::setStyle(before); });
    // The style does what the test stands for.
    QDialogButtonBox plain(QDialogButtonBox::Ok);
    // A plain button box under this style does get an icon, so the box's checks below are not
    // empty.
    QVERIFY(!plain.button(QDialogButtonBox::Ok)->icon().isNull());

    QWidget owner;
    CustomMsgBox box(&owner, "Tips", "Exit System?", QDialogButtonBox::StandardButtons(buttons),
                     QDialogButtonBox::Ok);
    const QList<QAbstractButton*> shown = box.findChild<QDialogButtonBox*>()->buttons();
    // One button for a notice, two for a confirmation.
    QCOMPARE(shown.size(), buttons == QDialogButtonBox::Ok ? 1 : 2);
    for (QAbstractButton* button : shown) {
        // The button's text is printed should the check fail.
        QVERIFY2(button->icon().isNull(), qPrintable(button->text()));
        QVERIFY(!button->text().isEmpty());
    }
    // And again after a language change, which relabels them.
    QEvent change(QEvent::LanguageChange);
    // Sent synchronously; the relabelled buttons must still have no icon.
    QApplication::sendEvent(&box, &change);
    for (QAbstractButton* button : shown)
        QVERIFY2(button->icon().isNull(), qPrintable(button->text()));
}

void TestWidgets::msgBoxKeysAnswerTheDefault_data()
{
    // The button named as default, and the key pressed while the box waits.
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("key");
    const int ok = QDialogButtonBox::Ok;
    const int cancel = QDialogButtonBox::Cancel;
    // Return, Enter and Space each answer the default button, for Ok and for Cancel alike.
    QTest::newRow("Ok, Return") << ok << int(Qt::Key_Return);
    QTest::newRow("Ok, Space") << ok << int(Qt::Key_Space);
    QTest::newRow("Cancel, Return") << cancel << int(Qt::Key_Return);
    QTest::newRow("Cancel, Enter") << cancel << int(Qt::Key_Enter);
    QTest::newRow("Cancel, Space") << cancel << int(Qt::Key_Space);
}

// The button the caller names is the one that the keyboard answers: the
// dialog's default, with the focus.
void TestWidgets::msgBoxKeysAnswerTheDefault()
{
    QFETCH(int, defaultButton);
    QFETCH(int, key);
    QWidget owner;
    const auto named = QDialogButtonBox::StandardButton(defaultButton);
    CustomMsgBox box(&owner, "Tips", "Exit System?",
                     QDialogButtonBox::Ok | QDialogButtonBox::Cancel, named);
    // The button the caller named, looked up in the box's button box.
    auto* chosen = box.findChild<QDialogButtonBox*>()->button(named);
    QWidget* focused = nullptr;
    bool isDefault = false;
    const GuiTest::BoxAnswer answer([&](QWidget* modal) {
        // Recorded while the box is modal, since the check of which widget has focus only means
        // something then.
        focused = modal->focusWidget();
        isDefault = chosen->isDefault();
        // Falls back to the box if nothing has focus, so a missing focus fails the comparison
        // below instead of crashing.
        QTest::keyClick(focused ? focused : modal, Qt::Key(key));
    });
    // The key answers with the named button's value.
    QCOMPARE(box.exec(), defaultButton);
    QVERIFY(answer.answered());
    // The named button has the focus and is the dialog's default, which is why the keys answer it.
    QCOMPARE(focused, static_cast<QWidget*>(chosen));
    QVERIFY(isDefault);
}

void TestWidgets::noticeGoesWhenEnded_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Ok") << "ok";
    QTest::newRow("close button") << "close";
    QTest::newRow("Return") << "return";
}

// A notice is not waited for: it goes away when ended, however often it is
// raised.
void TestWidgets::noticeGoesWhenEnded()
{
    QFETCH(QString, how);
    QWidget owner;
    owner.show();
    // Three rounds, so that notices raised again and again do not pile up.
    for (int round = 0; round < 3; ++round) {
        // Returned to the caller already on screen, with nothing modal.
        CustomMsgBox* notice = ShowNotice(&owner, "Tips", "Time out");
        QVERIFY(notice->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(notice->findChild<QLabel*>("titleLabel")->text(), QStringLiteral("Tips"));
        QCOMPARE(notice->findChild<QLabel*>("messageLabel")->text(), QStringLiteral("Time out"));
        // Ok, the close button and Return on the focused widget are the three ways a notice is
        // ended here.
        if (how == "ok")
            QTest::mouseClick(notice->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        else if (how == "close")
            QVERIFY(GuiTest::clickBoxButton(notice, QDialogButtonBox::NoButton));
        else
            QTest::keyClick(notice->focusWidget(), Qt::Key_Return);
        // findChildren counts hidden boxes too, so 0 means the ended notice is destroyed; that may
        // only happen once the event loop runs, hence the polling.
        QTRY_COMPARE(owner.findChildren<CustomMsgBox*>().size(), 0);
    }
}

// ------------------------------------------------------- resizable rectangle

namespace {
// A 192 x 108 widget for a 1920 x 1080 canvas (10 device pixels per widget
// pixel) with the rectangle (100, 100)-(1099, 599), which is the frame
// (10, 10)-(109, 59), and a minimum of 256 x 256 (25.6 widget pixels).
// A child of a shown window, so that resizing it takes effect at once.
struct RectFixture {
    // The shown window that holds the widget; it is declared first, so it exists when the next
    // member is made.
    QWidget host;
    // A reference to a widget owned by host, which deletes it when the fixture goes away.
    ResizeShowComponent& widget = *new ResizeShowComponent(&host);
    RectFixture()
    {
        host.resize(400, 300);
        host.show();
        widget.setGeometry(0, 0, 192, 108);
        // Corners are inclusive: 0..1919 is a canvas 1920 wide.
        widget.setRealCanvas(0, 0, 1919, 1079);
        // Inclusive corners as well, so the rectangle is QRect(100, 100, 1000, 500).
        widget.setRealRect(100, 100, 1099, 599);
        widget.setMinimumRealSize(256, 256);
    }
};
}  // namespace

void TestWidgets::rectDrag_data()
{
    // Positions in widget pixels; one widget pixel is 10 canvas pixels.
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("to");  // no move when equal to press
    QTest::addColumn<QRect>("real");  // reported at the last move and at the release

    // A click without a move reports once, at the release, with the rectangle unchanged.
    QTest::newRow("click without movement")
        << QPoint(50, 30) << QPoint(50, 30) << QRect(100, 100, 1000, 500);
    // A move of (20, 5) widget pixels moves the rectangle by (200, 50): to (300, 150).
    QTest::newRow("move inside") << QPoint(50, 30) << QPoint(70, 35) << QRect(300, 150, 1000, 500);
    // The left side stops at 0 while the right one stays at 109, so the frame is 0..109, 110 x 10
    // = 1100 canvas pixels wide.
    QTest::newRow("move past the left border grows")
        << QPoint(50, 30) << QPoint(20, 30) << QRect(0, 100, 1100, 500);
    // (150, 80) lies outside the frame and past the inside region's 118, so nothing changes.
    QTest::newRow("press outside every region")
        << QPoint(150, 80) << QPoint(170, 100) << QRect(100, 100, 1000, 500);
    // A press at x 12 takes the left edge at 10; moving it 20 right makes left 300 and the width
    // 800, the right side staying.
    QTest::newRow("left edge") << QPoint(12, 30) << QPoint(32, 30) << QRect(300, 100, 800, 500);
    // Dragged past the right edge, the width is held at the 256 minimum, with the left side at
    // 850.
    QTest::newRow("left edge past the right one stops at the minimum")
        << QPoint(12, 30) << QPoint(200, 30) << QRect(850, 100, 256, 500);
    // The top edge dragged 30 up stops at 0, so the height grows to 600 while the bottom stays.
    QTest::newRow("top edge past the border")
        << QPoint(50, 12) << QPoint(50, -18) << QRect(100, 0, 1000, 600);
    // The right edge dragged 200 widget pixels would reach 3099; it stops at the canvas end,
    // giving width 1820.
    QTest::newRow("right edge past the widget")
        << QPoint(106, 30) << QPoint(306, 30) << QRect(100, 100, 1820, 500);
    // The bottom edge dragged to the top stops at the 256 minimum height.
    QTest::newRow("bottom edge to the minimum")
        << QPoint(50, 56) << QPoint(50, 0) << QRect(100, 100, 1000, 256);
    // The corner drag takes both width and height to their minimum.
    QTest::newRow("bottom-right corner to the minimum")
        << QPoint(106, 56) << QPoint(0, 0) << QRect(100, 100, 256, 256);
    // The inside region reaches L + R - 1 = 118, past the right edge at 109.
    QTest::newRow("inside region beyond the right edge")
        << QPoint(115, 30) << QPoint(125, 30) << QRect(200, 100, 1000, 500);
}

void TestWidgets::rectDrag()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, to);
    QFETCH(QRect, real);
    RectFixture f;
    // Each report carries the real rectangle and whether the gesture is finished.
    QSignalSpy spy(&f.widget, SIGNAL(SigRealSize(QRect, bool)));
    // Qualified, because the row's press column hides MouseEvents::press here.
    MouseEvents::press(&f.widget, press);
    if (to != press)
        move(&f.widget, to);
    release(&f.widget, to);

    // A move reports once and the release once more; a bare click only reports at the release.
    QCOMPARE(spy.count(), to == press ? 1 : 2);
    if (to != press) {
        QCOMPARE(spy.at(0).at(0).toRect(), real);
        // The report during the move is not final; the release's report is.
        QCOMPARE(spy.at(0).at(1).toBool(), false);
    }
    QCOMPARE(spy.last().at(0).toRect(), real);
    QCOMPARE(spy.last().at(1).toBool(), true);
    // After the release the cursor is back to the arrow, whatever edge shape the press gave it.
    QCOMPARE(f.widget.cursor().shape(), Qt::ArrowCursor);
}

void TestWidgets::rectDragPastBorderThenBack()
{
    RectFixture f;
    QSignalSpy spy(&f.widget, SIGNAL(SigRealSize(QRect, bool)));
    press(&f.widget, QPoint(50, 30));
    move(&f.widget, QPoint(20, 30));  // frame 0..109
    move(&f.widget, QPoint(40, 30));  // moves on with the larger width
    release(&f.widget, QPoint(40, 30));
    // From frame 0..109, a further 20 widget pixels moves it by 200 with the 1100 width kept.
    QCOMPARE(spy.last().at(0).toRect(), QRect(200, 100, 1100, 500));
}

void TestWidgets::rectEmptyCanvasKeepsScale()
{
    RectFixture f;
    // A canvas with negative extents is empty and must leave the scale of 10 alone.
    f.widget.setRealCanvas(0, 0, -1, -1);
    // A valid width with a negative height is still an empty canvas.
    f.widget.setRealCanvas(0, 0, 1919, -5);
    f.widget.setRealRect(100, 100, 1099, 599);
    QSignalSpy spy(&f.widget, SIGNAL(SigRealSize(QRect, bool)));
    press(&f.widget, QPoint(50, 30));
    release(&f.widget, QPoint(50, 30));
    // The rectangle set after the empty canvases comes back unchanged, so the scale stayed at 10.
    QCOMPARE(spy.last().at(0).toRect(), QRect(100, 100, 1000, 500));
}

void TestWidgets::rectEmptyWidgetKeepsScale()
{
    // Hidden, so that no resize event moves the rectangle.
    ResizeShowComponent widget(nullptr);
    // A zero-size widget, for which no scale can be worked out from the canvas.
    widget.resize(0, 0);
    widget.setRealCanvas(0, 0, 1919, 1079);  // the scale stays at 10 x 10
    widget.resize(192, 108);
    // Inclusive corners: a rectangle 100 x 200 canvas pixels.
    widget.setRealRect(0, 0, 99, 199);
    QSignalSpy spy(&widget, SIGNAL(SigRealSize(QRect, bool)));
    press(&widget, QPoint(5, 5));
    release(&widget, QPoint(5, 5));
    // With the scale still 10 the rectangle comes back as it was set.
    QCOMPARE(spy.last().at(0).toRect(), QRect(0, 0, 100, 200));
}

void TestWidgets::rectResizeCoversWidget()
{
    RectFixture f;
    // Resizing the shown widget makes the rectangle cover it all.
    f.widget.resize(300, 200);
    QSignalSpy spy(&f.widget, SIGNAL(SigRealSize(QRect, bool)));
    // A press far outside the widget hits no region, so the release only reports the rectangle as
    // it stands.
    press(&f.widget, QPoint(500, 500));
    release(&f.widget, QPoint(500, 500));
    // The scale of the last canvas stays: 300 x 200 widget pixels are 3000 x 2000.
    QCOMPARE(spy.last().at(0).toRect(), QRect(0, 0, 3000, 2000));
}

// ---------------------------------------------------------- progress pattern

namespace {
// An hour, so the helper's own timer never fires during a test and every tick comes from an
// explicit updateProgressDialog call.
constexpr int kLongPeriod = 3600 * 1000;  // the test ticks by hand
}

void TestWidgets::progressTimeOut_data()
{
    // The text of the notice raised at the time-out; an empty text raises none.
    QTest::addColumn<QString>("timeOutText");
    QTest::addColumn<bool>("cancelFirst");
    QTest::newRow("with a text") << "Inquire Machine Data TimeOut!" << false;
    QTest::newRow("silent") << "" << false;
    QTest::newRow("cancelled, with a text") << "Inquire Machine Data TimeOut!" << true;
}

void TestWidgets::progressTimeOut()
{
    QFETCH(QString, timeOutText);
    QFETCH(bool, cancelFirst);
    QWidget owner;
    owner.show();
    // The owner, the tick period, the label text and the time-out text.
    ProgressHelper progress(&owner, kLongPeriod, "Working...", timeOutText);
    progress.showProgressDialog();
    QVERIFY(progress.isRunning());
    if (cancelFirst)
        progress.dialog()->cancel();
    // 99 ticks leave the run going; the hundredth runs it out.
    for (int i = 0; i < 99; ++i)
        progress.updateProgressDialog();
    QCOMPARE(progress.count(), 99);
    QVERIFY(progress.isRunning());
    // No notice may appear before the run has run out.
    QVERIFY(visibleBoxes(&owner).isEmpty());
    if (cancelFirst)
        QVERIFY(!progress.dialog()->isVisible());

    progress.updateProgressDialog();
    // The hundredth tick ends the run and takes the dialog off screen.
    QVERIFY(!progress.isRunning());
    QVERIFY(!progress.dialog()->isVisible());
    const QList<CustomMsgBox*> boxes = visibleBoxes(&owner);
    // The time-out notice appears even after a cancel, and only when there is a text for it.
    QCOMPARE(boxes.size(), timeOutText.isEmpty() ? 0 : 1);
    if (!boxes.isEmpty()) {
        QCOMPARE(boxes[0]->findChild<QLabel*>("messageLabel")->text(), timeOutText);
        QCOMPARE(boxes[0]->findChild<QLabel*>("titleLabel")->text(), QStringLiteral("Tips"));
    }
}

void TestWidgets::progressCancelThenCompletion_data()
{
    // How the run ends after a cancel, and the count it must leave.
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("count");
    // Stopping a cancelled run keeps its count: 10 ticks plus the one after the cancel make 11.
    QTest::newRow("most owners keep the count") << "stop" << 11;
    // An owner that set completeWhenHidden has a stop fill the count to 100 even when the dialog
    // is hidden.
    QTest::newRow("an owner that completes anyway") << "stop, completing when hidden" << 100;
    // completeProgressDialog fills the count to 100 for this run only.
    QTest::newRow("a completion asked for once") << "complete" << 100;
}

void TestWidgets::progressCancelThenCompletion()
{
    QFETCH(QString, end);
    QFETCH(int, count);
    QWidget owner;
    owner.show();
    ProgressHelper progress(&owner, kLongPeriod, "Working...", "Time out");
    // Set before the run starts, so it holds for the whole run.
    progress.setCompleteWhenHidden(end == "stop, completing when hidden");
    progress.showProgressDialog();
    for (int i = 0; i < 10; ++i)
        progress.updateProgressDialog();
    progress.dialog()->cancel();
    // The tick after the cancel is the point at which the dialog is found hidden.
    progress.updateProgressDialog();
    QVERIFY(!progress.dialog()->isVisible());
    if (end == "complete")
        progress.completeProgressDialog();
    else
        progress.stopProgressDialog();
    QVERIFY(!progress.isRunning());
    QCOMPARE(progress.count(), count);
    QVERIFY(visibleBoxes(&owner).isEmpty());
    QVERIFY(ProgressTest::ClosedForGood(progress.dialog()));

    // The completion asked for once leaves the owner's way for the next run.
    progress.showProgressDialog();
    progress.dialog()->cancel();
    progress.stopProgressDialog();
    // A cancelled second run that is stopped reaches 100 only where the owner set
    // completeWhenHidden; the one-time completion left no such setting behind.
    QCOMPARE(progress.count(), end == "stop, completing when hidden" ? 100 : 0);
}

void TestWidgets::progressCompletionBeforeItAppears()
{
    QWidget owner;
    owner.show();
    ProgressHelper progress(&owner, kLongPeriod, "Working...");
    // The dialog waits 50 ms before it may show itself.
    progress.dialog()->setMinimumDuration(50);
    // The dialog's own show timer, started with the progress.
    const auto showPending = [&progress] {
        for (const QTimer* t : progress.dialog()->findChildren<QTimer*>())
            if (t->isActive())
                return true;
        return false;
    };
    progress.showProgressDialog();
    // Starting the run arms that timer.
    QVERIFY(showPending());
    progress.stopProgressDialog();
    // A stop fills the count to 100 even when the dialog never showed.
    QCOMPARE(progress.count(), 100);
    // Stopped or run out, the show timer must not have brought it up.
    QTRY_VERIFY_WITH_TIMEOUT(!showPending(), 5000);
    QVERIFY(!progress.dialog()->isVisible());
}

void TestWidgets::progressRestart()
{
    QWidget owner;
    ProgressHelper progress(&owner, kLongPeriod, "Working...");
    progress.showProgressDialog(QStringLiteral("Searching"));
    for (int i = 0; i < 5; ++i)
        progress.updateProgressDialog();
    // Starting again without a label restarts the count at 0 and keeps the previous label.
    progress.showProgressDialog();
    QCOMPARE(progress.count(), 0);
    QCOMPARE(progress.dialog()->labelText(), QStringLiteral("Searching"));
    QVERIFY(progress.isRunning());
    progress.stopProgressDialog();
}

void TestWidgets::progressCancelledThenStartedShows_data()
{
    // How the cancelled run ends before the next one starts; "restarted" leaves it running.
    QTest::addColumn<QString>("endOfCancelledRun");
    QTest::newRow("completed") << "completed";
    QTest::newRow("timed out") << "timed out";
    QTest::newRow("restarted while running") << "restarted";
}

void TestWidgets::progressCancelledThenStartedShows()
{
    QFETCH(QString, endOfCancelledRun);
    QWidget owner;
    owner.show();
    ProgressHelper progress(&owner, kLongPeriod, "Working...");
    // Shown at its first step, so that the test need not wait for it.
    progress.dialog()->setMinimumDuration(0);
    progress.showProgressDialog();
    // Polled, since a dialog that shows itself does so through the event loop.
    QTRY_VERIFY(progress.dialog()->isVisible());
    progress.dialog()->cancel();
    // The tick after the cancel hides it.
    progress.updateProgressDialog();
    QVERIFY(!progress.dialog()->isVisible());
    if (endOfCancelledRun == "completed") {
        progress.stopProgressDialog();
    } else if (endOfCancelledRun == "timed out") {
        // Ticks until the run runs out.
        while (progress.isRunning())
            progress.updateProgressDialog();
    }
    QVERIFY(!progress.dialog()->isVisible());

    // A fresh run after a cancelled one must come back on screen at its first tick.
    progress.showProgressDialog();
    progress.updateProgressDialog();
    QTRY_VERIFY(progress.dialog()->isVisible());
    // The new run counts from 0: only its own tick.
    QCOMPARE(progress.count(), 1);
    progress.stopProgressDialog();
    QVERIFY(!progress.dialog()->isVisible());
}

namespace {
// Counts the show and hide events of every progress dialog: each pair is a
// map and an unmap of a window on the screen.
class ShowHideCounter : public QObject {
public:
    // Installed for the lifetime of the object, so a stack counter only counts within its scope.
    ShowHideCounter() { qApp->installEventFilter(this); }
    ~ShowHideCounter() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only show and hide events of progress dialogs count.
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
            qobject_cast<QProgressDialog*>(watched))
            ++count;
        return false;
    }
};
}  // namespace

void TestWidgets::progressStopWhenIdle_data()
{
    // built tells whether dialog() is called at all; before tells how an earlier run ended.
    QTest::addColumn<bool>("built");
    QTest::addColumn<QString>("before");
    QTest::newRow("never built") << false << "";
    QTest::newRow("built, never started") << true << "";
    QTest::newRow("after a completed run") << true << "completed";
    QTest::newRow("after a time-out") << true << "timed out";
}

void TestWidgets::progressStopWhenIdle()
{
    QFETCH(bool, built);
    QFETCH(QString, before);
    QWidget owner;
    owner.show();
    ProgressHelper progress(&owner, kLongPeriod, "Working...");
    // With no minimum duration a completion counts as overdue at once: the
    // toolkit would show the dialog for it.
    if (built)
        progress.dialog()->setMinimumDuration(0);
    if (!before.isEmpty()) {
        progress.showProgressDialog();
        if (before == "completed")
            progress.stopProgressDialog();
        while (progress.isRunning())
            progress.updateProgressDialog();
        // Polled, since the hide may come through the event loop.
        QTRY_VERIFY(!progress.dialog()->isVisible());
    }

    ShowHideCounter showHide;
    progress.stopProgressDialog();
    // Lets any posted show or hide arrive before they are counted.
    QCoreApplication::processEvents();
    // Stopping when nothing runs neither shows nor hides the dialog.
    QCOMPARE(showHide.count, 0);
    QCOMPARE(owner.findChild<QProgressDialog*>() != nullptr, built);
    QVERIFY(!progress.isRunning());
    // The count after a stop is the full kSteps.
    QCOMPARE(progress.count(), ProgressHelper::kSteps);
}

void TestWidgets::progressTimeOutNoticeGoesWhenClosed()
{
    QWidget owner;
    owner.show();
    ProgressHelper progress(&owner, kLongPeriod, "Working...", "Time out");
    // Three runs, each ending in a notice that is closed.
    for (int run = 0; run < 3; ++run) {
        progress.showProgressDialog();
        while (progress.isRunning())
            progress.updateProgressDialog();
        const QList<CustomMsgBox*> boxes = visibleBoxes(&owner);
        QCOMPARE(boxes.size(), 1);
        QTest::mouseClick(boxes[0]->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        // The closed notice is destroyed, not only hidden, so none are left over for the next run.
        QTRY_COMPARE(owner.findChildren<CustomMsgBox*>().size(), 0);
    }
}

// However the run ends before its first tick, the dialog's own show timer
// must not bring it up later.
void TestWidgets::progressEndsBeforeItsFirstTick_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("completed") << "completed";
    QTest::newRow("completed after a cancel, by an owner that completes anyway")
        << "cancelled, completed anyway";
    QTest::newRow("taken over, then completed") << "taken over";
    QTest::newRow("owner-reported value, then completed") << "reported";
    QTest::newRow("restarted after a cancelled run, then completed") << "restarted";
}

void TestWidgets::progressEndsBeforeItsFirstTick()
{
    QFETCH(QString, end);
    QWidget owner;
    owner.show();
    ProgressHelper progress(&owner, kLongPeriod, "Working...");
    // An operation is a label, a time-out text and a period; with no time-out and period 0 the
    // owner reports the values itself.
    const ProgressHelper::Operation reported = {"Reported", nullptr, 0};
    // A timed operation with a time-out text, taking over from the run in progress.
    const ProgressHelper::Operation other = {"Other", "Other timeout", kLongPeriod};
    // The "restarted" row first has a cancelled run, stopped before the run under test.
    if (end == "restarted") {
        progress.showProgressDialog();
        progress.dialog()->cancel();
        progress.stopProgressDialog();
    }
    if (end == "reported")
        progress.startOperation(reported);
    else
        progress.showProgressDialog();
    QVERIFY(!ProgressTest::ClosedForGood(progress.dialog()));  // armed: it would come
    if (end == "cancelled, completed anyway") {
        progress.dialog()->cancel();
        progress.setCompleteWhenHidden(true);
    } else if (end == "taken over") {
        progress.startOperation(other);
    } else if (end == "reported") {
        // A value reported by the owner before the end.
        progress.setProgressValue(40);
    }
    // The stop comes before any tick, and the dialog must not come up afterwards.
    progress.stopProgressDialog();
    QVERIFY(!progress.isRunning());
    QVERIFY(ProgressTest::ClosedForGood(progress.dialog()));
}

// Cancel hides the dialog for the rest of the run: neither the ticks nor
// the end bring it back, not even for a moment.
void TestWidgets::progressCancelledStaysHidden_data()
{
    QTest::addColumn<bool>("completeWhenHidden");
    QTest::addColumn<bool>("ownerReports");
    QTest::newRow("ticks, then the end") << false << false;
    QTest::newRow("ticks, then the end of an owner that completes anyway") << true << false;
    QTest::newRow("owner-reported values, then the end") << false << true;
}

void TestWidgets::progressCancelledStaysHidden()
{
    QFETCH(bool, completeWhenHidden);
    QFETCH(bool, ownerReports);
    QWidget owner;
    owner.show();
    ProgressHelper progress(&owner, kLongPeriod, "Working...");
    // Set before the run, so the end below may fill the count while hidden.
    progress.setCompleteWhenHidden(completeWhenHidden);
    // With no minimum duration every value finds the run long enough to show.
    progress.dialog()->setMinimumDuration(0);
    // Either an owner-reported run or a timed one.
    if (ownerReports)
        progress.startOperation({"Reported", nullptr, 0});
    else
        progress.showProgressDialog();
    // A first value, which with no minimum duration brings the dialog up.
    progress.setProgressValue(1);
    QTRY_VERIFY(progress.dialog()->isVisible());
    progress.dialog()->cancel();
    QTRY_VERIFY(!progress.dialog()->isVisible());

    // Counting starts only after the cancel's hide, so any later flash of the dialog counts.
    ShowHideCounter showHide;
    // Twenty further ticks, or twenty owner values, while the dialog is cancelled.
    for (int i = 0; i < 20; ++i) {
        if (ownerReports)
            progress.setProgressValue(10 + i);
        else
            progress.updateProgressDialog();
    }
    // Being hidden does not end the run.
    QVERIFY(progress.isRunning());
    progress.stopProgressDialog();
    // Lets any posted show or hide arrive before they are counted.
    QCoreApplication::processEvents();
    QCOMPARE(showHide.count, 0);
    QVERIFY(ProgressTest::ClosedForGood(progress.dialog()));
}

void TestWidgets::progressTakeOverKeepsTheDialogOnScreen()
{
    QWidget owner;
    owner.show();
    // No label of its own: the operations bring their labels.
    ProgressHelper progress(&owner, kLongPeriod, QString());
    progress.dialog()->setMinimumDuration(0);
    progress.startOperation({"First...", "First Timeout", kLongPeriod});
    // Thirty ticks, so the first run is well under way on screen.
    for (int i = 0; i < 30; ++i)
        progress.updateProgressDialog();
    QTRY_VERIFY(progress.dialog()->isVisible());

    ShowHideCounter showHide;
    // An owner-reported operation takes over the running one.
    progress.startOperation({"Second...", nullptr, 0});
    QCoreApplication::processEvents();
    // No hide and show in between: the same window stays up.
    QCOMPARE(showHide.count, 0);
    QVERIFY(progress.dialog()->isVisible());
    // Still the one dialog, not a second one built for the new run.
    QCOMPARE(owner.findChildren<QProgressDialog*>().size(), 1);
    QCOMPARE(progress.dialog()->labelText(), QStringLiteral("Second..."));
    // The new run starts its count and its value at 0.
    QCOMPARE(progress.count(), 0);
    QCOMPARE(progress.dialog()->value(), 0);
    // The first operation's time-out is gone with it.
    QCOMPARE(progress.timeOutText(), QString());
    progress.setProgressValue(60);
    // Polled, since a value reaches the dialog on screen through the event loop.
    QTRY_COMPARE(progress.dialog()->value(), 60);
    progress.stopProgressDialog();
    QVERIFY(ProgressTest::ClosedForGood(progress.dialog()));
}

// A run that takes over while a tick of the run it replaces is due starts
// from 0: that tick must not count for the new run.
void TestWidgets::progressTakeOverCountsNoTickOfTheOldRun()
{
    QWidget owner;
    owner.show();
    ProgressHelper progress(&owner, kLongPeriod, QString());
    progress.dialog()->setMinimumDuration(0);
    // A short tick period for the first run, so that a tick falls due quickly.
    constexpr int kTickMs = 50;
    progress.startOperation({"First...", nullptr, kTickMs});
    for (int i = 0; i < 30; ++i)
        progress.updateProgressDialog();
    QTRY_VERIFY(progress.dialog()->isVisible());
    // Waits without running the event loop, so that the first run's tick is due but not yet
    // delivered when the takeover happens.
    QElapsedTimer due;
    due.start();
    while (due.elapsed() <= kTickMs) {
    }
    // The takeover while that tick is pending.
    progress.startOperation({"Second...", nullptr, 0});
    QCOMPARE(progress.count(), 0);
    // Polling runs the event loop, delivering the pending tick; the count must still stay 0 after
    // it.
    QTRY_COMPARE(progress.dialog()->value(), 0);
    QCOMPARE(progress.count(), 0);
    progress.stopProgressDialog();
    QVERIFY(ProgressTest::ClosedForGood(progress.dialog()));
}

namespace {
// Starts an owner-reported run whose dialog comes up at its first value, 1.
bool OnScreenAt1(ProgressHelper& progress)
{
    // With no minimum duration the first value brings the dialog up.
    progress.dialog()->setMinimumDuration(0);
    progress.startOperation({"Reported", nullptr, 0});
    progress.setProgressValue(1);
    // qWaitFor runs the event loop until the dialog is visible and shows 1, and returns false if
    // that never happens within its time limit.
    return QTest::qWaitFor(
        [&] { return progress.dialog()->isVisible() && progress.dialog()->value() == 1; });
}
}  // namespace

// A window-modal dialog on screen processes the pending events when its value
// changes. The owners set values while they handle a device report: the
// value must reach the dialog afterwards, from the event loop, or the next
// report would be handled in the middle of this one. The ticks and a new run
// take the same way.
void TestWidgets::progressValuesOnScreenWaitForTheEventLoop_data()
{
    // The kind of change and the value the dialog must end with.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("value");
    QTest::newRow("owner-reported value") << "report" << 40;
    // In the "tick" row a timed run on screen goes to 0, one tick makes it 1, the measured tick 2.
    QTest::newRow("tick") << "tick" << 2;
    QTest::newRow("a new run") << "restart" << 0;
}

void TestWidgets::progressValuesOnScreenWaitForTheEventLoop()
{
    QFETCH(QString, change);
    QFETCH(int, value);
    QWidget owner;
    owner.show();
    ProgressHelper progress(&owner, kLongPeriod, QString());
    // Starts with an owner-reported run on screen at 1.
    QVERIFY(OnScreenAt1(progress));
    // A timed run replaces it, starting from 0 on the dialog already up.
    if (change == "tick")
        progress.showProgressDialog();  // a timed run, on screen from 0
    QTRY_COMPARE(progress.dialog()->value(), change == "tick" ? 0 : 1);
    if (change == "tick")
        progress.updateProgressDialog();

    // The caller's handling: an event that comes in meanwhile waits for it.
    bool handledInside = false;
    bool handling = true;
    // A zero-delay single shot runs on the next turn of the event loop, not before.
    QTimer::singleShot(0, &owner, [&] { handledInside = handling; });
    if (change == "report")
        progress.setProgressValue(value);
    else if (change == "tick")
        progress.updateProgressDialog();
    else
        progress.startOperation({"Again", nullptr, 0});
    // The change is over; from here on the queued call may run.
    handling = false;
    // The queued call must not have run inside the change, which would mean the dialog processed
    // events there.
    QVERIFY(!handledInside);
    // The value still arrives, later, from the event loop.
    QTRY_COMPARE(progress.dialog()->value(), value);
    QVERIFY(progress.dialog()->isVisible());
    progress.stopProgressDialog();
    QVERIFY(ProgressTest::ClosedForGood(progress.dialog()));
}

// Values given in one turn of the event loop reach the dialog on screen once,
// the last one; a run that ends first shows none of them.
void TestWidgets::progressValuesOfOneTurnShowTheLast()
{
    QWidget owner;
    owner.show();
    ProgressHelper progress(&owner, kLongPeriod, QString());
    QVERIFY(OnScreenAt1(progress));
    // The progress bar inside the dialog, whose own signal tells which values reached the screen.
    auto* bar = progress.dialog()->findChild<QProgressBar*>();
    QVERIFY(bar);
    QSignalSpy shown(bar, &QProgressBar::valueChanged);
    // Three values within one turn of the event loop.
    for (int v : {10, 20, 30})
        progress.setProgressValue(v);
    QTRY_COMPARE(progress.dialog()->value(), 30);
    // Only one of them, the last, reaches the bar.
    QCOMPARE(shown.count(), 1);

    // A value set, then the run stopped in the same turn.
    progress.setProgressValue(60);
    progress.stopProgressDialog();
    QVERIFY(ProgressTest::ClosedForGood(progress.dialog()));
    // 60 must never have reached the bar.
    for (const QList<QVariant>& v : shown)
        QVERIFY(v.at(0).toInt() != 60);
}

// The texts of a running operation come from the owner's translation
// context, again after every language change; the cancel text too.
void TestWidgets::progressFollowsALanguageSwitch()
{
    QWidget owner;
    owner.show();
    ProgressHelper progress(&owner, kLongPeriod, QString());
    // An operation with both a label and a time-out text.
    progress.startOperation({"Switch Work Mode...", "Switch Work Mode Timeout", kLongPeriod});
    QCOMPARE(progress.dialog()->labelText(), QStringLiteral("Switch Work Mode..."));

    // mark(context, text) gives the text this translator returns for that context, so each
    // comparison shows which context a text was looked up in.
    ProgressTest::MarkingTranslator marking;
    qApp->installTranslator(&marking);
    // Retranslated while the marking translator is installed; it is removed right after, so later
    // calls see the source texts.
    progress.retranslate();
    qApp->removeTranslator(&marking);
    using ProgressTest::MarkingTranslator;
    // The label is looked up in the "QWidget" context.
    QCOMPARE(progress.dialog()->labelText(),
             MarkingTranslator::mark("QWidget", "Switch Work Mode..."));
    QCOMPARE(progress.timeOutText(),
             MarkingTranslator::mark("QWidget", "Switch Work Mode Timeout"));
    auto* cancel = progress.dialog()->findChild<QPushButton*>();
    QVERIFY(cancel);
    // The cancel button's text comes from the "ProgressHelper" context.
    QCOMPARE(cancel->text(), MarkingTranslator::mark("ProgressHelper", "Cancel"));

    // Back in the source language, and a time-out shows that text.
    progress.retranslate();
    QCOMPARE(progress.timeOutText(), QStringLiteral("Switch Work Mode Timeout"));
    // Runs the operation out so its time-out notice appears.
    while (progress.isRunning())
        progress.updateProgressDialog();
    const QList<CustomMsgBox*> boxes = visibleBoxes(&owner);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0]->findChild<QLabel*>("messageLabel")->text(),
             QStringLiteral("Switch Work Mode Timeout"));
}

// ---------------------------------------------------------------- file dialogs

namespace {
// Answers the next file dialog with the file (cancels it when empty) and
// tells the folder it opened in.
QString answerNextFileDialog(const std::function<QString()>& ask, const QString& file)
{
    // Written by the timer's handler, which holds it by reference, while ask() blocks.
    QString openedIn;
    // The dialog's own modal loop keeps running this timer, so the dialog is answered from inside
    // it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        // Until the file dialog is the active modal widget there is nothing to answer.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped first so the dialog is answered only once.
        poll.stop();
        openedIn = dialog->directory().absolutePath();
        if (file.isEmpty()) {
            // Cancelling makes ask() return an empty name.
            dialog->reject();
            return;
        }
        dialog->selectFile(file);
        // accept is a slot of the dialog, called by name here.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll.start(5);
    const QString chosen = ask();
    // "folder -> chosen file", or only the folder when the dialog was cancelled.
    return chosen.isEmpty() ? openedIn : openedIn + QStringLiteral(" -> ") + chosen;
}
}  // namespace

// Each kind of file opens where the operator last chose one, at first in the
// home folder, not in the program's working folder; a cancelled dialog
// changes nothing.
void TestWidgets::fileDialogOpensWhereLastChosen()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // Absolute, so that it compares equal with the folders the dialogs report.
    const QString root = QDir(tmp.path()).absolutePath();
    for (const char* dir : {"home", "a", "b"})
        QVERIFY(QDir(root).mkdir(QLatin1String(dir)));
    // An existing file, which the open dialog needs before it accepts.
    QFile existing(root + QStringLiteral("/a/x.KPrj"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    const QByteArray oldHome = qgetenv("HOME");
    // HOME points to the temporary home only while the two FileDialog objects are built; they pick
    // their first folder then.
    qputenv("HOME", QFile::encodeName(root + QStringLiteral("/home")));
    FileDialog projects, upgrades;
    // Restored at once, so that nothing else sees the temporary home.
    qputenv("HOME", oldHome);
    QWidget page;
    const QString filter = QStringLiteral("Config Files (*.KPrj)");
    // Makes a call that opens a file dialog through the given FileDialog object.
    const auto open = [&](FileDialog& files) {
        return
            [&, f = &files] { return f->OpenFileName(&page, QStringLiteral("Open File"), filter); };
    };
    const auto save = [&](FileDialog& files) {
        return
            [&, f = &files] { return f->SaveFileName(&page, QStringLiteral("save as"), filter); };
    };
    // The first open starts in the home folder.
    QCOMPARE(answerNextFileDialog(open(projects), root + QStringLiteral("/a/x.KPrj")),
             root + QStringLiteral("/home -> ") + root + QStringLiteral("/a/x.KPrj"));
    // The next open starts where the file was chosen, and is cancelled.
    QCOMPARE(answerNextFileDialog(open(projects), QString()), root + QStringLiteral("/a"));
    // A save on the same object starts in /a as well: open and save share the last folder.
    QCOMPARE(answerNextFileDialog(save(projects), root + QStringLiteral("/b/new.KPrj")),
             root + QStringLiteral("/a -> ") + root + QStringLiteral("/b/new.KPrj"));
    // The cancelled open before left the folder at /b, the last one chosen.
    QCOMPARE(answerNextFileDialog(open(projects), QString()), root + QStringLiteral("/b"));
    // A second FileDialog keeps its own folder, still the home one.
    QCOMPARE(answerNextFileDialog(open(upgrades), QString()), root + QStringLiteral("/home"));
}

void TestWidgets::fileDialogFilterSuffix_data()
{
    // A filter string and the extension taken from it.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    // The extension is the first pattern of the first filter, without its "*.".
    QTest::newRow("project") << QStringLiteral("Config Files (*.KPrj)") << QStringLiteral("KPrj");
    QTest::newRow("upgrade") << QStringLiteral("Config Files (*.gz)") << QStringLiteral("gz");
    // A translated name before the parentheses changes nothing.
    QTest::newRow("translated name")
        << QString::fromUtf8("配置文件 (*.KPrj)") << QStringLiteral("KPrj");
    QTest::newRow("patterns only") << QStringLiteral("(*.KPrj)") << QStringLiteral("KPrj");
    QTest::newRow("no parentheses") << QStringLiteral("*.KPrj") << QStringLiteral("KPrj");
    QTest::newRow("first of two patterns")
        << QStringLiteral("Images (*.png *.jpg)") << QStringLiteral("png");
    QTest::newRow("first of two filters")
        << QStringLiteral("Projects (*.KPrj);;All (*)") << QStringLiteral("KPrj");
    // Everything after "*." counts, dots included.
    QTest::newRow("two dots") << QStringLiteral("Archives (*.tar.gz)") << QStringLiteral("tar.gz");
    // A pattern that matches any file, or any extension, gives no extension.
    QTest::newRow("any file") << QStringLiteral("All (*)") << QStringLiteral("");
    QTest::newRow("any extension") << QStringLiteral("All (*.*)") << QStringLiteral("");
    // A wildcard inside the extension gives none either.
    QTest::newRow("wildcard extension") << QStringLiteral("Logs (*.log?)") << QStringLiteral("");
    // A pattern without "*." names a file, not an extension.
    QTest::newRow("a name, not an extension")
        << QStringLiteral("Settings (PRO.xml)") << QStringLiteral("");
    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("");
}

// The extension a save adds to a name typed without one.
void TestWidgets::fileDialogFilterSuffix()
{
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QCOMPARE(FileDialog::FilterSuffix(filter), suffix);
}

void TestWidgets::fileDialogWithSuffix_data()
{
    // The typed name, the extension and the name that is saved.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("saved");
    QTest::newRow("bare name") << QStringLiteral("show") << QStringLiteral("KPrj")
                               << QStringLiteral("show.KPrj");
    // An extension already there is kept, whatever its case.
    QTest::newRow("has the extension")
        << QStringLiteral("show.KPrj") << QStringLiteral("KPrj") << QStringLiteral("show.KPrj");
    QTest::newRow("extension in lower case")
        << QStringLiteral("show.kprj") << QStringLiteral("KPrj") << QStringLiteral("show.kprj");
    QTest::newRow("extension in upper case")
        << QStringLiteral("show.KPRJ") << QStringLiteral("KPrj") << QStringLiteral("show.KPRJ");
    // A different extension stays part of the name, and the extension is added after it.
    QTest::newRow("a dot of its own")
        << QStringLiteral("show.v2") << QStringLiteral("KPrj") << QStringLiteral("show.v2.KPrj");
    QTest::newRow("another extension")
        << QStringLiteral("show.xml") << QStringLiteral("KPrj") << QStringLiteral("show.xml.KPrj");
    QTest::newRow("extension inside") << QStringLiteral("show.KPrj.old") << QStringLiteral("KPrj")
                                      << QStringLiteral("show.KPrj.old.KPrj");
    // The letters alone, without a dot, are not the extension.
    QTest::newRow("ends in the letters only")
        << QStringLiteral("showKPrj") << QStringLiteral("KPrj") << QStringLiteral("showKPrj.KPrj");
    // A name ending in a dot only gets the extension after that dot.
    QTest::newRow("ends in a dot")
        << QStringLiteral("show.") << QStringLiteral("KPrj") << QStringLiteral("show.KPrj");
    // A dot in a folder is not an extension of the file.
    QTest::newRow("in a folder with a dot")
        << QStringLiteral("/home/op/v1.0/show") << QStringLiteral("KPrj")
        << QStringLiteral("/home/op/v1.0/show.KPrj");
    // The last part matching is not enough: "backup.gz" still gets ".tar.gz".
    QTest::newRow("two-part extension") << QStringLiteral("backup.gz") << QStringLiteral("tar.gz")
                                        << QStringLiteral("backup.gz.tar.gz");
    // With no extension the name is saved as typed.
    QTest::newRow("any extension taken")
        << QStringLiteral("show.v2") << QString() << QStringLiteral("show.v2");
}

// The name a save writes under: the open dialog's filter shows it.
void TestWidgets::fileDialogWithSuffix()
{
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QFETCH(QString, saved);
    QCOMPARE(FileDialog::WithSuffix(name, suffix), saved);
}

// ---------------------------------------------------------------- delay

// Each start fires once, after the interval in force when it started: a
// change of the interval leaves a running wait alone.
void TestWidgets::delayRunsEachStartOnItsOwn()
{
    QObject owner;
    // The object name, the interval in milliseconds and the owner.
    auto* delay = new Delay(QStringLiteral("wait"), 0, &owner);
    // The name given is the object name, found among the owner's children.
    QCOMPARE(owner.findChild<Delay*>(QStringLiteral("wait")), delay);
    int fired = 0;
    // Connected without a context object; the lambda only counts.
    connect(delay, &Delay::timeout, [&fired] { ++fired; });
    delay->start();
    delay->start();
    // Two starts give two firings: the second start does not replace the first.
    QTRY_COMPARE(fired, 2);

    delay->start();
    // Set after the start, so this wait still fires after 0 ms.
    delay->setInterval(60000);
    QTRY_COMPARE(fired, 3);
}

void TestWidgets::delayEndsWithItsOwner()
{
    // Kept outside the block so it can be read after the owner is gone.
    int fired = 0;
    {
        QObject owner;
        auto* delay = new Delay(QStringLiteral("wait"), 0, &owner);
        connect(delay, &Delay::timeout, [&fired] { ++fired; });
        // Started and left pending as the owner, and the delay with it, are destroyed.
        delay->start();
    }
    // A wait of 0 ms is due at the next turn of the event loop.
    QCoreApplication::processEvents();
    // A second pass in case the first only posts what the wait was due to do.
    QCoreApplication::processEvents();
    // The wait ended with its owner and never fired.
    QCOMPARE(fired, 0);
}

// The test program's main function, made from the test class.
LEDZ_GUI_TEST_MAIN(TestWidgets)
#include "test_widgets.moc"
