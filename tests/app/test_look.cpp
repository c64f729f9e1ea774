// The look as the operator reads it, under the application style sheet:
// texts stand out from what is drawn behind them, the message box can be
// closed from its title row, a ticked device is told from an unticked one,
// the search button's text fits inside the button, and the sub-panels and
// sub-pages show their own pictures, frames and colours, not those of the
// panel or page that holds them.
#include "AppPaths.h"
#include "ChromaKeyDlg.h"
#include "CustomMsgBox.h"
#include "DestinationDlg.h"
#include "EdidDlg.h"
#include "FileDialog.h"
#include "GuiTest.h"
#include "ImageCrop.h"
#include "KSV_LayerGroupDlg.h"
#include "KSV_OpSetDlg.h"
#include "KSV_PicSetDlg.h"
#include "KSV_ShowVideoDlg.h"
#include "LayerPicSetTabDlg.h"
#include "LayerSettingDlg.h"
#include "LayerZoomDlg.h"
#include "Look.h"
#include "MachineCell.h"
#include "MachinePageDlg.h"
#include "MainWindow.h"
#include "MiscDlg.h"
#include "OpSetParts.h"
#include "OutputResoDlg.h"
#include "PictureParts.h"
#include "ProgressHelper.h"
#include "ProjectSession.h"
#include "ScheduleTaskDlg.h"
#include "StatusInfoDlg.h"
#include "TitleBar.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <cmath>
#include <functional>

