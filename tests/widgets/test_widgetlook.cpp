// The shared widgets as the operator sees them under the application's
// style sheet, and the palette that the sheets name their colours by.

#include "AppPaths.h"
#include "GuiTest.h"
#include "Look.h"
#include "ProgressHelper.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {
using GuiTest::countNear;

constexpr int kLongPeriod = 60000;

// Maps the child's top-left corner into the window's coordinates and keeps its size. The pictures
// taken by grab() are in the dialog's own coordinates, so a label at (10, 20) inside a frame at
// (5, 5) is looked for at (15, 25).
QRect areaIn(const QWidget* child, const QWidget* window)
{
    return QRect(child->mapTo(window, QPoint(0, 0)), child->size());
}
}  // namespace

class TestWidgetLook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fillPalette_data();
    void fillPalette();
    void everySheetNamesKnownColours_data();
    void everySheetNamesKnownColours();
    void paletteNamesEachColourOnce();
    void codeColoursComeFromThePalette();
    void progressDialogAsShown_data();
    void progressDialogAsShown();
    void sheetLeavesWithItsCarrier();
};

// Resources are registered before the sheet is applied, since the sheets and pictures read below
// come from ":/res" paths. A sheet that fails to apply stops the whole case.
void TestWidgetLook::initTestCase()
{
    InitAppResources();
    QVERIFY(Look::ApplyStyleSheet());
}

// Each row gives a sheet, the text FillPalette should return, and the names it should report as
// unknown, in the order they appear. A whole name must match: "@greyish" is left alone even though
// "grey" is in the palette. A lone "@" reports an empty name.
void TestWidgetLook::fillPalette_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("filled");
    QTest::addColumn<QStringList>("unknown");
    QTest::newRow("no names") << "QLabel { color: red; }"
                              << "QLabel { color: red; }" << QStringList();
    QTest::newRow("a name") << "QLabel { color: @accent; }"
                            << "QLabel { color: rgb(239, 156, 0); }" << QStringList();
    QTest::newRow("names side by side")
        << "a { border: 2px solid @white; background: @titleGrey }"
        << "a { border: 2px solid rgb(255, 255, 255); background: rgb(46, 46, 46) }"
        << QStringList();
    QTest::newRow("inside a gradient")
        << "stop: 0 @fadeTop, stop: 1 @accent)"
        << "stop: 0 rgb(255, 255, 254), stop: 1 rgb(239, 156, 0))" << QStringList();
    QTest::newRow("a name that begins like another")
        << "color: @greyish;"
        << "color: @greyish;" << QStringList{"greyish"};
    QTest::newRow("unknown names left and listed")
        << "a { color: @nope; background: @grey; border-color: @nope2 }"
        << "a { color: @nope; background: rgb(128, 128, 128); border-color: @nope2 }"
        << QStringList{"nope", "nope2"};
    QTest::newRow("a lone @ at the end") << "color: @"
                                         << "color: @" << QStringList{""};
    QTest::newRow("empty") << ""
                           << "" << QStringList();
}

void TestWidgetLook::fillPalette()
{
    QFETCH(QString, sheet);
    QFETCH(QString, filled);
    QFETCH(QStringList, unknown);
    QStringList found;
    QCOMPARE(Look::FillPalette(sheet, &found), filled);
    QCOMPARE(found, unknown);
}

// One row per .qss file in the resources. Requiring style_Main.qss makes an empty or unreadable
// directory fail here instead of passing with no rows.
void TestWidgetLook::everySheetNamesKnownColours_data()
{
    QTest::addColumn<QString>("path");
    const QDir sheets(QStringLiteral(":/res/qss"));
    const QStringList names = sheets.entryList({QStringLiteral("*.qss")}, QDir::Files);
    QVERIFY(names.contains(QStringLiteral("style_Main.qss")));
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << sheets.filePath(name);
}

// Every name a sheet uses is in the palette, and no colour is written into a
// sheet by its value.
void TestWidgetLook::everySheetNamesKnownColours()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"),
                                   QRegularExpression::DotMatchesEverythingOption));
    QStringList unknown;
    Look::FillPalette(text, &unknown);
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char(' '))));
    // Matches rgb( or rgba(, hex colours of three to eight digits, and the listed colour words
    // when no word character or dot follows them.
    const QRegularExpression written(
        QStringLiteral("rgba?\\(|#[0-9a-fA-F]{3,8}\\b|\\b(white|black|gray|grey|darkgray|red|green|"
                       "yellow)\\b(?![\\w.])"));
    // url(...) and @names are removed before matching, so picture paths and palette names such as
    // "@white" are not taken for colours written by value.
    const QRegularExpressionMatch m =
        written.match(text.remove(QRegularExpression(QStringLiteral("url\\([^)]*\\)|@\\w+"))));
    QVERIFY2(!m.hasMatch(), qPrintable(m.captured()));
}

