#include "MachinePageDlg.h"

#include "CustomMsgBox.h"
#include "DeviceLog.h"
#include "Look.h"
#include "MiddleHandler.h"
#include "ProgressHelper.h"
#include "SendCommand.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {
QString MacText(const BYTE* mac)
{
    return QString::asprintf("%02X-%02X-%02X-%02X-%02X-%02X", mac[0], mac[1], mac[2], mac[3],
                             mac[4], mac[5]);
}
}  // namespace

MachinePageDlg::MachinePageDlg(QWidget* parent) : QWidget(parent)
{
    Look::SetSheets(this, {"MachineCell"});
    resize(400, 300);
    MiddleHandler* handler = MiddleHandler::GetInstance();
    connect(handler, SIGNAL(SigMachineIPEvent(QString, BYTE*, QString)), this,
            SLOT(On_MachineIpEvent(QString, BYTE*, QString)));
    connect(handler, SIGNAL(SigHpsEvent(QString)), this, SLOT(On_sigHpsEvent(QString)));
    connect(handler, SIGNAL(SigUIRefreshRequstCmdEnd()), this, SLOT(On_SigUIRefreshRequstCmdEnd()));
    connect(handler, SIGNAL(SigNetworkTimeOut(QString, QStringList)), this,
            SLOT(On_SigNetworkTimeOut(QString, QStringList)));
    connect(handler, &MiddleHandler::SigSendQueueFull, this, &MachinePageDlg::On_SigSendQueueFull);
    connect(handler, &MiddleHandler::SigAllSent, this, [this] {
        if (!readWhenSent_)
            return;
        SendCommand(nullptr, SEND_INQUIREALLCMD, nullptr, QString());
        startReadBack();
    });

    scrollArea_ = new QScrollArea(this);
    Look::SetLook(scrollArea_, "darkScroll");
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setAlignment(Qt::AlignTop);
    row_ = new QWidget;
    row_->setObjectName(QStringLiteral("cellRow"));
    rowLayout_ = new QHBoxLayout(row_);
    rowLayout_->setSpacing(20);
    // The row keeps the size the page gives it; the area scrolls when it is wider.
    scrollArea_->setWidgetResizable(false);
    scrollArea_->setWidget(row_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scrollArea_);

    connect(scrollArea_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &MachinePageDlg::showCellsInView);

    buildTimer_ = new QTimer(this);
    buildTimer_->setSingleShot(true);
    connect(buildTimer_, &QTimer::timeout, this, &MachinePageDlg::buildAwaited);

    progress_ = new ProgressHelper(this, 1000, QString(), tr("Inquire Machine Data Timeout."));
    progress_->setCompleteWhenHidden(true);
}