namespace {
using GuiTest::countNear;

// Relative luminance and contrast ratio as the accessibility guidelines
// define them: 4.5 is their minimum for text, 3 for graphics.
double luminance(const QColor& c)
{
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pixels of the area for which the test holds.
int countWhere(const QRect& area, const std::function<bool(int x, int y)>& test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(x, y);
    return n;
}

// Pixels of the area that contrast with the colour at least by ratio.
int countContrasting(const QImage& image, const QRect& area, const QColor& color, double ratio)
{
    return countWhere(
        area, [&](int x, int y) { return contrast(image.pixelColor(x, y), color) >= ratio; });
}

// The same within the disc of the radius around centre (pixel centres count).
int countContrastingInDisc(const QImage& image, QPointF centre, double radius, const QColor& color,
                           double ratio)
{
    return countWhere(image.rect(), [&](int x, int y) {
        return std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) <= radius &&
               contrast(image.pixelColor(x, y), color) >= ratio;
    });
}

// Pixels of the area where the widget's picture differs from the image (by
// more than rounding) where the image is opaque.
int countUnlike(const QImage& shot, const QImage& image, const QRect& area)
{
    return countWhere(area, [&](int x, int y) {
        const QColor want = image.pixelColor(x, y);
        const QColor got = shot.pixelColor(x, y);
        return want.alpha() == 255 &&
               (std::abs(want.red() - got.red()) > 2 || std::abs(want.green() - got.green()) > 2 ||
                std::abs(want.blue() - got.blue()) > 2);
    });
}

const QColor kPercentText(255, 255, 0);
const QColor kTitleRow(46, 46, 46);
const QColor kFrame(0xef, 0x9c, 0x00);

// The centre of a part of the scroll bar, where the style sheet puts it.
QPoint scrollBarPart(QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    if (bar->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar).center();
}

// A bar in the dark look: 12 px thick, the handle dark in its grey frame, the
// arrow areas and the track in their colours, read from the bar's picture.
void verifyDarkScrollBar(QScrollBar* bar)
{
    const bool horizontal = bar->orientation() == Qt::Horizontal;
    QCOMPARE(horizontal ? bar->height() : bar->width(), 12);
    bar->setValue(bar->minimum());
    const QImage shot = bar->grab().toImage();
    const QPoint handle = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    QCOMPARE(shot.pixelColor(handle), QColor(0x23, 0x23, 0x29));
    // The handle's frame, along its thickness from the middle outwards.
    const QPoint out = horizontal ? QPoint(0, 1) : QPoint(1, 0);
    QPoint edge = handle;
    while (shot.rect().contains(edge) && shot.pixelColor(edge) == QColor(0x23, 0x23, 0x29))
        edge += out;
    QCOMPARE(shot.pixelColor(edge), QColor(0x52, 0x52, 0x52));
    QCOMPARE(shot.pixelColor(scrollBarPart(bar, QStyle::SC_ScrollBarAddPage)),
             QColor(0x45, 0x45, 0x51));
    QCOMPARE(shot.pixelColor(scrollBarPart(bar, QStyle::SC_ScrollBarSubLine)),
             QColor(0x12, 0x12, 0x15));
    QCOMPARE(shot.pixelColor(scrollBarPart(bar, QStyle::SC_ScrollBarAddLine)),
             QColor(0x12, 0x12, 0x15));
}

// A group framed as the sub-panels' groups are: 2 px of the accent, rounded
// corners, the title in the middle of the top edge.
void verifySubPanelFrame(QGroupBox* group)
{
    const QImage shot = group->grab().toImage();
    const int y = shot.height() * 2 / 3;
    const int right = shot.width() - 1;
    QCOMPARE(shot.pixelColor(0, y), kFrame);
    QCOMPARE(shot.pixelColor(1, y), kFrame);
    QVERIFY(shot.pixelColor(2, y) != kFrame);
    QCOMPARE(shot.pixelColor(right, y), kFrame);
    QCOMPARE(shot.pixelColor(right - 1, y), kFrame);
    QVERIFY(shot.pixelColor(right - 2, y) != kFrame);
    QVERIFY(shot.pixelColor(0, shot.height() - 1) != kFrame);  // a round corner
    // The title's ink above the frame's top line, in the middle.
    int top = 0;
    while (top < shot.height() && shot.pixelColor(8, top) != kFrame)
        ++top;
    QVERIFY2(top > 4 && top < shot.height() / 2, qPrintable(group->title()));
    int left = shot.width(), last = -1;
    for (int ty = 0; ty < top; ++ty)
        for (int x = 4; x < shot.width() - 4; ++x)
            if (contrast(shot.pixelColor(x, ty), QColor(64, 64, 64)) >= 3.0) {
                left = std::min(left, x);
                last = std::max(last, x);
            }
    QVERIFY2(last > left, qPrintable(group->title()));
    QVERIFY2(std::abs((left + last) / 2 - shot.width() / 2) <= 4,
             qPrintable(QStringLiteral("%1: %2..%3 of %4")
                            .arg(group->title())
                            .arg(left)
                            .arg(last)
                            .arg(shot.width())));
}

// The bounding box of the pixels where the widget's picture differs from the
// page button's picture drawn from its top left corner: the text's ink.
QRect inkOverImage(const QImage& shot, const QImage& image)
{
    QRect ink;
    // Clear of the rounded corners.
    for (int y = 6; y < shot.height() - 6; ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (countUnlike(shot, image, QRect(x, y, 1, 1)) != 0)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The bounding box of the pixels of the area that contrast with the colour
// at least by ratio.
QRect inkOver(const QImage& shot, const QRect& area, const QColor& background, double ratio)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (contrast(shot.pixelColor(x, y), background) >= ratio)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Qt's file dialog in the dark look: grey behind, the file list dark as the
// edits, the labels light, the buttons page buttons; opened in folder.
void verifyFileDialogLook(QFileDialog* dialog, const QString& folder)
{
    QCOMPARE(dialog->directory().absolutePath(), folder);
    const QImage shot = dialog->grab().toImage();
    QCOMPARE(shot.pixelColor(2, 2), QColor(46, 46, 46));
    for (const char* name : {"listView", "treeView"}) {
        auto* view = dialog->findChild<QAbstractItemView*>(QLatin1String(name));
        QVERIFY2(view, name);
        QCOMPARE(view->palette().color(QPalette::Base), QColor(0x24, 0x24, 0x24));
    }
    auto* shown = dialog->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
    const QImage list = shown->viewport()->grab().toImage();
    QCOMPARE(list.pixelColor(list.rect().center()), QColor(0x24, 0x24, 0x24));
    // Its folder and file-type lists open by the program's arrow.
    const QList<QComboBox*> lists = dialog->findChildren<QComboBox*>();
    QVERIFY(!lists.isEmpty());
    for (QComboBox* list : lists)
        QVERIFY2(list->property(Look::kLookProperty).toString().contains(QLatin1String("combo")),
                 qPrintable(list->objectName()));
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(label);
    QVERIFY(contrast(label->palette().color(QPalette::WindowText), QColor(46, 46, 46)) >= 7.0);
    auto* cancel = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
    QVERIFY(cancel);
    const QImage image(QStringLiteral(":/res/Image/HPageOff.png"));
    const QImage button = cancel->grab().toImage();
    QCOMPARE(countUnlike(button, image, QRect(0, 6, 4, cancel->height() - 12)), 0);
}

// Which of the layer panel's sub-panels a row looks at, by the layer panel's
// button that opens it.
QWidget* openSubPanel(LayerSettingDlg* panel, const QString& button)
{
    auto* b = panel->findChild<QPushButton*>(button);
    if (!b)
        return nullptr;
    b->click();
    for (QWidget* sub : {static_cast<QWidget*>(panel->findChild<LayerZoomDlg*>()),
                         static_cast<QWidget*>(panel->findChild<ChromaKeyDlg*>()),
                         static_cast<QWidget*>(panel->findChild<KSV_LayerGroupDlg*>())})
        if (sub->isVisible())
            return sub;
    return nullptr;
}
}  // namespace

class TestLook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void progressPercentReadable_data();
    void progressPercentReadable();
    void progressAndPreviewLookFromTheSheet();
    void msgBoxCloseButtonVisible();
    void cellTickVisible_data();
    void cellTickVisible();
    void searchButtonTextFits();
    void subPanelSwitchesShowOnOff_data();
    void subPanelSwitchesShowOnOff();
    void subPanelButtonsArePageButtons_data();
    void subPanelButtonsArePageButtons();
    void subPanelGroupsHaveAccentFrames_data();
    void subPanelGroupsHaveAccentFrames();
    void zoomEditsInTheEditLook();
    void statusVersionsInTheAccent();
    void canvasScrollBarsDark();
    void deviceRowScrollBarDark();
    void windowButtonsShowTheBar_data();
    void windowButtonsShowTheBar();
    void statusShowsSevenRows_data();
    void statusShowsSevenRows();
    void colourTemperatureListLook();
    void pictureTabsDrawnWithEdgeImages();
    void inputPanelGroupsFramedLikeTheOthers_data();
    void inputPanelGroupsFramedLikeTheOthers();
    void edidAdvancedGroupLikeItsPanel();
    void statusHeaderInTheTableFont();
    void resoLabelsFitTheirButtons();
    void calendarPopupInTheLook();
    void fileDialogInTheLook();

private:
    // The layer panel as the page holds it, with its sub-panels inside: the
    // panel's own rules are in effect around them.
    void showLayerPanel();
    QWidget host_;
    LayerSettingDlg* layerPanel_ = nullptr;
};

void TestLook::showLayerPanel()
{
    if (!layerPanel_) {
        layerPanel_ = new LayerSettingDlg(&host_);
        (new QHBoxLayout(&host_))->addWidget(layerPanel_);
        host_.resize(1240, 260);
    }
    // Each row opens its sub-panel from the layer controls.
    for (QWidget* sub : {static_cast<QWidget*>(layerPanel_->findChild<LayerZoomDlg*>()),
                         static_cast<QWidget*>(layerPanel_->findChild<ChromaKeyDlg*>()),
                         static_cast<QWidget*>(layerPanel_->findChild<KSV_LayerGroupDlg*>())})
        if (sub->isVisible())
            sub->close();
    host_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host_));
}

void TestLook::initTestCase()
{
    InitAppResources();
    QVERIFY(Look::ApplyStyleSheet());
}