// Each name is filled in alone, and byColour maps a filled colour back to the first name that gave
// it, so a duplicate is reported with both names. Requiring more than ten names keeps an empty
// palette from passing.
void TestWidgetLook::paletteNamesEachColourOnce()
{
    const QStringList names = Look::PaletteNames();
    QVERIFY(names.size() > 10);
    QHash<QString, QString> byColour;
    for (const QString& name : names) {
        QStringList unknown;
        const QString colour = Look::FillPalette(QLatin1Char('@') + name, &unknown);
        QVERIFY2(unknown.isEmpty(), qPrintable(name));
        QVERIFY2(!byColour.contains(colour),
                 qPrintable(QStringLiteral("%1 and %2").arg(byColour.value(colour), name)));
        byColour.insert(colour, name);
    }
}

// The colours code takes are those the sheets name.
void TestWidgetLook::codeColoursComeFromThePalette()
{
    // Turns FillPalette's "rgb(r, g, b)" text into a QColor. For "rgb(239, 156, 0)" (16
    // characters), mid(4, 11) gives "239, 156, 0". A missing part reads as 0 through value().
    const auto named = [](const char* name) {
        const QString rgb = Look::FillPalette(QLatin1Char('@') + QLatin1String(name));
        const QStringList parts = rgb.mid(4, rgb.size() - 5).split(QStringLiteral(", "));
        return QColor(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt());
    };
    QCOMPARE(Look::Accent(), named("accent"));
    // Pins the accent to a literal value as well, so the palette and the code cannot change
    // together unnoticed.
    QCOMPARE(Look::Accent(), QColor(239, 156, 0));
    QCOMPARE(Look::TitleGrey(), named("titleGrey"));
    QCOMPARE(Look::WindowGrey(), named("windowGrey"));
    QCOMPARE(Look::Dark(), named("dark"));
    QCOMPARE(Look::CanvasDots(), named("white"));
    QCOMPARE(Look::CanvasBackground(), named("black"));
    QCOMPARE(Look::NoPicture(), named("black"));
    QCOMPARE(Look::SnapMark(), named("green"));
    QCOMPARE(Look::OutputOutline(), named("red"));
    QCOMPARE(Look::CellFrameSelected(), named("red"));
}

// The dialog is made either after its owner is on screen or before it is shown, and once with an
// owner that carries no sheet.
void TestWidgetLook::progressDialogAsShown_data()
{
    QTest::addColumn<bool>("ownerSheet");
    QTest::addColumn<bool>("ownerShownFirst");
    // Every owner is a page or panel with a sheet of its own.
    QTest::newRow("owner with a sheet, on screen") << true << true;
    QTest::newRow("owner with a sheet, not yet shown") << true << false;
    QTest::newRow("owner without a sheet") << false << true;
}