void MachinePageDlg::On_MachineIpEvent(QString ip, BYTE* macAddr, QString EthIp)
{
    // Empty texts or no MAC: the device list is empty, nothing to show.
    if (ip.isEmpty() || !macAddr)
        return;
    DeviceLog("IPAddr:%s,MACAddr:%2X-%2X-%2X-%2X-%2X-%2X,EthIP:%s", qPrintable(ip), macAddr[0],
              macAddr[1], macAddr[2], macAddr[3], macAddr[4], macAddr[5], qPrintable(EthIp));
    const QString macText = MacText(macAddr);

    // Devices are known by their MAC: a device keeps its cell when its
    // address changes (DHCP, or a change on its own panel).
    bool selectedMoved = false;
    if (MachineCell* cell = index_.byMac(macText)) {
        const QString was = cell->ipAddr();
        selectedMoved = cell->isCurrent() && was != ip;
        cell->setOnline(true);
        cell->setIpAddr(ip);
        index_.readdress(cell, was, ip);
        cell->setEthIpAddr(EthIp);
        lastTouched_ = cell;
    } else if (awaited_.contains(macText)) {
        Awaited& device = awaited_[macText];
        selectedMoved = device.current && device.ip != ip;
        device.ip = ip;
        device.ethIp = EthIp;
    } else {
        // The first device of a page is its current one, and its cell is
        // made at once: it reports the device online to the main window.
        const bool first = listed() == 0;
        const int number = listed() + 1;
        if (first || (awaitedOrder_.isEmpty() && madeThisTurn_ < kAtOncePerTurn)) {
            ++madeThisTurn_;
            createCell(ip, macText, EthIp, number, first);
        } else {
            awaited_.insert(macText, {ip, EthIp, number, false});
            awaitedOrder_.append(macText);
        }
    }
    // The row is laid out, and the cells that await are made, in the
    // turns that follow.
    if (!buildTimer_->isActive())
        buildTimer_->start(0);

    if (bAllDestinations && selectedMoved) {
        // The selected device at its new address is selected and read there
        // again, once every page shows it there: the selection marks it
        // current on the other pages by that address.
        QMetaObject::invokeMethod(
            this, [this, ip, EthIp, macText] { reselectMoved(ip, EthIp, macText); },
            Qt::QueuedConnection);
    } else if (listed() == 1 && bAllDestinations) {
        // A single device is selected again at each of its announcements.
        selectAnnounced(ip, EthIp);
    }
}

void MachinePageDlg::createCell(const QString& ip, const QString& macText, const QString& ethIp,
                                int number, bool current)
{
    // Its frame, labels and check button are made when it is first shown.
    auto* cell = new MachineCell(row_, MachineCell::Form::Later);
    cell->setCheckBtnVisible(!bAllDestinations);
    // Marked before its signals are connected: becoming current while still
    // offline is not worth a report, going online just below is.
    if (current)
        cell->setCurrent(true);
    connect(cell, SIGNAL(sigClickMachineCell(MachineCell*)), this,
            SLOT(On_sigClickMachineCell(MachineCell*)));
    connect(cell, SIGNAL(sigMachineOnOffLine(bool)), this, SLOT(On_sigMachineOnOffLine(bool)));
    connect(cell, SIGNAL(sigMachineCheck(MachineCell*, bool)), this,
            SLOT(On_sigMachineCheck(MachineCell*, bool)));
    cell->setMinimumSize(220, 124);
    cell->setMaximumSize(240, 135);
    // Out of view it is hidden and keeps its place in the row.
    QSizePolicy policy = cell->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    cell->setSizePolicy(policy);
    cell->setAttribute(Qt::WA_DeleteOnClose);
    cell->hide();
    rowLayout_->addWidget(cell);
    cell->setIpAddr(ip);
    cell->setEthIpAddr(ethIp);
    cell->setOnline(true);
    cell->setMacAddr(macText);
    cell->setName(QString::asprintf("%s-%d", "Z7050", number));
    cells_.append(cell);
    index_.add(cell, macText, ip);
    lastTouched_ = cell;
}

void MachinePageDlg::buildAwaited()
{
    madeThisTurn_ = 0;
    const qint64 sliceNs = 1000LL * (isVisible() ? kBuildSliceUs : kHiddenSliceUs);
    QElapsedTimer spent;
    spent.start();
    while (!awaitedOrder_.isEmpty() && spent.nsecsElapsed() < sliceNs) {
        const QString macText = awaitedOrder_.takeFirst();
        const Awaited device = awaited_.take(macText);
        createCell(device.ip, macText, device.ethIp, device.number, device.current);
    }
    layRow();
    showCellsInView();
    if (!awaitedOrder_.isEmpty())
        buildTimer_->start(0);
}

void MachinePageDlg::layRow()
{
    if (cells_.isEmpty() || !lastTouched_)
        return;
    row_->setGeometry(x(), y(), cells_.size() * lastTouched_->width(), height() / 2);
}

