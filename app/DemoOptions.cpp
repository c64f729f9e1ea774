#include "DemoOptions.h"

#include "MainWindow.h"
#include "MiddleHandler.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>

namespace {
// A sub-panel that a page opens in place of its own controls: the page's
// panel that holds it (by class), the buttons that may open it, the first
// one enabled being clicked (none: the panel is always shown), and the
// sub-panel's class.
struct SubPanel {
    const char* owner;
    std::array<const char*, 3> buttons;
    const char* panel;
};

// The pages by the names of --page, the buttons of the main window that
// open them and, for the system page's sub-pages, the system page's button
// that opens the sub-page; for the sub-panels, the sub-panel, opened once
// the device is read back: they show its values and some are only offered
// for what the device has (an EDID for a port that takes one).
struct PageButton {
    const char* name;
    const char* button;
    const char* subPageButton;
    SubPanel subPanel;
};
const PageButton kPages[] = {
    {"picture", "PicSet_Btn", nullptr, {}},
    {"output", "Output_Btn", nullptr, {}},
    {"layers", "pushButton_4", nullptr, {}},
    {"input", "pushButton_3", nullptr, {}},
    {"presets", "pushButton_5", nullptr, {}},
    {"comm", "pushButton_6", nullptr, {}},
    {"misc", "pushButton_8", nullptr, {}},
    {"status", "pushButton_8", "pushButton", {}},
    {"logo", "pushButton_8", "pushButton_2", {}},
    {"schedule", "pushButton_8", "pushButton_3", {}},
    {"zoom", "pushButton_4", nullptr, {"LayerSettingDlg", {"ZoomSetBtn"}, "LayerZoomDlg"}},
    {"chroma", "pushButton_4", nullptr, {"LayerSettingDlg", {"ColorKeyerBtn"}, "ChromaKeyDlg"}},
    {"group", "pushButton_4", nullptr, {"LayerSettingDlg", {"LayerGroupBtn"}, "KSV_LayerGroupDlg"}},
    {"reso", "Output_Btn", nullptr, {"OpParamSet", {"OPRESOBTN"}, "OutputResoDlg"}},
    {"crop", "pushButton_3", nullptr, {"InputSrcSetDlg", {"pushButton"}, "ImageCrop"}},
    {"edid",
     "pushButton_3",
     nullptr,
     {"InputSrcSetDlg", {"pushButton_4", "pushButton_5", "pushButton_6"}, "EdidDlg"}},
    {"hdmirange", "pushButton_3", nullptr, {"InputSrcSetDlg", {"pushButton_7"}, "HDMIRGBColorDlg"}},
    {"colour", "PicSet_Btn", nullptr, {"KSV_PicSetDlg", {}, "ColorManagementDlg"}},
    {"preview", "", nullptr, {}},
};

// The page's place in kPages, -1 for a name it does not hold.
int pageIndex(const QString& name)
{
    for (int i = 0; i < int(std::size(kPages)); ++i)
        if (name == QLatin1String(kPages[i].name))
            return i;
    return -1;
}

// Clicks the page's button and, for a sub-page, the system page's button
// that shows it.
void openPage(MainWindow* window, const PageButton& page)
{
    if (auto* b = window->findChild<QPushButton*>(QLatin1String(page.button)))
        b->click();
    if (!page.subPageButton)
        return;
    if (auto* misc = window->findChild<QWidget*>(QStringLiteral("MiscDlg")))
        if (auto* b = misc->findChild<QPushButton*>(QLatin1String(page.subPageButton),
                                                    Qt::FindDirectChildrenOnly))
            b->click();
}

// The shown widget of the class inside the window (the input page and the
// layer view's input column are both input panels: the one on screen).
QWidget* shownWidget(QWidget* inside, const char* className)
{
    for (QWidget* w : inside->findChildren<QWidget*>())
        if (w->inherits(className) && w->isVisible())
            return w;
    return nullptr;
}

// Opens the page's sub-panel as the operator does, through the first of its
// buttons that is enabled. False when the panel is not on screen afterwards.
bool openSubPanel(MainWindow* window, const SubPanel& sub)
{
    QWidget* owner = shownWidget(window, sub.owner);
    if (!owner)
        return false;
    for (const char* name : sub.buttons) {
        if (!name)
            break;
        auto* b = owner->findChild<QPushButton*>(QLatin1String(name));
        if (b && b->isVisible() && b->isEnabled()) {
            b->click();
            break;
        }
    }
    return shownWidget(owner, sub.panel) != nullptr;
}

// Deeper than the window's widget tree.
constexpr int kLayoutLevels = 24;

// Saves the window as it is drawn, then ends the event loop without the exit
// question, so nothing is saved to the project. Layouts asked for by the last
// redraw are done first, each level of the widget tree asking the one above
// it: the picture shows the window settled, not a few turns before it.
void saveScreenshot(QWidget* window, const QString& file)
{
    for (int level = 0; level < kLayoutLevels; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const bool saved = window->grab().save(file, "PNG");
    if (!saved)
        std::fprintf(stderr, "Cannot write the screenshot %s\n", qPrintable(file));
    QCoreApplication::exit(saved ? 0 : 1);
}

void scheduleScreenshot(QWidget* window, const QString& file, double seconds)
{
    QTimer::singleShot(static_cast<int>(seconds * 1000), window,
                       [window, file] { saveScreenshot(window, file); });
}

// Runs then once ready holds and every frame sent is acknowledged, one turn
// of the event loop later: the pages redraw coalesced, once per turn.
void whenSettled(QObject* context, std::function<bool()> ready, std::function<void()> then)
{
    MiddleHandler* h = MiddleHandler::GetInstance();
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [h, poll, ready, then] {
        if (!ready() || h->PendingShortFrames() != 0 || h->PendingLongFrames() != 0)
            return;
        poll->stop();
        poll->deleteLater();
        QTimer::singleShot(0, then);
    });
    poll->start(50);
}

// The communication page selects the first device it finds and reads it
// back; once that read-back has ended and every frame is acknowledged, the
// pages show the device's values and then runs. A device that never answers
// ends the program with an error when giveUp is set.
void afterReadBack(MainWindow* window, bool giveUp, std::function<void()> then)
{
    // Generous: on a machine busy with other work the search and the read-back
    // can take several times their usual few seconds.
    constexpr int kGiveUpMs = 60000;
    auto ended = std::make_shared<bool>(false);
    auto done = std::make_shared<bool>(false);
    QObject::connect(MiddleHandler::GetInstance(), &MiddleHandler::SigUIRefreshRequstCmdEnd, window,
                     [ended] { *ended = true; });
    whenSettled(
        window, [ended] { return *ended; },
        [done, then] {
            *done = true;
            then();
        });
    if (!giveUp)
        return;
    QTimer::singleShot(kGiveUpMs, window, [done] {
        if (*done)
            return;
        std::fprintf(stderr, "No device was read back within %d s: no screenshot\n",
                     kGiveUpMs / 1000);
        QCoreApplication::exit(1);
    });
}

// The picture of the page as the device's values show on it: the network
// icon as the next status tick draws it (the device is online by now).
void screenshotNow(MainWindow* window, const QString& file)
{
    QMetaObject::invokeMethod(window, "On_StatusOnLine");
    QTimer::singleShot(0, window, [window, file] { saveScreenshot(window, file); });
}
}  // namespace