void TestLook::progressPercentReadable_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("bar empty") << 0;
    QTest::newRow("text on the edge of the chunk") << 50;
    QTest::newRow("text on the chunk") << 80;
    QTest::newRow("bar full") << 99;
}

void TestLook::progressPercentReadable()
{
    QFETCH(int, value);
    // What the yellow percentage is drawn over: the bar without its text.
    QWidget owner;
    ProgressHelper progress(&owner, 1000, QStringLiteral("Inquire Machine Data."));
    QProgressBar* bar = progress.dialog()->findChild<QProgressBar*>();
    QVERIFY(bar);
    progress.dialog()->setValue(value);
    bar->setTextVisible(false);
    const QImage image = bar->grab().toImage();
    // Inside the 2 px white border and clear of its rounded corners.
    const QRect inner = image.rect().adjusted(10, 3, -10, -3);
    QVERIFY(!inner.isEmpty());
    QCOMPARE(countContrasting(image, inner, kPercentText, 4.5), inner.width() * inner.height());

    // Every pixel of the bar's images, wherever they fall under the text.
    for (const char* name : {":/res/Image/Chnl_BK.png", ":/res/Image/PrograssBkg.png"}) {
        const QImage tile{QString::fromLatin1(name)};
        QVERIFY2(!tile.isNull(), name);
        QCOMPARE(countContrasting(tile, tile.rect(), kPercentText, 4.5),
                 tile.width() * tile.height());
    }
}

