#include "MainWindow.h"

#include "ui_MainWindow.h"

#include "AppPaths.h"
#include "CustomMsgBox.h"
#include "DestinationDlg.h"
#include "DeviceLog.h"
#include "InputNames.h"
#include "InputSrcSetDlg.h"
#include "KSV_OpSetDlg.h"
#include "KSV_PicSetDlg.h"
#include "KSV_ShowVideoDlg.h"
#include "KeyLamps.h"
#include "KeyReport.h"
#include "Look.h"
#include "MiddleHandler.h"
#include "MiscDlg.h"
#include "PresetDlg.h"
#include "ProjectSession.h"
#include "SendCommand.h"
#include "TitleBar.h"
#include "WorkModeNames.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#ifdef Q_OS_WIN
#include <windows.h>

#include <dbt.h>  // after windows.h, whose types it needs
#else
#include "UsbHotplug.h"
#endif

namespace {
Q_LOGGING_CATEGORY(lcApp, "ledz.app", QtInfoMsg)

// The translator now installed, or the one whose pack failed to load.
QTranslator* g_translator = nullptr;

const char* const kLanguagePacks[] = {
    "/Language/KSV_Z9050_English.qm",
    "/Language/KSV_Z9050_Chinese.qm",
    "/Language/KSV_Z9050_ChineseTrad.qm",
};

// Qt's own texts (the file dialog's labels, the standard buttons) come from
// Qt's translations of the pack's language, loaded beside it: without them
// Qt's dialogs stay English on the Chinese screens.
QTranslator* g_qtTranslator = nullptr;
const char* const kQtLocales[] = {"en", "zh_CN", "zh_TW"};

// Qt's translations where Qt was installed, or in "translations" beside the
// program where it was deployed with its Qt libraries.
bool LoadQtTranslation(QTranslator* translator, const char* locale)
{
    const QString name = QStringLiteral("qtbase_") + QLatin1String(locale);
    return translator->load(name, QLibraryInfo::location(QLibraryInfo::TranslationsPath)) ||
           translator->load(name, AppDirPath() + QStringLiteral("/translations"));
}

// Title-bar captions of the pages, in page-button order.
const char* const kPageCaptions[] = {
    QT_TRANSLATE_NOOP("MainWindow", "PICTURE"),   QT_TRANSLATE_NOOP("MainWindow", "OUTPUT"),
    QT_TRANSLATE_NOOP("MainWindow", "INPUT"),     QT_TRANSLATE_NOOP("MainWindow", "LAYERS"),
    QT_TRANSLATE_NOOP("MainWindow", "SAVE/LOAD"), QT_TRANSLATE_NOOP("MainWindow", "COMM."),
    QT_TRANSLATE_NOOP("MainWindow", "MISC."),
};
enum PageButton { kPicture, kOutput, kInput, kLayers, kPresets, kComm, kMisc, kPageButtons };

const QString kNetworkError = QStringLiteral(":/res/Image/network-error.png");
constexpr int kStatusPeriodMs = 800;

// The USB control keyboard; the roles of its keys are in KeyReport.h.
constexpr int kKeyboardVendorId = 0x080A;
constexpr int kKeyboardProductId = 0x96FF;

#ifdef Q_OS_WIN
// The device of a Windows device-interface notification, from the ids in its
// name ("...VID_080A&PID_96FF..."): the four characters after each marker,
// read as hexadecimal. False when a marker is missing.
bool ChangeOfDeviceName(const QString& name, bool arrived, UsbDeviceChange* change)
{
    const int vid = name.indexOf(QLatin1String("VID_"));
    const int pid = name.indexOf(QLatin1String("PID_"));
    if (vid < 0 || pid < 0)
        return false;
    change->vendorId = HexToInt(name.mid(vid + 4, 4));
    change->productId = HexToInt(name.mid(pid + 4, 4));
    change->arrived = arrived;
    return true;
}
#endif

}  // namespace

