#include "DemoOptions.h"

#include "MainWindow.h"
#include "MiddleHandler.h"
#include "MiscDlg.h"
#include "VideoPlayer.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCommandLineParser>
#include <QGroupBox>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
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

// The system page's language buttons, English first (LANGUAGE_TYPE's order).
constexpr int kFirstLanguageButton = 11;

// Generous: on a machine busy with other work the search, the read-back and
// the start of the preview's streams can take several times their usual few
// seconds.
constexpr int kGiveUpMs = 60000;

// The page's place in kPages, -1 for a name it does not hold.
int pageIndex(const QString& name)
{
    for (int i = 0; i < int(std::size(kPages)); ++i)
        if (name == QLatin1String(kPages[i].name))
            return i;
    return -1;
}

// The main window's own page button: the pages in its stack name some of
// theirs pushButton_N too.
QPushButton* pageButton(QWidget* window, const char* name)
{
    auto* stack = window->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    for (QPushButton* b : window->findChildren<QPushButton*>(QLatin1String(name)))
        if (!stack || !stack->isAncestorOf(b))
            return b;
    return nullptr;
}

// The system page's own button, not one of its sub-pages' of the same name:
// the page's buttons sit on it or in its group boxes.
QPushButton* systemPageButton(QWidget* window, const QString& name)
{
    auto* misc = window->findChild<MiscDlg*>();
    if (!misc)
        return nullptr;
    for (QPushButton* b : misc->findChildren<QPushButton*>(name)) {
        QWidget* holder = b->parentWidget();
        if (holder == misc || (qobject_cast<QGroupBox*>(holder) && holder->parentWidget() == misc))
            return b;
    }
    return nullptr;
}

// Clicks the page's button and, for a sub-page, the system page's button
// that shows it.
void openPage(QWidget* window, const PageButton& page)
{
    if (auto* b = pageButton(window, page.button))
        b->click();
    if (page.subPageButton)
        if (auto* b = systemPageButton(window, QLatin1String(page.subPageButton)))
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
bool openSubPanel(QWidget* window, const SubPanel& sub)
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

// Ends the program with an error when done has not been set within
// kGiveUpMs.
void giveUpUnless(QObject* context, std::shared_ptr<bool> done, const char* what)
{
    QTimer::singleShot(kGiveUpMs, context, [done, what] {
        if (*done)
            return;
        std::fprintf(stderr, "%s within %d s: no screenshot\n", what, kGiveUpMs / 1000);
        QCoreApplication::exit(1);
    });
}

// Runs then once ready holds and every frame sent is acknowledged, after
// whatever was posted before that moment (the pages' coalesced redraws, the
// replies still queued). Replies, acknowledgements and the sender's give-ups
// are all handled by this thread's event loop, so the state changes only as
// the loop goes round: it is looked at each time the loop is about to wait
// for more.
void whenSettled(QObject* context, std::function<bool()> ready, std::function<void()> then)
{
    MiddleHandler* h = MiddleHandler::GetInstance();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, context,
        [h, connection, context, ready, then] {
            if (!ready() || h->PendingShortFrames() != 0 || h->PendingLongFrames() != 0)
                return;
            QObject::disconnect(*connection);
            QMetaObject::invokeMethod(context, then, Qt::QueuedConnection);
        });
}

// The communication page selects the first device it finds and reads it
// back; once the device has ended that read-back and every frame is
// acknowledged, the pages show the device's values and then runs. A device
// that never answers ends the program with an error when giveUp is set.
void afterReadBack(MainWindow* window, bool giveUp, std::function<void()> then)
{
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
    if (giveUp)
        giveUpUnless(window, done, "No device was read back");
}

// Runs then right after the window's next status tick, the one repeating
// timer of its own: the picture shows the network icon as that tick draws it
// (the device is online by now).
void afterStatusTick(MainWindow* window, std::function<void()> then)
{
    for (QTimer* t : window->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!t->isActive() || t->isSingleShot())
            continue;
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(t, &QTimer::timeout, window, [connection, then] {
            QObject::disconnect(*connection);
            then();
        });
        return;
    }
    then();
}

void screenshotAfterStatusTick(MainWindow* window, const QString& file)
{
    afterStatusTick(window, [window, file] { saveScreenshot(window, file); });
}