// The progress dialog and the preview's controls write no style of their own:
// the sheets of the resources give them their look.
void TestLook::progressAndPreviewLookFromTheSheet()
{
    QWidget owner;
    ProgressHelper progress(&owner, 1000, QStringLiteral("Inquire Machine Data."));
    QProgressDialog* dialog = progress.dialog();
    QFile sheet(QStringLiteral(":/res/qss/ProgressHelper.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    QCOMPARE(dialog->styleSheet(), Look::FillPalette(QString::fromUtf8(sheet.readAll())));
    const QImage box = dialog->grab().toImage();
    QCOMPARE(box.pixelColor(2, 2), QColor(46, 46, 46));
    auto* label = dialog->findChild<QLabel*>();
    QVERIFY(label);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(235, 235, 235));

    KSV_ShowVideoDlg preview(nullptr);
    preview.resize(683, 359);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto* quality = preview.findChild<QComboBox*>(QStringLiteral("comboBox"));
    QVERIFY(quality);
    QVERIFY(quality->styleSheet().isEmpty());
    const QImage switchShot = quality->grab().toImage();
    QCOMPARE(switchShot.pixelColor(3, 3), QColor(64, 64, 64));
    QVERIFY(countNear(switchShot, QRect(0, 0, switchShot.width() - 20, switchShot.height()),
                      Look::Accent()) >= 20);
    QPushButton* connect = preview.findChild<QPushButton*>(QStringLiteral("connectButton"));
    QVERIFY(connect->styleSheet().isEmpty());
    const QImage connectShot = connect->grab().toImage();
    QVERIFY(countNear(connectShot, connectShot.rect(), QColor(235, 235, 235)) >= 20);
    connect->setEnabled(false);
    const QImage heldShot = connect->grab().toImage();
    // Held during an attempt: grey text on the lit picture.
    const QColor light(235, 235, 235);
    const QColor grey(128, 128, 128);
    QVERIFY(4 * countNear(heldShot, heldShot.rect(), light) <
            countNear(connectShot, connectShot.rect(), light));
    QVERIFY(countNear(heldShot, heldShot.rect(), grey) >
            countNear(connectShot, connectShot.rect(), grey) + 100);
}

void TestLook::msgBoxCloseButtonVisible()
{
    QWidget owner;
    auto* box = new CustomMsgBox(&owner, QStringLiteral("Tips"), QStringLiteral("Exit System?"),
                                 QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    auto* row = box->findChild<QWidget*>(QStringLiteral("titleRow"));
    auto* close = box->findChild<QPushButton*>(QStringLiteral("closeButton"));
    QVERIFY(row && close);
    QCOMPARE(row->size(), QSize(430, 33));
    const QRect button(close->mapTo(row, QPoint(0, 0)), close->size());
    QVERIFY(row->rect().contains(button));
    QVERIFY(button.left() > row->width() / 2);  // on the right of the row

    const QImage image = row->grab().toImage();
    QCOMPARE(image.pixelColor(2, 2), kTitleRow);
    // The cross: a clear mark on the row, not a few faint pixels.
    QVERIFY2(countContrasting(image, button, kTitleRow, 3.0) >= 40,
             qPrintable(QString::number(countContrasting(image, button, kTitleRow, 3.0))));
}

void TestLook::cellTickVisible_data()
{
    QTest::addColumn<bool>("current");
    QTest::newRow("current device (accent cell)") << true;
    QTest::newRow("other device (dark cell)") << false;
}

void TestLook::cellTickVisible()
{
    QFETCH(bool, current);
    MachineCell cell(nullptr);
    cell.setCurrent(current);
    cell.setOnline(true);
    cell.setCheckBtnVisible(true);
    cell.resize(240, 135);
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    auto* frame = cell.findChild<QFrame*>(QStringLiteral("frame"));
    auto* check = cell.findChild<QPushButton*>(QStringLiteral("checkButton"));
    QVERIFY(frame && check);
    const QColor cellColour = current ? Look::Accent() : QColor(46, 46, 46);
    const QRect area(check->mapTo(frame, QPoint(0, 0)), check->size());
    const QPointF centre = QRectF(area).center();

    check->setChecked(false);
    const QImage unticked = frame->grab().toImage();
    check->setChecked(true);
    const QImage ticked = frame->grab().toImage();

    // Unticked is an empty ring: the cell's own colour fills its middle, and
    // the ring stands out from the cell. Ticked fills the middle with a mark
    // that stands out from the cell.
    QCOMPARE(countContrastingInDisc(unticked, centre, 5, cellColour, 3.0), 0);
    QVERIFY(countContrasting(unticked, area, cellColour, 3.0) >= 20);
    const int mark = countContrastingInDisc(ticked, centre, 5, cellColour, 3.0);
    QVERIFY2(mark >= 20, qPrintable(QString::number(mark)));
    const int differing = countWhere(area, [&](int x, int y) {
        return contrast(ticked.pixelColor(x, y), unticked.pixelColor(x, y)) >= 3.0;
    });
    QVERIFY2(differing >= 30, qPrintable(QString::number(differing)));
}

void TestLook::searchButtonTextFits()
{
    DestinationDlg page(nullptr);
    page.resize(800, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* button = page.findChild<QPushButton*>(QStringLiteral("pushButton"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Search Destinations"));
    QCOMPARE(button->maximumSize(), QSize(180, 32));
    QCOMPARE(button->width(), 180);
    // The button's images cover it without repeating their left edge inside it.
    for (const char* image : {":/res/Image/HPageOff.png", ":/res/Image/HPageOn.png"})
        QVERIFY2(QImage(QString::fromLatin1(image)).width() >= button->width(), image);
    // A margin of at least 8 px to either edge.
    const int textWidth = QFontMetrics(button->font()).horizontalAdvance(button->text());
    QVERIFY2(textWidth <= button->width() - 2 * 8, qPrintable(QString::number(textWidth)));
}

void TestLook::subPanelSwitchesShowOnOff_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("name");
    QTest::newRow("zoom on/off") << "ZoomSetBtn"
                                 << "ZoomOnoffBtn";
    QTest::newRow("chroma key on/off") << "ColorKeyerBtn"
                                       << "pushButton";
}

// The switch is the on/off picture, at its own size, in both states.
void TestLook::subPanelSwitchesShowOnOff()
{
    QFETCH(QString, opener);
    QFETCH(QString, name);
    showLayerPanel();
    QWidget* sub = openSubPanel(layerPanel_, opener);
    QVERIFY(sub);
    auto* onOff = sub->findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(onOff && onOff->isCheckable());
    QCOMPARE(onOff->size(), QSize(70, 32));
    for (const bool on : {false, true}) {
        onOff->setChecked(on);
        const QImage image(on ? ":/res/Image/OnOff_on.png" : ":/res/Image/OnOff_off.png");
        QCOMPARE(image.size(), onOff->size());
        const QImage shot = onOff->grab().toImage();
        const int unlike = countUnlike(shot, image, image.rect());
        QVERIFY2(unlike == 0, qPrintable(QStringLiteral("%1 pixels unlike").arg(unlike)));
    }
}

void TestLook::subPanelButtonsArePageButtons_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("name");
    // The zoom panel's buttons share their names with the layer panel's
    // rotation buttons.
    QTest::newRow("zoom Reset") << "ZoomSetBtn" << QString() << "pushButton";
    QTest::newRow("zoom Match To Input") << "ZoomSetBtn" << QString() << "pushButton_2";
    QTest::newRow("chroma quick set") << "ColorKeyerBtn"
                                      << "quickSetGroupBox"
                                      << "13";
    QTest::newRow("layer group") << "LayerGroupBtn"
                                 << "*"
                                 << "3";
}

// Unchecked, the button shows the page button's picture: its lit left edge
// beside the text, from the picture's top left corner.
void TestLook::subPanelButtonsArePageButtons()
{
    QFETCH(QString, opener);
    QFETCH(QString, parent);
    QFETCH(QString, name);
    showLayerPanel();
    QWidget* sub = openSubPanel(layerPanel_, opener);
    QVERIFY(sub);
    QWidget* holder = sub;
    if (parent == QLatin1String("*"))
        holder = sub->findChild<QGroupBox*>();
    else if (!parent.isEmpty())
        holder = sub->findChild<QGroupBox*>(parent);
    QVERIFY(holder);
    auto* button = holder->findChild<QPushButton*>(name);
    QVERIFY(button && button->isVisible());
    button->setChecked(false);
    QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(235, 235, 235));
    const QImage image(QStringLiteral(":/res/Image/HPageOff.png"));
    QVERIFY(image.width() >= button->width() && image.height() >= button->height());
    const QImage shot = button->grab().toImage();
    // Clear of the rounded corners and of the text.
    const QRect edge(0, 6, 4, button->height() - 12);
    QVERIFY(!edge.isEmpty());
    const int unlike = countUnlike(shot, image, edge);
    QVERIFY2(unlike == 0, qPrintable(QStringLiteral("%1 pixels unlike").arg(unlike)));
}

void TestLook::subPanelGroupsHaveAccentFrames_data()
{
    QTest::addColumn<QString>("opener");
    QTest::newRow("zoom") << "ZoomSetBtn";
    QTest::newRow("chroma key") << "ColorKeyerBtn";
    QTest::newRow("layer group") << "LayerGroupBtn";
}

// Every group of the sub-panel is framed in the accent.
void TestLook::subPanelGroupsHaveAccentFrames()
{
    QFETCH(QString, opener);
    showLayerPanel();
    QWidget* sub = openSubPanel(layerPanel_, opener);
    QVERIFY(sub);
    const QList<QGroupBox*> groups = sub->findChildren<QGroupBox*>();
    QVERIFY(!groups.isEmpty());
    for (QGroupBox* group : groups) {
        const QImage shot = group->grab().toImage();
        const int y = shot.height() * 2 / 3;
        QVERIFY2(shot.pixelColor(0, y) == kFrame || shot.pixelColor(1, y) == kFrame,
                 qPrintable(group->title()));
        QVERIFY2(shot.pixelColor(shot.width() - 1, y) == kFrame ||
                     shot.pixelColor(shot.width() - 2, y) == kFrame,
                 qPrintable(group->title()));
    }
}

// HRange and VRange look like the other four edits of the zoom window, dark
// with the accent text.
void TestLook::zoomEditsInTheEditLook()
{
    showLayerPanel();
    QWidget* sub = openSubPanel(layerPanel_, QStringLiteral("ZoomSetBtn"));
    QVERIFY(sub);
    for (const char* name :
         {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4", "lineEdit_5", "lineEdit_6"}) {
        auto* edit = sub->findChild<QLineEdit*>(QLatin1String(name));
        QVERIFY2(edit, name);
        QCOMPARE(edit->palette().color(QPalette::Text), Look::Accent());
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(0x24, 0x24, 0x24));
    }
}

// The status sub-page inside the system page: the version texts in the
// accent at 12 points, not in the page's white bold captions, over the whole
// voltage table.
void TestLook::statusVersionsInTheAccent()
{
    ProjectSession project;
    MiscDlg page(nullptr, project);
    page.resize(1180, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* open =
        page.findChild<QPushButton*>(QStringLiteral("pushButton"), Qt::FindDirectChildrenOnly);
    QVERIFY(open);
    open->click();
    auto* status = page.findChild<StatusInfoDlg*>();
    QVERIFY(status && status->isVisible());
    for (const char* name : {"label", "label_2", "label_3", "label_4"}) {
        auto* label = status->findChild<QLabel*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        QVERIFY2(label, name);
        QCOMPARE(label->palette().color(QPalette::WindowText), Look::Accent());
        QCOMPARE(label->font().pointSize(), 12);
        QCOMPARE(label->font().weight(), Look::kWeight);
    }
    // All seven voltage rows in view.
    auto* table = status->findChild<QTableView*>();
    QVERIFY(table);
    QCOMPARE(table->model()->rowCount(), 7);
    QTRY_COMPARE(table->verticalScrollBar()->maximum(), 0);
    // The page's own groups keep their captions.
    auto* group = page.findChild<QGroupBox*>(QStringLiteral("groupBox_3"));
    QVERIFY(group);
    auto* sliderLabel = group->findChild<QLabel*>(QStringLiteral("label"));
    QVERIFY(sliderLabel);
    QCOMPARE(sliderLabel->palette().color(QPalette::WindowText), QColor(Qt::white));
    status->close();
}

// The canvas scrolls under dark 12 px bars, and the cell and zoom buttons
// that sit over its bottom right corner are whole beside them.
void TestLook::canvasScrollBarsDark()
{
    KSV_OpSetDlg page(nullptr);
    page.resize(1180, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QScrollArea* area = CanvasArea(&page);
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    QTRY_VERIFY(across->isVisible() && down->isVisible());
    for (QScrollBar* bar : {across, down}) {
        verifyDarkScrollBar(bar);
        if (QTest::currentTestFailed())
            return;
    }
    const QRect acrossRect(across->mapTo(area, QPoint(0, 0)), across->size());
    const QRect downRect(down->mapTo(area, QPoint(0, 0)), down->size());
    QList<QPushButton*> buttons{ZoomButton(&page, "in"), ZoomButton(&page, "out")};
    for (int i = 0; i < 4; ++i)
        if (CellButton(&page, i)->isVisible())
            buttons << CellButton(&page, i);
    for (QPushButton* b : buttons) {
        const QRect r(b->mapTo(area, QPoint(0, 0)), b->size());
        QCOMPARE(r.size(), QSize(48, 48));
        QVERIFY2(!r.intersects(acrossRect) && !r.intersects(downRect), qPrintable(b->objectName()));
    }
}

// A device page's row of cells scrolls sideways under the same dark bar.
void TestLook::deviceRowScrollBarDark()
{
    MachinePageDlg page(nullptr);
    page.resize(800, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* area = page.findChild<QScrollArea*>();
    QVERIFY(area && area->widget());
    area->widget()->resize(3 * page.width(), area->widget()->height());
    QScrollBar* bar = area->horizontalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    verifyDarkScrollBar(bar);
}

void TestLook::windowButtonsShowTheBar_data()
{
    QTest::addColumn<bool>("subPanel");
    QTest::newRow("window: minimise, maximise, close") << false;
    QTest::newRow("sub-panel: close") << true;
}

// Around each button's icon the bar's own colour shows: the window's grey,
// or through a sub-panel's clear bar whatever is behind the panel.
void TestLook::windowButtonsShowTheBar()
{
    QFETCH(bool, subPanel);
    QWidget owner;
    owner.resize(700, 200);
    // Dark behind a sub-panel, as the pages are.
    QPalette dark = owner.palette();
    dark.setColor(QPalette::Window, QColor(64, 64, 64));
    owner.setPalette(dark);
    owner.setAutoFillBackground(true);
    if (subPanel)
        (new QHBoxLayout(&owner))->addWidget(new ImageCrop(&owner));
    else
        new TitleBar(&owner);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    auto* bar = owner.findChild<TitleBar*>();
    QVERIFY(bar);
    const QList<QPushButton*> buttons = bar->findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), subPanel ? 1 : 3);
    const QImage shot = owner.grab().toImage();
    for (QPushButton* b : buttons) {
        const QRect r(b->mapTo(&owner, QPoint(0, 0)), b->size());
        QCOMPARE(r.size(), QSize(30, 30));
        const QColor around = shot.pixelColor(r.left() - 3, r.center().y());
        if (!subPanel)
            QCOMPARE(around, kTitleRow);
        for (const QPoint p : {r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1),
                               r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1),
                               QPoint(r.center().x(), r.top() + 1)})
            QVERIFY2(shot.pixelColor(p) == around,
                     qPrintable(QStringLiteral("%1 at %2,%3: %4 around %5")
                                    .arg(b->objectName())
                                    .arg(p.x() - r.left())
                                    .arg(p.y() - r.top())
                                    .arg(shot.pixelColor(p).name(), around.name())));
        // The icon itself is drawn.
        QVERIFY2(countContrasting(shot, r, around, 3.0) >= 10, qPrintable(b->objectName()));
    }
}

void TestLook::statusShowsSevenRows_data()
{
    QTest::addColumn<QString>("pack");
    QTest::newRow("English") << QString();
    QTest::newRow("Chinese") << "Chinese";
    QTest::newRow("traditional Chinese") << "ChineseTrad";
}

// Whatever the language, the voltage table shows its header and all seven
// rows whole, with no scroll bar, and the header sections are flat dark grey.
void TestLook::statusShowsSevenRows()
{
    QFETCH(QString, pack);
    ProjectSession project;
    MiscDlg page(nullptr, project);
    page.resize(1180, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* open =
        page.findChild<QPushButton*>(QStringLiteral("pushButton"), Qt::FindDirectChildrenOnly);
    QVERIFY(open);
    open->click();
    auto* status = page.findChild<StatusInfoDlg*>();
    QVERIFY(status && status->isVisible());
    auto* table = status->findChild<QTableView*>();
    QVERIFY(table);

    QTranslator translator;
    struct Remove {
        QTranslator* t;
        ~Remove() { QCoreApplication::removeTranslator(t); }
    } remove{&translator};
    if (!pack.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(LEDZ_LANGUAGE_DIR "/KSV_Z9050_%1.qm").arg(pack)));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QTRY_VERIFY(table->model()->headerData(0, Qt::Horizontal).toString() !=
                    QLatin1String("Electrical state"));
    }
    QHeaderView* header = table->horizontalHeader();
    QTRY_VERIFY2(table->rowViewportPosition(6) + table->rowHeight(6) <= table->viewport()->height(),
                 qPrintable(QStringLiteral("row 7 ends at %1 of %2")
                                .arg(table->rowViewportPosition(6) + table->rowHeight(6))
                                .arg(table->viewport()->height())));
    QVERIFY(!table->verticalScrollBar()->isVisible());
    QVERIFY(header->height() >= header->sizeHint().height());

    const QImage shot = header->grab().toImage();
    for (const QPoint p :
         {QPoint(4, 1), QPoint(4, shot.height() / 2), QPoint(4, shot.height() - 3)})
        QCOMPARE(shot.pixelColor(p), QColor(64, 64, 64));
    QVERIFY(countContrasting(shot, shot.rect(), QColor(64, 64, 64), 4.5) >= 20);  // its title
    status->close();
}