QString projectPathFromConfig()
{
    return ProjectSession::CurrentProject();
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), ui(new Ui::MainWindow), project_(std::make_unique<ProjectSession>())
{
    // Before the form's widgets exist: a change of window flags restyles
    // every widget of the window once more.
    setWindowFlags(Qt::FramelessWindowHint);
    ui->setupUi(this);
    initWindow();
    loadStartupProject();
    On_sigLanguageChange(LANGUAGE_ENGLISH);  // every start is in English

    statusTimer_ = new QTimer(this);
    connect(statusTimer_, SIGNAL(timeout()), this, SLOT(On_StatusOnLine()));
    statusTimer_->start(kStatusPeriodMs);

    connect(MiddleHandler::GetInstance(), SIGNAL(SigUIRefreshSyncLock(int)), this,
            SLOT(On_SigUIRefreshSyncLock(int)));
    connect(MiddleHandler::GetInstance(), SIGNAL(SigUsbNormalToPc(QByteArray)), this,
            SLOT(On_SigUsbNormalToPc(QByteArray)));

    // Widget tests build the window without touching the network.
    if (qEnvironmentVariableIsEmpty("LEDZ_NO_SEARCH"))
        destinationDlg_->StartSearch();

    // A keyboard attached at start is opened at once; later ones on hot-plug.
    openUsbKeyboard(kKeyboardVendorId, kKeyboardProductId, false);
    registerDeviceNotify();
}

MainWindow::~MainWindow()
{
    // A window that goes without its exit's wait (the process ends another
    // way) leaves commands the wall never gets: said, as the operator's work.
    const MiddleHandler* link = MiddleHandler::GetInstance();
    const int unsent = link->PendingShortFrames() + link->PendingLongFrames();
    if (unsent > 0)
        qCWarning(lcApp, "The window closed with %d commands not sent to the processors", unsent);
    delete ui;
}

void MainWindow::initWindow()
{
    setWindowTitle(QStringLiteral("LED-Z7050"));
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(0, 0, 1366, 768);

    pageButtons_ = {ui->PicSet_Btn,   ui->Output_Btn,   ui->pushButton_3, ui->pushButton_4,
                    ui->pushButton_5, ui->pushButton_6, ui->pushButton_8};
    const QFont font = Look::Font(14);
    for (QPushButton* button : pageButtons_) {
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setFont(font);
        Look::SetLook(button, "page");
    }

    // Before the pages: each widget is then polished once, by the one sheet.
    loadStyleSheet();
    createTitleBar();
    createPages();
    MiddleHandler::GetInstance();
}

void MainWindow::createTitleBar()
{
    titleBar_ = new TitleBar(this);
    titleBar_->setIcon(QStringLiteral(":/KESTRAVOL.ico"));
    titleBar_->setLabelText(TitleBar::kTitleText, QStringLiteral("LED-Z7050"));
    titleBar_->setStatusIcon(TitleBar::kNetworkIcon, kNetworkError);
}