bool DemoOptions::parse(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption shotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a PNG of the main window and quit."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption afterOption(QStringLiteral("screenshot-after"),
                                         QStringLiteral("Seconds to wait before the screenshot."),
                                         QStringLiteral("SECONDS"), QStringLiteral("2"));
    const QCommandLineOption pageOption(
        QStringLiteral("page"),
        QStringLiteral("Open this page: picture, output, layers, input, presets, comm or misc; "
                       "a sub-page of the system page: status, logo or schedule; a sub-panel, "
                       "once the first device is read back: zoom, chroma, group, reso, crop, "
                       "edid, hdmirange or colour; or the output preview: preview."),
        QStringLiteral("NAME"));
    parser.addOption(shotOption);
    parser.addOption(afterOption);
    const QCommandLineOption languageOption(
        QStringLiteral("language"),
        QStringLiteral("Switch the language at start: english, chinese or chinesetrad."),
        QStringLiteral("NAME"));
    parser.addOption(pageOption);
    parser.addOption(languageOption);
    parser.process(app);
    const QStringList languages{QStringLiteral("english"), QStringLiteral("chinese"),
                                QStringLiteral("chinesetrad")};
    language_ = languages.indexOf(parser.value(languageOption));
    if (parser.isSet(languageOption) && language_ < 0) {
        std::fprintf(stderr, "Unknown language %s\n\n%s", qPrintable(parser.value(languageOption)),
                     qPrintable(parser.helpText()));
        return false;
    }
    if (parser.isSet(pageOption)) {
        page_ = pageIndex(parser.value(pageOption));
        if (page_ < 0) {
            std::fprintf(stderr, "Unknown page %s\n\n%s", qPrintable(parser.value(pageOption)),
                         qPrintable(parser.helpText()));
            return false;
        }
    }
    shot_ = parser.isSet(shotOption);
    file_ = parser.value(shotOption);
    after_ = parser.value(afterOption).toDouble();
    return true;
}

void DemoOptions::applyLanguage(MainWindow& window) const
{
    // Every start is in English already.
    if (language_ > 0)
        window.On_sigLanguageChange(static_cast<LANGUAGE_TYPE>(language_));
}

void DemoOptions::start(MainWindow* window) const
{
    if (page_ < 0) {
        if (shot_)
            scheduleScreenshot(window, file_, after_);
        return;
    }
    const PageButton* page = &kPages[page_];
    // The preview plays the streams of the selected device's video board:
    // its picture is taken after the given time, once the streams have had
    // that long to start.
    if (!*page->button) {
        window->On_sigVideoShow();
        QWidget* preview = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("KSV_ShowVideoDlg"))
                preview = w;
        if (shot_)
            scheduleScreenshot(preview ? preview : window, file_, after_);
        return;
    }
    openPage(window, *page);
    const bool shot = shot_;
    const QString file = file_;
    if (!page->subPanel.owner) {
        if (shot)
            afterReadBack(window, true, [window, file] { screenshotNow(window, file); });
        return;
    }
    afterReadBack(window, shot, [window, page, shot, file] {
        if (!openSubPanel(window, page->subPanel)) {
            std::fprintf(stderr, "The %s panel cannot be opened on this device\n", page->name);
            if (shot)
                QCoreApplication::exit(1);
            return;
        }
        // A panel may ask the device for its values as it opens.
        if (shot)
            whenSettled(
                window, [] { return true; }, [window, file] { screenshotNow(window, file); });
    });
}