// The colour-temperature list: accent text on dark grey with the accent
// arrow picture; its popup dark text on the accent.
void TestLook::colourTemperatureListLook()
{
    LayerPicSetTabDlg tab(nullptr);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    auto* box = tab.findChild<QComboBox*>(QStringLiteral("comboBox"));
    QVERIFY(box);
    const QColor dark(64, 64, 64);
    const QImage shot = box->grab().toImage();
    for (const QPoint p : {QPoint(3, 3), QPoint(3, shot.height() - 4), QPoint(shot.width() - 4, 3),
                           QPoint(shot.width() / 2, 2)})
        QCOMPARE(shot.pixelColor(p), dark);
    const QRect text(0, 0, shot.width() - 20, shot.height());
    const QRect arrow(shot.width() - 20, 0, 20, shot.height());
    QVERIFY(countNear(shot, text, Look::Accent()) >= 20);
    // The arrow picture: an accent triangle 10 px wide and 6 px high.
    QRect drawn;
    countWhere(arrow, [&](int x, int y) {
        const QColor c = shot.pixelColor(x, y);
        if (c.red() > 100 && c.red() > c.blue() + 50)
            drawn |= QRect(x, y, 1, 1);
        return false;
    });
    QVERIFY2(
        drawn.width() >= 10 && drawn.width() <= 11 && drawn.height() >= 6 && drawn.height() <= 7,
        qPrintable(QStringLiteral("%1 x %2").arg(drawn.width()).arg(drawn.height())));

    box->showPopup();
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QImage popup = view->grab().toImage();
    const QRect row = view->visualRect(box->model()->index(0, 0));  // not the current item
    QVERIFY(row.isValid());
    QCOMPARE(popup.pixelColor(row.right() - 3, row.center().y()), Look::Accent());
    QVERIFY(countNear(popup, row, QColor(16, 16, 16)) >= 20);
    box->hidePopup();
}