void MainWindow::createPages()
{
    // Built in the stack that holds them: moving a built page into it
    // restyles every widget of the page once more.
    QStackedWidget* stack = ui->stackedWidget;
    picSetDlg_ = new KSV_PicSetDlg(stack);
    opSetDlg_ = new KSV_OpSetDlg(stack);
    inputSrcSetDlg_ = new InputSrcSetDlg(stack);
    presetDlg_ = new PresetDlg(stack);
    destinationDlg_ = new DestinationDlg(stack);
    miscDlg_ = new MiscDlg(stack, *project_);

    // In creation order. The stack shows the first page it is given, which
    // polishes every widget of it at once: the output and layer page, the
    // one shown at start, goes in first and the picture page before it.
    stack->addWidget(opSetDlg_);
    stack->insertWidget(0, picSetDlg_);
    for (QWidget* page :
         std::initializer_list<QWidget*>{inputSrcSetDlg_, presetDlg_, destinationDlg_, miscDlg_})
        stack->addWidget(page);
    stack->setCurrentWidget(opSetDlg_);
    ui->Output_Btn->setChecked(true);
    on_Output_Btn_clicked();

    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->setSpacing(10);
    for (QPushButton* button : pageButtons_)
        buttonColumn->addWidget(button);
    auto* row = new QHBoxLayout;
    row->addLayout(buttonColumn);
    row->addWidget(stack);
    auto* outer = new QVBoxLayout;
    outer->addLayout(row);
    outer->setContentsMargins(0, titleBar_->geometry().bottom(), 0, 0);
    ui->centralWidget->setLayout(outer);
    setCentralWidget(ui->centralWidget);

    connect(miscDlg_, SIGNAL(sigUIRefreshAll()), this, SLOT(UiRefreshAll()));
    connect(miscDlg_, SIGNAL(sigSysWorkModeChange(SystemWorkingMode)), presetDlg_,
            SLOT(On_sigSysWorkModeChange(SystemWorkingMode)));
    connect(miscDlg_, SIGNAL(sigLanguageChange(LANGUAGE_TYPE)), this,
            SLOT(On_sigLanguageChange(LANGUAGE_TYPE)));
    connect(miscDlg_, SIGNAL(sigVideoShow()), this, SLOT(On_sigVideoShow()));
    connect(inputSrcSetDlg_, SIGNAL(SigRenameInputSrc(int, QString)), opSetDlg_,
            SLOT(On_SigRenameInputSrc(int, QString)));
    connect(opSetDlg_, SIGNAL(SigRenameToInputSrc(int, QString)), inputSrcSetDlg_,
            SLOT(On_SigRenameToInputSrc(int, QString)));
    connect(inputSrcSetDlg_, SIGNAL(SigInputTileEnable(int, bool)), opSetDlg_,
            SLOT(On_SigInputTileEnable(int, bool)));
    connect(inputSrcSetDlg_, SIGNAL(SigChangeInputSubSrc(int, int)), opSetDlg_,
            SLOT(On_SigChangeInputSubSrc(int, int)));
    connect(MiddleHandler::GetInstance(), SIGNAL(SigUIRefreshOutputReso()), this,
            SLOT(On_SigUIRefreshOutputReso()));
    // Kept for the preview, which follows the reports itself once built.
    connect(MiddleHandler::GetInstance(), &MiddleHandler::SigIpBoardVideoFormat, this,
            [this](int format) { videoFormat_ = format; });
    connect(destinationDlg_, SIGNAL(sigMachineOnOffLine(bool)), this,
            SLOT(On_sigMachineOnOffLine(bool)));
    connect(destinationDlg_, SIGNAL(sigInquireMachineData()), this,
            SLOT(On_sigInquireMachineData()));
    connect(destinationDlg_, SIGNAL(sigConnectEthBoard(QString)), this,
            SLOT(On_sigConnectEthBoard(QString)));
}

KSV_ShowVideoDlg* MainWindow::preview()
{
    if (!showVideoDlg_) {
        showVideoDlg_ = new KSV_ShowVideoDlg(nullptr);
        // The right half of the window, below the title bar, half its height.
        const QRect frame = frameGeometry();
        showVideoDlg_->setGeometry(frame.width() / 2, 50, frame.width() / 2,
                                   (frame.height() - 50) / 2);
        if (videoFormat_ >= 0)
            showVideoDlg_->On_SigIpBoardVideoFormat(videoFormat_);
    }
    return showVideoDlg_;
}

void MainWindow::loadStyleSheet()
{
    Look::ApplyStyleSheet();
}

void MainWindow::loadStartupProject()
{
    if (project_->LoadStartupProject(this))
        UiRefreshAll();
}

void MainWindow::On_SigUIRefreshAllCfg()
{
    const MData* data = MiddleHandler::GetInstance()->GetCurrentMData();
    const int switcherType = data->M_SwitcherType;
    QString text = tr(WorkModeNames::ModeName(data->M_AllCfg.workMode, switcherType));
    switch (data->M_OutputData.M_OutputResoCfg.outputMode) {
    case DVI_MODE:
        text += QStringLiteral(": DVI");
        break;
    case HDMI_MODE:
        if (switcherType == 0)
            text += tr(": HDMI");
        else if (switcherType == 1)
            text += tr(": DP");
        break;
    default:
        break;
    }
    titleBar_->setLabelText(TitleBar::kStatusText, text);
}

void MainWindow::On_SigUIRefreshOutputReso()
{
    On_SigUIRefreshAllCfg();
}

void MainWindow::On_StatusOnLine()
{
    if (onLine_) {
        titleBar_->setStatusIcon(TitleBar::kNetworkIcon,
                                 netPhase_ ? QStringLiteral(":/res/Image/netstatus-rx.png")
                                           : QStringLiteral(":/res/Image/netstatus-tx.png"));
        netPhase_ = !netPhase_;
        lastOnLine_ = true;
    } else if (lastOnLine_) {
        titleBar_->setStatusIcon(TitleBar::kNetworkIcon, kNetworkError);
        lastOnLine_ = false;
    }
}