void MachinePageDlg::showCellsInView()
{
    // Only the cells in view, and half a view either side, are shown: a
    // cell is made whole when it is first shown, and showing or hiding a
    // page shows or hides each cell it shows, with all it holds. A page out
    // of sight keeps them as they are until it is shown.
    if (!isVisible() || cells_.isEmpty())
        return;
    rowLayout_->activate();
    const int width = scrollArea_->viewport()->width();
    const int left = scrollArea_->horizontalScrollBar()->value() - width / 2;
    const int right = left + 2 * width;
    for (MachineCell* cell : cells_) {
        const QRect place = cell->geometry();
        const bool inView = place.right() >= left && place.left() <= right;
        if (inView == cell->isHidden())
            cell->setVisible(inView);
    }
}

void MachinePageDlg::selectAnnounced(const QString& ip, const QString& ethIp)
{
    emit sigInquireMachineData(ip);
    MiddleHandler* handler = MiddleHandler::GetInstance();
    handler->SelectMachine(ip);
    handler->SetUnicastRemote(ip, kDevicePort);
    // The socket of the search address through which the device was found.
    handler->OpenUnicastPort(handler->GetBroadcastLocalIp(), kDevicePort);
    if (!ethIp.isEmpty())
        emit sigConnectEthBoard(ethIp);
    SendCommand(nullptr, SEND_INQUIREALLCMD, nullptr, QString());
    SendCommand(nullptr, SEND_DATETIMECMD, nullptr, QString());
    startReadBack();
}

void MachinePageDlg::reselectMoved(const QString& ip, const QString& ethIp, const QString& macText)
{
    // A search step or another announcement may have come in between: only
    // the device still current, and still at that address, is selected.
    for (const MachineCell* cell : cells_)
        if (cell->macAddr() == macText && cell->isCurrent() && cell->ipAddr() == ip) {
            selectAnnounced(ip, ethIp);
            return;
        }
    const auto device = awaited_.constFind(macText);
    if (device != awaited_.constEnd() && device->current && device->ip == ip)
        selectAnnounced(ip, ethIp);
}

void MachinePageDlg::startReadBack()
{
    readAgainIp_.clear();
    readWhenSent_ = false;
    progress_->showProgressDialog(tr("Inquire Machine Data."));
}

bool MachinePageDlg::hasCell(const QString& ip) const
{
    if (index_.hasIp(ip))
        return true;
    for (const Awaited& device : awaited_)
        if (device.ip == ip)
            return true;
    return false;
}

