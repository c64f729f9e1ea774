// One announced processor on a device page: its name and addresses, whether it
// is the current (selected) device and whether it is online, the check button
// that ticks it into a take group, and the heartbeat timer that decides when
// the device has fallen silent.
#pragma once

#include "HeartBeatWatch.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

class MachineCell : public QWidget {
    Q_OBJECT

public:
    // A device that sends nothing for this long has missed a heartbeat.
    static constexpr int kHeartBeatMs = 6000;

    // Form::Later leaves the frame, the labels and the check button to the
    // cell's polish, when it is first shown: a page of a crowded network
    // shows only the cells in view. Until then the setters keep what they
    // are given.
    enum class Form { Now, Later };
    explicit MachineCell(QWidget* parent, Form form = Form::Now);

    void setName(const QString& name);
    void setIpAddr(const QString& ip);
    void setMacAddr(const QString& mac);
    void setEthIpAddr(const QString& ethIp);
    QString ipAddr() const { return ipAddr_; }
    QString macAddr() const { return macAddr_; }
    QString ethIpAddr() const { return ethIpAddr_; }

    void setCurrent(bool current);
    bool isCurrent() const { return current_; }
    // Starts the heartbeat period afresh, with true or false.
    void setOnline(bool online);
    bool isOnline() const { return online_; }
    void setCheckBtnVisible(bool visible);

signals:
    void sigClickMachineCell(MachineCell* MCell);
    void sigMachineOnOffLine(bool bOnline);
    void sigMachineCheck(MachineCell* MCell, bool bChecked);

public slots:
    // A run-out of the heartbeat period.
    void On_HeartBeatOnLine();
    void OnClickedCheckBtn(bool bChecked);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildForm();
    void restyle();
    void showText(QLabel* label, QString& kept, const QString& text);
    void heartBeatTimerDue();

    QFrame* frame_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* ipLabel_ = nullptr;
    QLabel* ethIpLabel_ = nullptr;
    QLabel* macLabel_ = nullptr;
    QString ipAddr_;
    QString macAddr_;
    QString ethIpAddr_;
    // The labels' texts, kept for a form built later.
    QString nameText_;
    QString ipText_;
    QString ethIpText_;
    QString macText_;
    bool current_ = false;
    bool online_ = false;
    // The state the look was last given for (the properties "styled",
    // "current" and "online").
    bool styled_ = false;
    bool styledCurrent_ = false;
    bool styledOnline_ = false;
    bool checkBtnWanted_ = false;
    // The period runs out every kHeartBeatMs while nothing sets the cell
    // online or offline; each such call starts it afresh. The timer is armed
    // for its end and, when a heartbeat moved that, again for the rest.
    QElapsedTimer clock_;
    HeartBeatWatch watch_;
    QTimer* heartBeat_;
    QPushButton* checkBtn_ = nullptr;
};