void MainWindow::On_SigUIRefreshSyncLock(int Status)
{
    if (!firstSyncLock_ && Status == static_cast<int>(lastSyncLock_))
        return;
    firstSyncLock_ = false;
    titleBar_->setStatusIcon(TitleBar::kSyncLockIcon,
                             Status != 0 ? QStringLiteral(":/res/Image/tongbu.png") : QString());
    lastSyncLock_ = Status != 0;
}

void MainWindow::On_sigLanguageChange(LANGUAGE_TYPE LanguageType)
{
    if (g_translator) {
        qApp->removeTranslator(g_translator);
        delete g_translator;
    }
    if (g_qtTranslator) {
        qApp->removeTranslator(g_qtTranslator);
        delete g_qtTranslator;
        g_qtTranslator = nullptr;
    }
    g_translator = new QTranslator;
    QString path;
    if (LanguageType >= LANGUAGE_ENGLISH && LanguageType <= LANGUAGE_CHINESETRAD) {
        path = AppDirPath() + QString::fromLatin1(kLanguagePacks[LanguageType]);
        auto qt = std::make_unique<QTranslator>();
        if (LoadQtTranslation(qt.get(), kQtLocales[LanguageType])) {
            g_qtTranslator = qt.release();
            qApp->installTranslator(g_qtTranslator);
        } else {
            qCWarning(lcApp, "Qt's translations for %s not found", kQtLocales[LanguageType]);
        }
    }
    // Without a pack no translator is installed: the source texts show.
    if (g_translator->load(path, QString(), QString(), QString()))
        qApp->installTranslator(g_translator);

    ui->pushButton_6->setText(tr("通讯设置"));
    ui->pushButton_8->setText(tr("Misc"));
    ui->pushButton_3->setText(tr("输入设置"));
    ui->pushButton_4->setText(tr("模式"));
    ui->Output_Btn->setText(tr("输出设置"));
    ui->pushButton_5->setText(tr("预设"));
    ui->PicSet_Btn->setText(tr("图像设置"));

    for (int i = 0; i < kPageButtons; ++i)
        if (pageButtons_[i]->isChecked())
            titleBar_->setLabelText(TitleBar::kCaptionText, tr(kPageCaptions[i]));
    // The system page's buttons show the language in force, also when it
    // was not chosen with them (the start in a language).
    miscDlg_->ShowLanguage(LanguageType);
    On_SigUIRefreshAllCfg();
}

void MainWindow::showPage(QWidget* page, int caption)
{
    ui->stackedWidget->setCurrentWidget(page);
    titleBar_->setLabelText(TitleBar::kCaptionText, tr(kPageCaptions[caption]));
}

void MainWindow::on_PicSet_Btn_clicked()
{
    showPage(picSetDlg_, kPicture);
}

void MainWindow::on_Output_Btn_clicked()
{
    opSetDlg_->setMode(0);
    showPage(opSetDlg_, kOutput);
}

void MainWindow::on_pushButton_3_clicked()
{
    showPage(inputSrcSetDlg_, kInput);
}

void MainWindow::on_pushButton_4_clicked()
{
    opSetDlg_->setMode(1);
    showPage(opSetDlg_, kLayers);
}

void MainWindow::on_pushButton_5_clicked()
{
    showPage(presetDlg_, kPresets);
}

void MainWindow::on_pushButton_6_clicked()
{
    showPage(destinationDlg_, kComm);
}

void MainWindow::on_pushButton_8_clicked()
{
    showPage(miscDlg_, kMisc);
}

void MainWindow::UiRefreshAll()
{
    On_SigUIRefreshAllCfg();
    picSetDlg_->UiRefreshAll();
    opSetDlg_->UiRefreshAll();
    inputSrcSetDlg_->UiRefreshAll();
    miscDlg_->UiRefreshAll();
    // Nothing else tells the preset page of a project's working mode: without
    // this, a switcher project showed no source row until a device answered.
    presetDlg_->UiRefreshAll();
}

void MainWindow::On_sigMachineOnOffLine(bool bOnLine)
{
    onLine_ = bOnLine;
    if (!bOnLine && showVideoDlg_)
        showVideoDlg_->StopVideo();
}

void MainWindow::On_sigInquireMachineData()
{
    opSetDlg_->ResetCells();
    ResetKeyLamps();
}