// The picture page's tabs are drawn with the edge-button pictures: the
// current one lit, the others not, their edges as the pictures have them.
void TestLook::pictureTabsDrawnWithEdgeImages()
{
    KSV_PicSetDlg page(nullptr);
    page.resize(1180, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTabBar* bar = Tabs(&page)->tabBar();
    QCOMPARE(bar->currentIndex(), 0);
    const QImage on(QStringLiteral(":/res/Image/EdgeBtnOn.png"));
    const QImage off(QStringLiteral(":/res/Image/EdgeBtnOff.png"));
    QVERIFY(!on.isNull() && !off.isNull());
    const QImage shot = bar->grab().toImage();
    const auto same = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
               std::abs(a.blue() - b.blue()) <= 2;
    };
    for (int t = 0; t < 2; ++t) {
        const QImage& image = t == bar->currentIndex() ? on : off;
        const QRect r = bar->tabRect(t);
        const int y = r.center().y(), iy = image.height() / 2;
        for (int dx : {0, 1, 2, 8}) {
            QVERIFY2(same(shot.pixelColor(r.left() + dx, y), image.pixelColor(dx, iy)),
                     qPrintable(QStringLiteral("tab %1, %2 px from its left").arg(t).arg(dx)));
            QVERIFY2(same(shot.pixelColor(r.right() - dx, y),
                          image.pixelColor(image.width() - 1 - dx, iy)),
                     qPrintable(QStringLiteral("tab %1, %2 px from its right").arg(t).arg(dx)));
        }
        // The top edge, away from the rounded corners.
        QVERIFY(
            same(shot.pixelColor(r.center().x(), r.top()), image.pixelColor(image.width() / 2, 0)));
    }
    // The pictures differ where they meet the eye: the lit edge is the accent.
    QCOMPARE(on.pixelColor(0, on.height() / 2), kFrame);
    QVERIFY(off.pixelColor(0, off.height() / 2) != kFrame);
}

