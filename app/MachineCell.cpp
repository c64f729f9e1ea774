#include "MachineCell.h"

#include "Look.h"
#include "PageHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Qt polishes every new widget at the next turn of the event loop, seen or
// not. A crowded network announces itself to all five device pages, four of
// them out of sight, and a page shows only the cells in view: a cell, and
// all it holds, is polished when it is shown or looked at.
bool PolishLater(const QWidget* cell, const QEvent* event)
{
    return event->type() == QEvent::PolishRequest && !cell->isVisible();
}
}  // namespace

MachineCell::MachineCell(QWidget* parent, Form form) : QWidget(parent), watch_(kHeartBeatMs, 0)
{
    clock_.start();
    Look::SetSheets(this, {"MachineCell"});
    heartBeat_ = new QTimer(this);
    heartBeat_->setSingleShot(true);
    // Not early: a coarse timer may come a little before the period's end,
    // which would only arm it once more for the rest.
    heartBeat_->setTimerType(Qt::PreciseTimer);
    connect(heartBeat_, &QTimer::timeout, this, &MachineCell::heartBeatTimerDue);
    heartBeat_->start(kHeartBeatMs);
    if (form == Form::Now)
        buildForm();
}

void MachineCell::buildForm()
{
    if (frame_)
        return;
    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("frame"));
    frame_->setFrameShape(QFrame::StyledPanel);
    frame_->setFrameShadow(QFrame::Raised);
    // The colours of each state are rules of the cell's sheet that select by
    // the properties that restyle() sets.
    const QFont font = Look::Font(9);
    QLabel** labels[] = {&nameLabel_, &ipLabel_, &ethIpLabel_, &macLabel_};
    const char* const names[] = {"label", "label_2", "label_3", "label_4"};
    for (int i = 0; i < 4; ++i) {
        QLabel* label = new QLabel(frame_);
        label->setObjectName(QLatin1String(names[i]));
        label->setFont(font);
        *labels[i] = label;
    }

    checkBtn_ = Page::NewButton(frame_);
    checkBtn_->setObjectName(QStringLiteral("checkButton"));
    Look::SetLook(checkBtn_, "radio pressShift");
    checkBtn_->setCheckable(true);
    checkBtn_->setFixedSize(36, 36);
    checkBtn_->hide();
    connect(checkBtn_, SIGNAL(clicked(bool)), this, SLOT(OnClickedCheckBtn(bool)));

    auto* column = new QVBoxLayout(frame_);
    column->setContentsMargins(5, 5, 5, 5);
    auto* top = new QHBoxLayout;
    top->addWidget(nameLabel_);
    top->addWidget(checkBtn_, 0, Qt::AlignRight | Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(ipLabel_);
    column->addWidget(ethIpLabel_);
    column->addWidget(macLabel_);
    auto* row = new QHBoxLayout(this);
    row->addWidget(frame_);
    for (QWidget* part : findChildren<QWidget*>())
        part->installEventFilter(this);

    // What was set before the form was there.
    nameLabel_->setText(nameText_);
    ipLabel_->setText(ipText_);
    ethIpLabel_->setText(ethIpText_);
    macLabel_->setText(macText_);
}

void MachineCell::showText(QLabel* label, QString& kept, const QString& text)
{
    kept = text;
    if (label)
        label->setText(text);
}

void MachineCell::setName(const QString& name)
{
    showText(nameLabel_, nameText_, QString::asprintf("Name:%s", name.toLocal8Bit().constData()));
}

void MachineCell::setIpAddr(const QString& ip)
{
    ipAddr_ = ip;
    showText(ipLabel_, ipText_, QString::asprintf("IpAddr:%s", ip.toLocal8Bit().constData()));
}

void MachineCell::setMacAddr(const QString& mac)
{
    macAddr_ = mac;
    showText(macLabel_, macText_, QString::asprintf("MacAddr:%s", mac.toLocal8Bit().constData()));
}

void MachineCell::setEthIpAddr(const QString& ethIp)
{
    ethIpAddr_ = ethIp;
    showText(ethIpLabel_, ethIpText_,
             QString::asprintf("EthIpAddr:%s", ethIp.toLocal8Bit().constData()));
}

void MachineCell::restyle()
{
    // A polish of the cell and all it holds, on every page of the
    // communication page: a read-back names the current cell again and again,
    // and only a change of state is worth one.
    if (styled_ && styledCurrent_ == current_ && styledOnline_ == online_)
        return;
    styled_ = true;
    styledCurrent_ = current_;
    styledOnline_ = online_;
    setProperty("styled", true);
    setProperty("current", current_);
    setProperty("online", online_);
    // A new cell is not polished yet: its first polish (when it is shown, or
    // looked at) reads these properties. Polishing it here too would cost a
    // new cell two or three polishes.
    if (testAttribute(Qt::WA_WState_Polished))
        Look::Repolish(this);
}

void MachineCell::setCurrent(bool current)
{
    const bool becomesCurrent = current && !current_;
    current_ = current;
    restyle();
    // Only the current cell reports its changes; the one that takes over
    // reports where it stands, or the main window would go on showing the
    // state of the cell that was current before.
    if (becomesCurrent)
        emit sigMachineOnOffLine(online_);
}

void MachineCell::setOnline(bool online)
{
    watch_.restart(clock_.elapsed());
    if (online == online_)
        return;
    online_ = online;
    restyle();
    if (current_)
        emit sigMachineOnOffLine(online);
    update();
}

void MachineCell::heartBeatTimerDue()
{
    const qint64 now = clock_.elapsed();
    if (watch_.ranOut(now))
        On_HeartBeatOnLine();
    heartBeat_->start(watch_.msLeft(now));
}

void MachineCell::On_HeartBeatOnLine()
{
    // Offline at the second run-out since creation or since it last went
    // offline; a heartbeat starts the period afresh but keeps the count.
    if (watch_.countRunOut()) {
        setOnline(false);
        update();
    }
}

void MachineCell::setCheckBtnVisible(bool visible)
{
    // Showing a widget polishes it at once: a cell not polished yet shows
    // its button when it is itself polished.
    checkBtnWanted_ = visible;
    if (checkBtn_ && (!visible || testAttribute(Qt::WA_WState_Polished)))
        checkBtn_->setVisible(visible);
}

void MachineCell::OnClickedCheckBtn(bool bChecked)
{
    emit sigMachineCheck(this, bChecked);
}

bool MachineCell::event(QEvent* event)
{
    if (PolishLater(this, event))
        return true;
    if (event->type() == QEvent::Polish)
        buildForm();
    const bool done = QWidget::event(event);
    if (event->type() == QEvent::Polish && checkBtnWanted_)
        checkBtn_->show();
    return done;
}

bool MachineCell::eventFilter(QObject* watched, QEvent* event)
{
    if (PolishLater(this, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void MachineCell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit sigClickMachineCell(this);
}
