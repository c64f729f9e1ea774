// The shared widgets as the operator sees them under the application's
// style sheet, and the palette that the sheets name their colours by.

#include "AppPaths.h"
#include "GuiTest.h"
#include "Look.h"
#include "ProgressHelper.h"

#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>
#include <functional>

namespace {
constexpr int kLongPeriod = 60000;

// Pixels of the area for which the test holds.
int countWhere(const QRect& area, const std::function<bool(int x, int y)>& test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(x, y);
    return n;
}

// Pixels of the area within 24 of the colour in each channel: text ink is
// smoothed at its edges.
int countNear(const QImage& image, const QRect& area, const QColor& colour)
{
    return countWhere(area, [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::abs(c.red() - colour.red()) <= 24 &&
               std::abs(c.green() - colour.green()) <= 24 &&
               std::abs(c.blue() - colour.blue()) <= 24;
    });
}

QRect areaIn(const QWidget* child, const QWidget* window)
{
    return QRect(child->mapTo(window, QPoint(0, 0)), child->size());
}
}  // namespace

class TestWidgetLook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void progressDialogAsShown_data();
    void progressDialogAsShown();
};

void TestWidgetLook::initTestCase()
{
    InitAppResources();
    QVERIFY(Look::ApplyStyleSheet());
}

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
    QTRY_COMPARE(dialog->value(), 30);

    const QImage shot = dialog->grab().toImage();
    const QColor background(46, 46, 46);
    QCOMPARE(shot.pixelColor(2, 2), background);

    auto* label = dialog->findChild<QLabel*>();
    QVERIFY(label);
    const QRect labelArea = areaIn(label, dialog);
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
    for (int x : {barArea.left(), barArea.left() + 1, barArea.right() - 1, barArea.right()})
        QCOMPARE(shot.pixelColor(x, middle), QColor(Qt::white));
    QVERIFY(shot.pixelColor(barArea.left() + 2, middle) != QColor(Qt::white));
    QVERIFY(countNear(shot, barArea, QColor(255, 255, 0)) >= 20);
    progress.stopProgressDialog();
}

LEDZ_GUI_TEST_MAIN(TestWidgetLook)
#include "test_widgetlook.moc"
