// The one main window: frameless, 1366 x 768, with the shared title bar, a
// column of seven page buttons beside a stack of six pages, and the output
// preview window of its own. It also switches the language, applies the
// style sheet, loads the start-up project and asks before the program ends,
// and it runs the USB control keyboard: hot-plug, key reports, combinations.
#pragma once

#include "LanguageType.h"
#include "UsbDeviceChange.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>
#include <memory>
#include <vector>

class DestinationDlg;
class InputSrcSetDlg;
class KSV_OpSetDlg;
class KSV_PicSetDlg;
class KSV_ShowVideoDlg;
class MiscDlg;
class PresetDlg;
class ProjectSession;
class QPushButton;
class QTimer;
class TitleBar;
class UsbHotplug;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

public slots:
    void On_SigUIRefreshAllCfg();
    void On_SigUIRefreshOutputReso();
    void On_StatusOnLine();
    void On_sigLanguageChange(LANGUAGE_TYPE LanguageType);
    void On_sigVideoShow();
    void On_sigMachineOnOffLine(bool bOnLine);
    void On_sigInquireMachineData();
    void On_sigConnectEthBoard(QString EthIp);
    void UiRefreshAll();
    // A USB device came or went, from Windows' device notifications or from
    // the Linux hot-plug layer.
    void On_UsbDeviceChange(const UsbDeviceChange& change);

private slots:
    void On_SigUIRefreshSyncLock(int Status);
    void on_PicSet_Btn_clicked();
    void on_Output_Btn_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_8_clicked();
    void On_SigUsbNormalToPc(QByteArray Qdata);

protected:
    // The body of the window does not drag it: only the title bar does.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray& eventType, void* message, long* result) override;
#endif

private:
    void initWindow();
    void createTitleBar();
    void createPages();
    // The output preview, the one part of the window built when first
    // wanted rather than with it: it loads the video libraries, which cost
    // the start's first frame time and tens of MiB that most sessions never
    // use. What the device reported for it before then (its video board's
    // stream format) the window keeps and hands to it here, as it builds it.
    KSV_ShowVideoDlg* preview();
    void loadStyleSheet();
    void loadStartupProject();
    // After Ok in "Exit System?": runs the event loop until the link has sent
    // everything asked and the processors' answers are in. False when a
    // processor did not answer and its commands were given up.
    bool sendEverythingAsked();
    void showPage(QWidget* page, int caption);

    // The control keyboard.
    void registerDeviceNotify();
    // True when the ids are the keyboard's and it was opened (or closed).
    bool openUsbKeyboard(int vendorId, int productId, bool remove);
    // 0 lock toggle, 2 freeze toggle, 5 take; other kinds do nothing.
    void HandlerKeyCombination(int kind);
    void dispatchKey(int key);

    Ui::MainWindow* ui;
    // The current project's life: the start-up project, the system page's
    // project commands (the page is handed the session) and the save at exit.
    std::unique_ptr<ProjectSession> project_;
    TitleBar* titleBar_ = nullptr;
    KSV_PicSetDlg* picSetDlg_ = nullptr;
    KSV_OpSetDlg* opSetDlg_ = nullptr;
    InputSrcSetDlg* inputSrcSetDlg_ = nullptr;
    PresetDlg* presetDlg_ = nullptr;
    DestinationDlg* destinationDlg_ = nullptr;
    MiscDlg* miscDlg_ = nullptr;
    KSV_ShowVideoDlg* showVideoDlg_ = nullptr;
    bool exiting_ = false;  // the exit's commands are going out
    int videoFormat_ = -1;  // the last stream format reported, -1 none yet
    std::vector<QPushButton*> pageButtons_;
    QTimer* statusTimer_ = nullptr;
    bool onLine_ = false;

    // Title-bar status: the network icon's tx/rx phase and the on-line state
    // its last tick saw; the sync-lock icon's first report and last state.
    bool netPhase_ = false;
    bool lastOnLine_ = false;
    bool firstSyncLock_ = true;
    bool lastSyncLock_ = false;

    // Every second keyboard arrival since start or the last removal reads the
    // selected device back (one plug-in arrives twice).
    bool arrivalToggle_ = true;
#ifndef Q_OS_WIN
    std::unique_ptr<UsbHotplug> usbHotplug_;
#endif
};

// The project path named by the settings file "Config_ksv4.xml" in the
// application directory, or an empty text.
QString projectPathFromConfig();
