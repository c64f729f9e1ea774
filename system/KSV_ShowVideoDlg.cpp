#include "KSV_ShowVideoDlg.h"

#include "CommandEncoder.h"
#include "Delay.h"
#include "Look.h"
#include "MiddleHandler.h"
#include "PageHelper.h"
#include "ProgressHelper.h"
#include "SendCommand.h"
#include "TitleBar.h"
#include "VideoPlayer.h"
#include "VideoWidget.h"
#include "ui_KSV_ShowVideoDlg.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Off unless asked for, like all of the program's diagnostics (README).
Q_LOGGING_CATEGORY(lcPreview, "ledz.preview", QtInfoMsg)

// Stream k: its port on the video board and the first of its two RTP client
// ports, which the board's firewall expects; both streams with the same
// jitter latency.
const char* const kStreamPort[KSV_ShowVideoDlg::kStreams] = {"654", "554"};
const int kClientPort[KSV_ShowVideoDlg::kStreams] = {6545, 6565};
const int kLatencyMs = 300;

const int kPlayerTimerMs = 30000;
const int kEndWaitMs = 15000;
const int kQualityWaitMs = 2000;

}  // namespace

KSV_ShowVideoDlg::KSV_ShowVideoDlg(QWidget* parent) : QDialog(parent), ui(new Ui::KSV_ShowVideoDlg)
{
    ui->setupUi(this);
    initPlayers();
    initProgressDialog();
    playerTimer_ = new QTimer(this);
    playerTimer_->setObjectName(QStringLiteral("playerTimer"));
    playerTimer_->setInterval(kPlayerTimerMs);
    connect(playerTimer_, SIGNAL(timeout()), this, SLOT(On_PlayerTimer()));
    endWait_ = new Delay(QStringLiteral("endWait"), kEndWaitMs, this);
    connect(endWait_, &Delay::timeout, this, &KSV_ShowVideoDlg::On_Reconnect);
    qualityWait_ = new Delay(QStringLiteral("qualityWait"), kQualityWaitMs, this);
    connect(qualityWait_, &Delay::timeout, this, &KSV_ShowVideoDlg::On_ConnectEthTimer);
    connect(MiddleHandler::GetInstance(), SIGNAL(SigIpBoardVideoFormat(int)), this,
            SLOT(On_SigIpBoardVideoFormat(int)));
    // The window outlives the event loop (it is closed, never deleted): its
    // streaming threads must not go on handing pictures to an application
    // that is being torn down, and no pipeline may still be stopping when
    // the program ends.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        for (VideoMediaPlayer* player : players_)
            if (player) {
                player->stop();
                player->shutdown();
            }
    });
}

KSV_ShowVideoDlg::~KSV_ShowVideoDlg()
{
    // Each player first: it stops its pipeline before its media and instance go.
    for (int k = 0; k < kStreams; ++k) {
        delete players_[k];
        players_[k] = nullptr;
        delete media_[k];
        media_[k] = nullptr;
        delete instances_[k];
        instances_[k] = nullptr;
    }
    delete ui;
}

void KSV_ShowVideoDlg::initPlayers()
{
    const QFont font = Look::Font(12);

    ui->comboBox->setView(new QListView(ui->comboBox));
    Look::SetLook(ui->comboBox, "combo");
    ui->comboBox->setFont(font);
    ui->comboBox->view()->setFont(font);
    ui->comboBox->setMaximumSize(180, 32);
    ui->comboBox->addItem(tr("480P 高清"));
    ui->comboBox->addItem(tr("720P 超清"));
    ui->comboBox->addItem(tr("1080P 蓝光"));
    connect(ui->comboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(SetComboxIndexChange(int)));

    connectButton_ = Page::NewButton(this);
    connectButton_->setObjectName(QStringLiteral("connectButton"));
    Look::SetLook(connectButton_, "page");
    connectButton_->setText(tr("Connect"));
    connectButton_->setMaximumSize(78, 32);
    connectButton_->setFont(font);
    connect(connectButton_, SIGNAL(clicked()), this, SLOT(OnClickedConnectBtn()));

    setWindowFlags(Qt::FramelessWindowHint);
    // After the flags: a change of them restyles every widget of a window.
    Look::SetSheets(this, {"KSV_ShowVideoDlg"});

    auto* pictures = new QHBoxLayout;
    pictures->setContentsMargins(4, 0, 4, 0);
    for (int k = 0; k < kStreams; ++k) {
        videoWidgets_[k] = new VideoWidget(this);
        pictures->addWidget(videoWidgets_[k]);
        instances_[k] = new VideoInstance(Video::args(), videoWidgets_[k]);
        players_[k] = new VideoMediaPlayer(instances_[k]);
        // In the window's tree with the rest of its stream, under the widget
        // it draws into; still deleted before its media (see the destructor).
        players_[k]->setParent(videoWidgets_[k]);
        players_[k]->setVideoWidget(videoWidgets_[k]);
        connect(players_[k], SIGNAL(playing()), this, SLOT(On_Playing()));
        connect(players_[k], SIGNAL(end()), this, SLOT(On_end()));
    }

    auto* controls = new QHBoxLayout;
    controls->addWidget(connectButton_);
    controls->addWidget(ui->comboBox);

    auto* column = new QVBoxLayout;
    column->addLayout(pictures, 10);
    column->addLayout(controls, 2);
    column->setContentsMargins(0, 36, 0, 0);
    setLayout(column);

    initTitleBar();
}

void KSV_ShowVideoDlg::initTitleBar()
{
    titleBar_ = new TitleBar(this, TitleBar::kMaximiseButton | TitleBar::kCloseButton);
    titleBar_->setIcon(QStringLiteral(":/KESTRAVOL.ico"));
    titleBar_->setLabelText(TitleBar::kTitleText, tr("Show Output"));
    titleBar_->setBackgroundColor(Look::TitleGrey());
    titleBar_->movable = true;
    statusBar_ = new QStatusBar(this);
    layout()->addWidget(statusBar_);
}