// The dialog as the operator sees it: the light bold label on the dark grey,
// the bar in its white frame, Cancel in the accent on its button picture.
void TestWidgetLook::progressDialogAsShown()
{
    QFETCH(bool, ownerSheet);
    QFETCH(bool, ownerShownFirst);
    QWidget owner;
    if (ownerSheet)
        Look::SetSheets(&owner, {"MiscDlg"});
    owner.resize(600, 400);
    if (ownerShownFirst) {
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
    }
    ProgressHelper progress(&owner, kLongPeriod, QStringLiteral("Inquire Machine Data."));
    QProgressDialog* dialog = progress.dialog();
    // Without a zero minimum duration, QProgressDialog waits before it shows itself, and the
    // checks below would have to wait with it.
    dialog->setMinimumDuration(0);
    if (!ownerShownFirst) {
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
    }
    progress.showProgressDialog();
    for (int i = 0; i < 30; ++i)
        progress.updateProgressDialog();
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Thirty updates are expected to leave the value at 30, one step for each update.
    QTRY_COMPARE(dialog->value(), 30);

    const QImage shot = dialog->grab().toImage();
    const QColor background(46, 46, 46);
    // A pixel just inside the corner samples the dialog's background, the same grey the palette
    // gives as titleGrey in the data rows above.
    QCOMPARE(shot.pixelColor(2, 2), background);

    auto* label = dialog->findChild<QLabel*>();
    QVERIFY(label);
    const QRect labelArea = areaIn(label, dialog);
    // The label paints no fill of its own: its corner shows the dialog's grey, and its text is
    // counted by the pixels near the light grey.
    QCOMPARE(shot.pixelColor(labelArea.topLeft() + QPoint(1, 1)), background);
    QVERIFY2(countNear(shot, labelArea, QColor(235, 235, 235)) >= 40,
             qPrintable(QString::number(countNear(shot, labelArea, QColor(235, 235, 235)))));
    QVERIFY(label->font().bold());
    QCOMPARE(label->font().pixelSize(), 14);

    auto* cancel = dialog->findChild<QPushButton*>();
    QVERIFY(cancel);
    QCOMPARE(cancel->size(), QSize(76, 32));
    const QRect cancelArea = areaIn(cancel, dialog);
    QVERIFY2(countNear(shot, cancelArea, Look::Accent()) >= 30,
             qPrintable(QString::number(countNear(shot, cancelArea, Look::Accent()))));
    const QImage button(QStringLiteral(":/res/Image/HPageOff.png"));
    // The picture's left edge, clear of the text.
    QCOMPARE(shot.pixelColor(cancelArea.left() + 1, cancelArea.center().y()),
             button.pixelColor(1, cancelArea.height() / 2));

    auto* bar = dialog->findChild<QProgressBar*>();
    QVERIFY(bar);
    const QRect barArea = areaIn(bar, dialog);
    const int middle = barArea.center().y();
    // The outer two columns on each side of the bar are white and the third is not, which makes
    // the frame exactly two pixels wide. Yellow pixels show the filled part.
    for (int x : {barArea.left(), barArea.left() + 1, barArea.right() - 1, barArea.right()})
        QCOMPARE(shot.pixelColor(x, middle), QColor(Qt::white));
    QVERIFY(shot.pixelColor(barArea.left() + 2, middle) != QColor(Qt::white));
    QVERIFY(countNear(shot, barArea, QColor(255, 255, 0)) >= 20);
    progress.stopProgressDialog();
}

LEDZ_GUI_TEST_MAIN(TestWidgetLook)
#include "test_widgetlook.moc"

// A page takes its sheet in its constructor and then makes its children,
// which are styled as they size themselves; a page in a window that is never
// shown goes away unpolished. The next widget born at its address, with a
// sheet of its own, must be styled by that sheet and not by the one that went
// away. Both pages are built in one place so that the second is born where
// the first died.
void TestWidgetLook::sheetLeavesWithItsCarrier()
{
    const QString own = QStringLiteral("QProgressDialog QPushButton { min-height: 50px; }");
    // The dialog becomes a child of the page and goes away with it. Its Cancel button's minimum
    // height shows which sheet styled it.
    auto cancelHeight = [](QWidget* page) {
        return (new QProgressDialog(page))->findChild<QPushButton*>()->minimumHeight();
    };
    QWidget elsewhere;
    elsewhere.setStyleSheet(own);
    // The reference height comes from a widget at another address that carries only the test's own
    // sheet.
    const int ownHeight = cancelHeight(&elsewhere);

    // An aligned buffer with placement new puts both pages at the same address. Each page
    // therefore has to be destroyed by an explicit destructor call, never with delete.
    alignas(QWidget) unsigned char place[sizeof(QWidget)];
    auto* first = new (place) QWidget;
    Look::SetSheets(first, {"ProgressHelper"});
    const int firstHeight = cancelHeight(first);
    // Both values are read before the first page is destroyed. firstPolished being false shows
    // that the page went away unpolished, which is the case under test.
    const bool firstPolished = first->testAttribute(Qt::WA_WState_Polished);
    first->~QWidget();
    QVERIFY(firstHeight != ownHeight);
    QVERIFY(!firstPolished);

    auto* second = new (place) QWidget;
    second->setStyleSheet(own);
    // If styling depended on the page's address, this page would take the sheet of the page that
    // went away, and the height would differ from ownHeight.
    const int secondHeight = cancelHeight(second);
    second->~QWidget();
    QCOMPARE(secondHeight, ownHeight);
}