void MainWindow::On_sigConnectEthBoard(QString EthIp)
{
    preview()->ConnectVideoShow(EthIp, true);
    miscDlg_->EnableEthOutput(EthIp);
}

void MainWindow::On_sigVideoShow()
{
    preview()->setVisible(!preview()->isVisible());
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    event->ignore();
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area(0, 0, width(), height());
    painter.setBrush(Look::WindowGrey());
    painter.drawRect(area);
    painter.setPen(QPen(Look::Dark(), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(area);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    if (titleBar_)
        titleBar_->resize(width(), TitleBar::kHeight);
    event->ignore();
}

bool MainWindow::sendEverythingAsked()
{
    MiddleHandler* link = MiddleHandler::GetInstance();
    if (link->AllSent())
        return true;
    // The event loop runs on: acknowledgements, replies and the pages go on
    // while the link sends what is queued, pauses and all. A processor that
    // does not answer is given up by the link's own rule, which ends the wait.
    QEventLoop sending;
    QTimer answers;
    answers.setSingleShot(true);
    bool givenUp = false;
    connect(link, &MiddleHandler::SigNetworkTimeOut, &sending, [&givenUp] { givenUp = true; });
    connect(link, &MiddleHandler::SigAllSent, &sending, [&] {
        // The processors answer their last command just after acknowledging
        // it: the record saved is the one that holds those answers.
        if (link->AllSent())
            answers.start(MiddleHandler::kReadBackQuietMs);
    });
    connect(&answers, &QTimer::timeout, &sending, [&] {
        if (link->AllSent())
            sending.quit();
    });
    sending.exec();
    return !givenUp;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (exiting_) {
        // Asked again while the exit's commands go out: the first exit goes on.
        event->ignore();
        return;
    }
    CustomMsgBox box(this, tr("Tips"), tr("Exit System?"),
                     QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
    if (box.exec() != QDialogButtonBox::Ok) {
        event->ignore();
        return;
    }
    // What the operator asked before leaving still reaches the wall.
    exiting_ = true;
    const bool sent = sendEverythingAsked();
    exiting_ = false;
    if (!sent) {
        CustomMsgBox lost(this, tr("Tips"),
                          tr("The Machine Did Not Answer, Settings May Not Be Applied.") +
                              QLatin1Char('\n') + tr("Exit System?"),
                          QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                          QDialogButtonBox::Cancel);
        if (lost.exec() != QDialogButtonBox::Ok) {
            event->ignore();
            return;
        }
    }
    // The record as the operator left it goes into the current project; when
    // it cannot, the session asks whether to leave all the same.
    if (!project_->SaveAtExit(this)) {
        event->ignore();
        return;
    }
    if (showVideoDlg_)
        showVideoDlg_->close();
    event->accept();
}

void MainWindow::registerDeviceNotify()
{
#ifdef Q_OS_WIN
    // Device interfaces of all classes: the class below does not restrict them.
    DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
    filter.dbcc_size = sizeof(filter);
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = {0x745A17A0, 0x74D3, 0x11D0,
                             {0xB6, 0xFE, 0x00, 0xA0, 0xC9, 0x0F, 0x57, 0xDA}};
    if (!RegisterDeviceNotificationW(reinterpret_cast<HANDLE>(winId()), &filter,
                                     DEVICE_NOTIFY_WINDOW_HANDLE |
                                         DEVICE_NOTIFY_ALL_INTERFACE_CLASSES))
        DeviceWarning("RegisterDeviceNotification failed!!");
#else
    usbHotplug_ = std::make_unique<UsbHotplug>();
    connect(usbHotplug_.get(), &UsbHotplug::sigDeviceChange, this, &MainWindow::On_UsbDeviceChange);
    if (!usbHotplug_->start())
        DeviceWarning("RegisterDeviceNotification failed!!");
#endif
}

#ifdef Q_OS_WIN
bool MainWindow::nativeEvent(const QByteArray&, void* message, long*)
{
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_DEVICECHANGE)
        return false;
    DeviceLog("Recv Event ");
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(msg->lParam);
    const auto deviceName = [header] {
        return QString::fromWCharArray(
            reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(header)->dbcc_name);
    };
    UsbDeviceChange change;
    switch (msg->wParam) {
    case DBT_DEVICEARRIVAL:
        if (header && header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE) {
            const QString name = deviceName();
            if (ChangeOfDeviceName(name, true, &change))
                On_UsbDeviceChange(change);
            DeviceLog("设备插入%s", name.toUtf8().constData());
        }
        DeviceLog("DBT_DEVICEARRIVAL");
        break;
    case DBT_DEVICEREMOVECOMPLETE:
        if (header && header->dbch_devicetype == DBT_DEVTYP_VOLUME &&
            reinterpret_cast<const DEV_BROADCAST_VOLUME*>(header)->dbcv_flags == 0)
            DeviceLog("USB_delete");
        else if (header && header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE &&
                 ChangeOfDeviceName(deviceName(), false, &change))
            On_UsbDeviceChange(change);
        DeviceLog("DBT_DEVICEREMOVECOMPLETE");
        break;
    case DBT_DEVICETYPESPECIFIC:
        DeviceLog("DBT_DEVICETYPESPECIFIC ");
        break;
    default:
        break;
    }
    return false;
}
#endif

void MainWindow::On_UsbDeviceChange(const UsbDeviceChange& change)
{
    if (!openUsbKeyboard(change.vendorId, change.productId, !change.arrived))
        return;
    if (!change.arrived) {
        arrivalToggle_ = true;
    } else if (arrivalToggle_) {
        arrivalToggle_ = false;
    } else {
        miscDlg_->InquireMachineData();
        arrivalToggle_ = true;
    }
}

bool MainWindow::openUsbKeyboard(int vendorId, int productId, bool remove)
{
    if (vendorId != kKeyboardVendorId || productId != kKeyboardProductId)
        return false;
    MiddleHandler* handler = MiddleHandler::GetInstance();
    if (remove) {
        handler->CloseUsbPort();
        titleBar_->setStatusIcon(TitleBar::kKeyboardIcon, QString());
        return true;
    }
    if (!handler->OpenUsbPort(kKeyboardVendorId, kKeyboardProductId))
        return false;
    const uint8_t attached = 1;
    SendCommand(&attached, SEND_USBCONNECTCMD, nullptr, QString());
    ResetKeyLamps();
    titleBar_->setStatusIcon(TitleBar::kKeyboardIcon, QStringLiteral(":/res/Image/keyboardok.png"));
    return true;
}

void MainWindow::On_SigUsbNormalToPc(QByteArray Qdata)
{
    const KeyReportActions actions = DecodeKeyReport(Qdata, KeyLamps().keyboardLocked);
    if (actions.gate == KeyReportActions::TooShort) {
        DeviceLog("Key report of %d bytes ignored", Qdata.size());
        return;
    }
    if (!isEnabled() || actions.gate == KeyReportActions::Locked)
        return;
    DeviceLog("On_SigUsbNormalToPc");

    if (actions.combination == kCombinationTake)
        DeviceLog("HandlerKeyCombination");
    if (actions.combination != kCombinationNone)
        HandlerKeyCombination(actions.combination);
    for (const KeyPress& press : actions.keys) {
        if (press.groupFirst >= 0)
            SelectLampInGroup(press.groupFirst, press.groupLast, press.key);
        dispatchKey(press.key);
    }
    if (actions.flush)
        FlushKeyLamps();
}

void MainWindow::HandlerKeyCombination(int kind)
{
    switch (kind) {
    case kCombinationLock:
        SetLockLamp(!KeyLamps().keyboardLocked);
        break;
    case kCombinationFreeze: {
        SetFreezeLamp(!KeyLamps().freezeOn, true);
        // Logged only: the keyboard learns of the freeze by its lamp.
        const uint8_t frozen = KeyLamps().freezeOn;
        SendCommand(&frozen, SEND_USBFREEZECMD, nullptr, QString());
        break;
    }
    case kCombinationTake:
        DeviceLog("CK_USBKEYTAKE SEND_TAKECMD before");
        SendCommand(nullptr, SEND_TAKECMD, nullptr, QString());
        DeviceLog("CK_USBKEYTAKE SEND_TAKECMD after");
        break;
    default:
        break;
    }
}

void MainWindow::dispatchKey(int key)
{
    if (key >= kFirstPresetKey && key <= kLastPresetKey)
        presetDlg_->ClickPresetByKey(key);
    else if (key == kQuickTakeKey)
        opSetDlg_->QuickTake();
}
