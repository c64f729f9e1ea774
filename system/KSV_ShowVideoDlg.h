// The output preview: a frameless window of its own (no parent) that plays
// the two H.264 streams of the processor's video board side by side, with a
// "Connect" button that starts or restarts them and a stream-quality switch
// that asks the processor for another resolution.
//
// An attempt to start the streams disables both controls until a stream
// plays, or until the player timer (30 s) gives them back. A stream that ends
// is started again 15 s later when the main window asked for reconnecting
// and no attempt is running.
#pragma once

#include <QDialog>
#include <QString>

class Delay;
class ProgressHelper;
class QPushButton;
class QStatusBar;
class QTimer;
class TitleBar;
class VideoInstance;
class VideoMedia;
class VideoMediaPlayer;
class VideoWidget;

namespace Ui {
class KSV_ShowVideoDlg;
}

class KSV_ShowVideoDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kStreams = 2;

    explicit KSV_ShowVideoDlg(QWidget* parent);
    ~KSV_ShowVideoDlg() override;

    void ConnectVideoShow(QString ethIp, bool start);
    void StopVideo();

public slots:
    void OnClickedConnectBtn();
    void On_ConnectEthTimer();
    void On_PlayerTimer();
    void On_Reconnect();
    void SetComboxIndexChange(int Id);
    void On_SigIpBoardVideoFormat(int format);
    void On_Playing();
    void On_end();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void initPlayers();
    void initTitleBar();
    void initProgressDialog();
    void startProgress(QString text, bool start, int intervalMs);
    void finishProgress();
    void setControlsEnabled(bool enabled);
    void retranslate();

    Ui::KSV_ShowVideoDlg* ui;
    TitleBar* titleBar_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    VideoWidget* videoWidgets_[kStreams] = {};
    VideoInstance* instances_[kStreams] = {};
    VideoMedia* media_[kStreams] = {};
    VideoMediaPlayer* players_[kStreams] = {};
    QPushButton* connectButton_ = nullptr;
    // Shared by the connect and quality operations.
    ProgressHelper* progress_ = nullptr;
    // The waits, each a named child: the player timer (30 s, "playerTimer"),
    // the wait from an end to the reconnect (15 s, "endWait", one for each
    // end) and from a quality switch to playing again (2 s, "qualityWait").
    QTimer* playerTimer_ = nullptr;
    Delay* endWait_ = nullptr;
    Delay* qualityWait_ = nullptr;
    QString ethIp_;
    bool reconnectWanted_ = false;
};