// Runs then once every stream of the preview shows its first picture.
void whenStreamsPlay(QWidget* preview, std::function<void()> then)
{
    const QList<VideoMediaPlayer*> players = preview->findChildren<VideoMediaPlayer*>();
    auto allPlay = [players] {
        return !players.isEmpty() && std::all_of(players.begin(), players.end(), [](auto* p) {
            return p->state() == Video::Playing;
        });
    };
    if (allPlay()) {
        then();
        return;
    }
    auto done = std::make_shared<bool>(false);
    for (VideoMediaPlayer* p : players)
        QObject::connect(p, &VideoMediaPlayer::playing, preview, [allPlay, done, then] {
            if (*done || !allPlay())
                return;
            *done = true;
            then();
        });
}

// The output preview, a window of its own.
QWidget* previewWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("KSV_ShowVideoDlg"))
            return w;
    return nullptr;
}
}  // namespace

int DemoOptions::parse(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The LED-Z7050 control tool, shown on a page or photographed."));
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays this help."));
    const QCommandLineOption shotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a PNG of the main window and quit."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption afterOption(
        QStringLiteral("screenshot-after"),
        QStringLiteral("Without --page: seconds to wait before the screenshot."),
        QStringLiteral("SECONDS"), QStringLiteral("2"));
    const QCommandLineOption pageOption(
        QStringLiteral("page"),
        QStringLiteral("Open this page: picture, output, layers, input, presets, comm or misc; "
                       "a sub-page of the system page: status, logo or schedule; a sub-panel, "
                       "once the first device is read back: zoom, chroma, group, reso, crop, "
                       "edid, hdmirange or colour; or the output preview: preview."),
        QStringLiteral("NAME"));
    const QCommandLineOption languageOption(
        QStringLiteral("language"),
        QStringLiteral("Switch the language at start: english, chinese or chinesetrad."),
        QStringLiteral("NAME"));
    parser.addOptions({helpOption, shotOption, afterOption, pageOption, languageOption});
    const auto usageError = [&parser](const QString& reason) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(reason), qPrintable(parser.helpText()));
        return 2;
    };
    // Answered by returning, not by QCommandLineParser's exit(), as the
    // program does.
    if (!parser.parse(app.arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(helpOption)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    const QStringList languages{QStringLiteral("english"), QStringLiteral("chinese"),
                                QStringLiteral("chinesetrad")};
    language_ = languages.indexOf(parser.value(languageOption));
    if (parser.isSet(languageOption) && language_ < 0)
        return usageError(QStringLiteral("Unknown language ") + parser.value(languageOption));
    if (parser.isSet(pageOption)) {
        page_ = pageIndex(parser.value(pageOption));
        if (page_ < 0)
            return usageError(QStringLiteral("Unknown page ") + parser.value(pageOption));
    }
    shot_ = parser.isSet(shotOption);
    file_ = parser.value(shotOption);
    after_ = parser.value(afterOption).toDouble();
    return -1;
}

void DemoOptions::applyLanguage(MainWindow& window) const
{
    // Every start is in English already.
    if (language_ <= 0)
        return;
    const QString name = QStringLiteral("pushButton_%1").arg(kFirstLanguageButton + language_);
    if (QPushButton* b = systemPageButton(&window, name))
        b->click();
}

void DemoOptions::start(MainWindow* window) const
{
    const bool shot = shot_;
    const QString file = file_;
    if (page_ < 0) {
        if (shot)
            QTimer::singleShot(static_cast<int>(after_ * 1000), window,
                               [window, file] { saveScreenshot(window, file); });
        return;
    }
    const PageButton* page = &kPages[page_];
    if (!*page->button) {
        // The system page's button for the preview sits in a group that is
        // never shown, and is enabled only once a video board is known: the
        // window's own slot opens the preview now, before the streams start,
        // so that they are asked for pictures of its size from the first.
        window->On_sigVideoShow();
        QWidget* preview = previewWindow();
        if (!shot)
            return;
        if (!preview) {
            std::fprintf(stderr, "The preview did not open: no screenshot\n");
            QTimer::singleShot(0, window, [] { QCoreApplication::exit(1); });
            return;
        }
        auto done = std::make_shared<bool>(false);
        whenStreamsPlay(preview, [preview, file, done] {
            *done = true;
            QTimer::singleShot(0, preview, [preview, file] { saveScreenshot(preview, file); });
        });
        giveUpUnless(preview, done, "The preview's streams did not play");
        return;
    }
    openPage(window, *page);
    if (!page->subPanel.owner) {
        if (shot)
            afterReadBack(window, true,
                          [window, file] { screenshotAfterStatusTick(window, file); });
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
                window, [] { return true; },
                [window, file] { screenshotAfterStatusTick(window, file); });
    });
}