void TestLook::inputPanelGroupsFramedLikeTheOthers_data()
{
    QTest::addColumn<bool>("edid");
    QTest::newRow("crop") << false;
    QTest::newRow("EDID with its advanced group") << true;
}

// The crop and EDID panels' groups are framed and titled as the layer
// panel's sub-panels are, with white bold labels.
void TestLook::inputPanelGroupsFramedLikeTheOthers()
{
    QFETCH(bool, edid);
    QWidget host;
    host.resize(1180, 260);
    QWidget* panel = edid ? static_cast<QWidget*>(new EdidDlg(&host)) : new ImageCrop(&host);
    (new QHBoxLayout(&host))->addWidget(panel);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    if (edid) {
        auto* advance = panel->findChild<QPushButton*>(QStringLiteral("pushButton_3"));
        QVERIFY(advance);
        advance->click();
        QTRY_VERIFY(panel->findChild<QGroupBox*>(QStringLiteral("AdvGbox"))->isVisible());
    }
    const QList<QGroupBox*> groups = panel->findChildren<QGroupBox*>();
    QCOMPARE(groups.size(), edid ? 2 : 1);
    for (QGroupBox* group : groups) {
        QVERIFY(group->isVisible());
        verifySubPanelFrame(group);
        if (QTest::currentTestFailed())
            return;
        for (QLabel* label : group->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
            QVERIFY(label->font().bold());
        }
    }
}

// The EDID panel's advanced group: titled as the group around it, and its
// two names beside their fields in one row.
void TestLook::edidAdvancedGroupLikeItsPanel()
{
    QWidget host;
    host.resize(1180, 260);
    auto* panel = new EdidDlg(&host);
    (new QHBoxLayout(&host))->addWidget(panel);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    panel->findChild<QPushButton*>(QStringLiteral("pushButton_3"))->click();
    auto* adv = panel->findChild<QGroupBox*>(QStringLiteral("AdvGbox"));
    auto* box = panel->findChild<QGroupBox*>(QStringLiteral("EdidCfgGBox"));
    QTRY_VERIFY(adv->isVisible());
    QCOMPARE(adv->font(), box->font());
    // The title's ink, the same height in both groups, across the top line.
    const auto titleInk = [](QGroupBox* group) {
        const QImage shot = group->grab().toImage();
        int top = 0;
        while (top < shot.height() && shot.pixelColor(8, top) != kFrame)
            ++top;
        const QRect ink =
            inkOver(shot, QRect(12, 0, shot.width() - 24, top + 8), QColor(64, 64, 64), 3.0);
        return std::make_pair(ink, top);
    };
    const auto [boxTitle, boxTop] = titleInk(box);
    const auto [advTitle, advTop] = titleInk(adv);
    QVERIFY(!boxTitle.isEmpty() && !advTitle.isEmpty());
    QVERIFY2(
        std::abs(advTitle.height() - boxTitle.height()) <= 2,
        qPrintable(QStringLiteral("%1 against %2").arg(advTitle.height()).arg(boxTitle.height())));
    QVERIFY2(std::abs((advTitle.center().y() - advTop) - (boxTitle.center().y() - boxTop)) <= 2,
             qPrintable(QStringLiteral("title centre %1 px from the frame, the panel's %2")
                            .arg(advTitle.center().y() - advTop)
                            .arg(boxTitle.center().y() - boxTop)));
    // "Hblank", its field, "Vblank", its field: one row, each name by its field.
    QWidget* row[] = {adv->findChild<QLabel*>(QStringLiteral("label_4")),
                      adv->findChild<QLineEdit*>(QStringLiteral("lineEdit_4")),
                      adv->findChild<QLabel*>(QStringLiteral("label_5")),
                      adv->findChild<QLineEdit*>(QStringLiteral("lineEdit_5"))};
    for (QWidget* w : row)
        QVERIFY(w && w->isVisible());
    for (int i = 0; i < 3; ++i) {
        QVERIFY(std::abs(row[i]->geometry().center().y() - row[i + 1]->geometry().center().y()) <=
                2);
        QVERIFY(row[i]->geometry().right() < row[i + 1]->geometry().left());
    }
    for (int i : {0, 2}) {
        auto* label = static_cast<QLabel*>(row[i]);
        const int textRight = label->geometry().left() + label->contentsMargins().left() +
                              label->fontMetrics().horizontalAdvance(label->text());
        const int gap = row[i + 1]->geometry().left() - textRight;
        QVERIFY2(gap <= 12, qPrintable(QStringLiteral("%1: %2 px").arg(label->text()).arg(gap)));
    }
}

// The status table's header in the table's font, drawn in it, inside the
// main window as the operator opens it.
void TestLook::statusHeaderInTheTableFont()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QPushButton*>(QStringLiteral("pushButton_8"))->click();
    auto* page = window.findChild<MiscDlg*>();
    QVERIFY(page);
    page->findChild<QPushButton*>(QStringLiteral("pushButton"), Qt::FindDirectChildrenOnly)
        ->click();
    auto* status = page->findChild<StatusInfoDlg*>();
    QVERIFY(status && status->isVisible());
    auto* table = status->findChild<QTableView*>();
    QHeaderView* header = table->horizontalHeader();
    const QFont font = Look::Font(12);
    QCOMPARE(header->font().family(), font.family());
    QCOMPARE(header->font().pointSize(), 12);
    QCOMPARE(header->font().weight(), Look::kWeight);
    // The title as the table's font draws it, white on the section's grey:
    // as wide, as high and as heavy as what the header shows.
    const QString title = table->model()->headerData(0, Qt::Horizontal).toString();
    const QColor grey(64, 64, 64);
    const QImage shot = header->grab().toImage();
    const QRect section(header->sectionViewportPosition(0) + 2, 1, header->sectionSize(0) - 4,
                        shot.height() - 2);
    QImage drawn(shot.size(), QImage::Format_RGB32);
    drawn.setDotsPerMeterX(qRound(header->logicalDpiX() / 0.0254));
    drawn.setDotsPerMeterY(qRound(header->logicalDpiY() / 0.0254));
    drawn.fill(grey);
    {
        QPainter p(&drawn);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(section, Qt::AlignCenter, title);
    }
    const QRect ink = inkOver(shot, section, grey, 4.5);
    const QRect want = inkOver(drawn, section, grey, 4.5);
    const int mass = countContrasting(shot, section, grey, 4.5);
    const int wantMass = countContrasting(drawn, section, grey, 4.5);
    QVERIFY2(std::abs(ink.width() - want.width()) <= 3 &&
                 std::abs(ink.height() - want.height()) <= 2 &&
                 std::abs(mass - wantMass) <= wantMass / 8,
             qPrintable(QStringLiteral("%1 x %2 px, %3 px of ink; the table's font: %4 x %5, %6")
                            .arg(ink.width())
                            .arg(ink.height())
                            .arg(mass)
                            .arg(want.width())
                            .arg(want.height())
                            .arg(wantMass)));
    status->close();
}