void KSV_ShowVideoDlg::initProgressDialog()
{
    progress_ = new ProgressHelper(this, 0, QString());
}

void KSV_ShowVideoDlg::startProgress(QString text, bool start, int intervalMs)
{
    progress_->start(text, start ? intervalMs : 0, text + QStringLiteral("   ") + tr("Timeout"));
}

void KSV_ShowVideoDlg::finishProgress()
{
    progress_->stopProgressDialog();
}

void KSV_ShowVideoDlg::setControlsEnabled(bool enabled)
{
    connectButton_->setEnabled(enabled);
    ui->comboBox->setEnabled(enabled);
}

void KSV_ShowVideoDlg::ConnectVideoShow(QString ethIp, bool start)
{
    if (start)
        reconnectWanted_ = true;
    // An attempt is running: it will bring the streams up.
    if (!connectButton_->isEnabled())
        return;
    qCDebug(lcPreview, "ConnectVideoShow EthIp:%s", qPrintable(ethIp));
    if (ethIp.isEmpty())
        return;
    ethIp_ = ethIp;
    for (int k = 0; k < kStreams; ++k) {
        const QString location = QStringLiteral("rtsp://") + ethIp_ + QLatin1Char(':') +
                                 QLatin1String(kStreamPort[k]) + QStringLiteral("/h264");
        // The player may still hold the old media: open the new one first,
        // then let the old one go.
        VideoMedia* old = media_[k];
        media_[k] = nullptr;
        if (instances_[k]) {
            media_[k] = new VideoMedia(location, kClientPort[k], kLatencyMs, instances_[k]);
            if (players_[k])
                players_[k]->open(media_[k]);
        }
        delete old;
    }
    setControlsEnabled(false);
    playerTimer_->start();
}

void KSV_ShowVideoDlg::StopVideo()
{
    reconnectWanted_ = false;
    qCDebug(lcPreview, "StopVideo");
    for (int k = 0; k < kStreams; ++k) {
        if (!media_[k])
            continue;
        const int state = media_[k]->state();
        qCDebug(lcPreview, "StopVideo _media playerId:%d state:%d", k, state);
        if (state != Video::Opening && state != Video::Stopped && players_[k])
            players_[k]->stop();
    }
}

void KSV_ShowVideoDlg::OnClickedConnectBtn()
{
    bool started = false;
    for (int k = 0; k < kStreams; ++k) {
        if (!players_[k])
            continue;
        const int state = players_[k]->state();
        qCDebug(lcPreview, "OnClickedConnectBtn  r:%d", state);
        if (state == Video::Ended || state == Video::Error) {
            if (media_[k]) {
                players_[k]->open(media_[k]);
                started = true;
            }
        } else if (state != Video::Playing) {
            players_[k]->play();
            started = true;
        }
    }
    if (!started)
        return;
    setControlsEnabled(false);
    playerTimer_->start();
    if (isVisible())
        startProgress(tr("Connect"), true, 300);
}

void KSV_ShowVideoDlg::On_Playing()
{
    qCDebug(lcPreview, "On_Playing");
    finishProgress();
    playerTimer_->stop();
    setControlsEnabled(true);
}

void KSV_ShowVideoDlg::On_PlayerTimer()
{
    setControlsEnabled(true);
}

void KSV_ShowVideoDlg::On_end()
{
    qCDebug(lcPreview, "On_end");
    // Each end waits on its own: a later end does not put off the reconnect
    // an earlier one asked for.
    endWait_->start();
}

void KSV_ShowVideoDlg::On_Reconnect()
{
    if (reconnectWanted_ && connectButton_->isEnabled())
        OnClickedConnectBtn();
}

void KSV_ShowVideoDlg::SetComboxIndexChange(int Id)
{
    startProgress(tr("切换画质"), true, 200);
    setControlsEnabled(false);
    for (VideoMediaPlayer* player : players_)
        if (player)
            player->stop();
    const int32_t quality = Id;
    SendCommand(&quality, SEND_VIDEOFORMATCMD, nullptr, QString());
    qualityWait_->start();
}

void KSV_ShowVideoDlg::On_ConnectEthTimer()
{
    for (VideoMediaPlayer* player : players_)
        if (player)
            player->play();
    playerTimer_->start();
}

void KSV_ShowVideoDlg::On_SigIpBoardVideoFormat(int format)
{
    // The switch knows only the three qualities; another report leaves it as
    // it is rather than blanking it.
    if (format < 0 || format >= ui->comboBox->count())
        return;
    // The device's own quality: nothing to send back.
    const QSignalBlocker quiet(ui->comboBox);
    ui->comboBox->setCurrentIndex(format);
}

void KSV_ShowVideoDlg::retranslate()
{
    setWindowTitle(tr("Form"));
    connectButton_->setText(tr("Connect"));
    titleBar_->setLabelText(TitleBar::kTitleText, tr("Show Output"));
    ui->comboBox->setItemText(0, tr("480P 高清"));
    ui->comboBox->setItemText(1, tr("720P 超清"));
    ui->comboBox->setItemText(2, tr("1080P 蓝光"));
}

void KSV_ShowVideoDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void KSV_ShowVideoDlg::resizeEvent(QResizeEvent* event)
{
    if (titleBar_)
        titleBar_->resize(width(), TitleBar::kHeight);
    QDialog::resizeEvent(event);
}

void KSV_ShowVideoDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Look::WindowGrey());
    painter.setPen(QPen(Look::Accent(), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(rect());
}