void MachinePageDlg::On_sigClickMachineCell(MachineCell* MCell)
{
    // exec() runs the event loop, where a search step may delete every cell:
    // only the address is kept across it, and the cell is looked up again.
    const QString ip = MCell->ipAddr();
    int asks = index_.byIp(ip).size();
    for (const Awaited& device : awaited_)
        asks += device.ip == ip;

    bool confirmed = false;
    for (int i = 0; i < asks; ++i) {
        CustomMsgBox box(this, tr("Tips"), tr("Inquire The Machine Data?"),
                         QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
        if (box.exec() != QDialogButtonBox::Ok || !hasCell(ip))
            continue;
        confirmed = true;
        emit sigInquireMachineData(ip);
        MiddleHandler* handler = MiddleHandler::GetInstance();
        handler->SelectMachine(ip);
        handler->SetUnicastRemote(ip, kDevicePort);
        SendCommand(nullptr, SEND_HOSTIPCMD, nullptr, QString());
        SendCommand(nullptr, SEND_INQUIREALLCMD, nullptr, QString());
        startReadBack();
    }
    if (confirmed)
        setCurrentByIp(ip);
}

void MachinePageDlg::setCurrentByIp(const QString& ip)
{
    for (MachineCell* cell : cells_)
        cell->setCurrent(cell->ipAddr() == ip);
    for (Awaited& device : awaited_)
        device.current = device.ip == ip;
}

void MachinePageDlg::On_sigHpsEvent(QString ip)
{
    for (MachineCell* cell : index_.byIp(ip)) {
        // The selected device is back, or answers after its frames were
        // given up: "All Destinations" reads it again.
        if (cell->isCurrent() && (!cell->isOnline() || ip == readAgainIp_) && bAllDestinations) {
            if (!cell->ethIpAddr().isEmpty())
                emit sigConnectEthBoard(cell->ethIpAddr());
            SendCommand(nullptr, SEND_INQUIREALLCMD, nullptr, QString());
            startReadBack();
        }
        cell->setOnline(true);
    }
}

void MachinePageDlg::On_SigUIRefreshRequstCmdEnd()
{
    progress_->stopProgressDialog();
}

void MachinePageDlg::On_SigNetworkTimeOut(QString ip, QStringList dropped)
{
    // The selected device may hold none of the changes that were given up or
    // queued behind them, while every page shows them; when it was selected
    // while another device's frame waited, even its selection and read-back
    // request were lost, and the pages show a record never read. The operator
    // is told, and the device's own settings are read back: at once when it
    // is not the one that went silent, once it answers again when it is. The
    // frames stay dropped: a late copy of an old command could undo a newer
    // one. A give-up that lost only other devices' frames changes nothing
    // that the pages show.
    const QString selected = MiddleHandler::GetInstance()->GetCurrentIp();
    if (!bAllDestinations || selected.isEmpty() || !dropped.contains(selected))
        return;
    if (selected == ip) {
        readAgainIp_ = ip;
        // Not before it answers, even if a full queue asked for it sooner.
        readWhenSent_ = false;
    } else {
        SendCommand(nullptr, SEND_INQUIREALLCMD, nullptr, QString());
        startReadBack();
    }
    // One notice on screen at a time: a give-up while the last one is still
    // open brings that one to the front.
    if (timeOutNotice_) {
        timeOutNotice_->raise();
        return;
    }
    timeOutNotice_ = ShowNotice(this, tr("Tips"),
                                tr("The Machine Did Not Answer, Settings May Not Be Applied. Its "
                                   "Data Is Read Again When It Answers."));
}

void MachinePageDlg::On_SigSendQueueFull(QString ip)
{
    // The pages show a change the device never got. The frames already
    // queued go out as asked; then the selected device's own settings are
    // read back. A change lost for another device of a group changes nothing
    // the pages show, but the operator is told all the same.
    if (!bAllDestinations)
        return;
    if (!ip.isEmpty() && ip == MiddleHandler::GetInstance()->GetCurrentIp())
        readWhenSent_ = true;
    if (queueFullNotice_) {
        queueFullNotice_->raise();
        return;
    }
    queueFullNotice_ = ShowNotice(this, tr("Tips"),
                                  tr("Too Many Changes At Once, Some Were Not Sent."));
}

void MachinePageDlg::On_sigMachineCheck(MachineCell* MCell, bool bChecked)
{
    emit sigGroupCheckMachineIp(MCell->ipAddr(), bChecked);
}

void MachinePageDlg::On_sigMachineOnOffLine(bool bOnLine)
{
    emit sigMachineOnOffLine(bOnLine);
}

void MachinePageDlg::On_SigSearchMachine()
{
    for (MachineCell* cell : cells_) {
        // Its heartbeat may still run out before the deferred delete.
        disconnect(cell, nullptr, this, nullptr);
        cell->close();
    }
    cells_.clear();
    index_.clear();
    awaited_.clear();
    awaitedOrder_.clear();
    lastTouched_ = nullptr;
    update();
}

void MachinePageDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Look::Dark());
}

void MachinePageDlg::resizeEvent(QResizeEvent* event)
{
    scrollArea_->setGeometry(geometry());
    QWidget::resizeEvent(event);
    showCellsInView();
}

void MachinePageDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    showCellsInView();
}

void MachinePageDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        progress_->setCancelButtonText(tr("Cancel"));
    QWidget::changeEvent(event);
}