// Every resolution name, the longest ones too, lies inside its button clear
// of the picture's lit left edge and of the right edge.
void TestLook::resoLabelsFitTheirButtons()
{
    // As narrow as the layout lets it be: the output panel's row gives the
    // buttons little more than they ask for.
    QWidget host;
    host.resize(100, 300);
    auto* panel = new OutputResoDlg(&host);
    (new QHBoxLayout(&host))->addWidget(panel);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QImage off(QStringLiteral(":/res/Image/HPageOff.png"));
    const QImage on(QStringLiteral(":/res/Image/HPageOn.png"));
    int seen = 0;
    for (QPushButton* b : panel->findChildren<QPushButton*>()) {
        if (!b->property("resoButton").toBool() || !b->isVisible())
            continue;
        ++seen;
        const QImage shot = b->grab().toImage();
        const QRect ink = inkOverImage(shot, b->isChecked() ? on : off);
        QVERIFY2(!ink.isEmpty(), qPrintable(b->text()));
        QVERIFY2(ink.left() >= 8 && ink.right() <= b->width() - 1 - 8,
                 qPrintable(QStringLiteral("%1: ink %2..%3 in %4 px")
                                .arg(b->text())
                                .arg(ink.left())
                                .arg(ink.right())
                                .arg(b->width())));
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 2 * 8 <= b->width(),
                 qPrintable(b->text()));
    }
    QCOMPARE(seen, 17);
}

// The schedule's calendar pop-up, opened in the main window: the title row
// grey, the day names whole, the days light on dark, the chosen day in the
// accent.
void TestLook::calendarPopupInTheLook()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QPushButton*>(QStringLiteral("pushButton_8"))->click();
    auto* misc = window.findChild<MiscDlg*>();
    misc->findChild<QPushButton*>(QStringLiteral("pushButton_3"), Qt::FindDirectChildrenOnly)
        ->click();
    auto* page = misc->findChild<ScheduleTaskDlg*>();
    QVERIFY(page && page->isVisible());
    auto* edit = page->findChild<QDateTimeEdit*>(QStringLiteral("dateTimeEdit"));
    QVERIFY(edit);
    QCalendarWidget* calendar = edit->calendarWidget();
    QVERIFY(calendar);
    // The operator clicks the arrow at the edit's right end.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 8, edit->height() / 2));
    QTRY_VERIFY(calendar->isVisible());
    const QImage shot = calendar->grab().toImage();
    auto* bar = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    QVERIFY(bar);
    const QRect barRect(bar->mapTo(calendar, QPoint(0, 0)), bar->size());
    QCOMPARE(shot.pixelColor(barRect.left() + 2, barRect.center().y()), QColor(46, 46, 46));
    QCOMPARE(shot.pixelColor(barRect.right() - 2, barRect.center().y()), QColor(46, 46, 46));
    // The month and year in the accent.
    QVERIFY(countWhere(barRect, [&](int x, int y) {
                return contrast(shot.pixelColor(x, y), Look::Accent()) < 1.2;
            }) > 20);
    auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(view);
    const QImage days = view->viewport()->grab().toImage();
    QAbstractItemModel* model = view->model();
    // The day names whole in their columns (the first row holds them).
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString name = model->index(0, c).data().toString();
        QVERIFY2(view->fontMetrics().horizontalAdvance(name) + 4 <= view->columnWidth(c),
                 qPrintable(name));
    }
    const QModelIndex chosen = view->currentIndex();
    QVERIFY(chosen.isValid());
    const QRect chosenRect = view->visualRect(chosen);
    QCOMPARE(days.pixelColor(chosenRect.left() + 2, chosenRect.top() + 2), Look::Accent());
    // Another day of the shown month, away from the chosen one: light on dark.
    const QModelIndex other = model->index(chosen.row() == 3 ? 4 : 3, 3);
    const QRect otherRect = view->visualRect(other);
    QCOMPARE(days.pixelColor(otherRect.left() + 2, otherRect.top() + 2), QColor(0x24, 0x24, 0x24));
    QVERIFY(countContrasting(days, otherRect, QColor(0x24, 0x24, 0x24), 7.0) > 10);
    calendar->parentWidget()->close();
}

// The file dialog: Qt's own, in the dark look with page buttons, opened in
// the home folder at first.
void TestLook::fileDialogInTheLook()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    FileDialog files;
    qputenv("HOME", oldHome);
    QWidget page;
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Looked at once it is open, then cancelled whatever was found.
    bool looked = false;
    auto* poll = new QTimer(&page);
    connect(poll, &QTimer::timeout, &page, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        verifyFileDialogLook(dialog, QDir(home.path()).absolutePath());
        looked = true;
        dialog->reject();
    });
    poll->start(10);
    QVERIFY(files.OpenFileName(&page, QStringLiteral("Open File"), QStringLiteral("(*.KPrj)"))
                .isEmpty());
    QVERIFY(looked);
}

LEDZ_GUI_TEST_MAIN(TestLook)
#include "test_look.moc"
