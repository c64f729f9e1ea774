// One tab of the communication page: the announced processors as a row of
// cells. The "All Destinations" page selects the first processor announced and
// reads its configuration back by itself; on every page a confirmed click
// selects a processor; on the group pages the cells' check buttons build the
// take groups.
#pragma once

#include "CellIndex.h"
#include "MachineCell.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class CustomMsgBox;
class ProgressHelper;
class QHBoxLayout;
class QScrollArea;
class QTimer;

typedef unsigned char BYTE;

class MachinePageDlg : public QWidget {
    Q_OBJECT

public:
    explicit MachinePageDlg(QWidget* parent);

    // Set for the page of "All Destinations" right after it is built.
    void setAllDestinations(bool all) { bAllDestinations = all; }

    void setCurrentByIp(const QString& ip);

signals:
    void sigMachineOnOffLine(bool bOnLine);
    void sigConnectEthBoard(QString EthIp);
    void sigInquireMachineData(QString mIpaddr);
    void sigGroupCheckMachineIp(QString mIpaddr, bool bChecked);

public slots:
    void On_MachineIpEvent(QString ip, BYTE* macAddr, QString EthIp);
    void On_sigClickMachineCell(MachineCell* MCell);
    void On_sigMachineCheck(MachineCell* MCell, bool bChecked);
    void On_sigMachineOnOffLine(bool bOnLine);
    void On_sigHpsEvent(QString ip);
    void On_SigSearchMachine();
    void On_SigUIRefreshRequstCmdEnd();
    void On_SigNetworkTimeOut(QString ip, QStringList dropped);
    void On_SigSendQueueFull(QString ip);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A device announced while the page was busy with others: listed (its
    // number, its addresses, whether it is current), its cell made later.
    struct Awaited {
        QString ip;
        QString ethIp;
        int number;
        bool current;
    };

    void createCell(const QString& ip, const QString& macText, const QString& ethIp, int number,
                    bool current);
    void buildAwaited();
    void layRow();
    void showCellsInView();
    void selectAnnounced(const QString& ip, const QString& ethIp);
    void reselectMoved(const QString& ip, const QString& ethIp, const QString& macText);
    void startReadBack();
    bool hasCell(const QString& ip) const;
    int listed() const { return cells_.size() + awaitedOrder_.size(); }

    QList<MachineCell*> cells_;
    // The cells by MAC and by IP address: every announcement names a
    // device by its MAC, every reply of a device is a heartbeat for its
    // cells, and a page may list a crowded network.
    CellIndex<MachineCell> index_;
    // Cells cost far more than the rest of an announcement, and a crowded
    // network announces hundreds of devices at once to all five pages: a
    // page makes a few cells in the turn of the event loop that brings them
    // and the rest in the turns that follow, in order of announcement, for
    // at most kBuildSliceUs a turn, or kHiddenSliceUs while the page is out
    // of sight (four of the five always are). The devices awaiting their
    // cell, by MAC, and their MACs in that order.
    static constexpr int kAtOncePerTurn = 8;
    static constexpr int kBuildSliceUs = 3000;
    static constexpr int kHiddenSliceUs = 1000;
    int madeThisTurn_ = 0;
    QHash<QString, Awaited> awaited_;
    QStringList awaitedOrder_;
    QTimer* buildTimer_;
    // The cell created or readdressed last: the row is as wide as the cells
    // at its width.
    QPointer<MachineCell> lastTouched_;
    QScrollArea* scrollArea_;
    QWidget* row_;
    QHBoxLayout* rowLayout_;
    ProgressHelper* progress_;
    bool bAllDestinations = false;
    // The selected device that went silent when the sender gave up: read
    // again at its next heartbeat, as one that comes back online.
    QString readAgainIp_;
    // A change for the selected device found the send queue full: it is
    // read again once the queue has emptied, when there is room to ask.
    bool readWhenSent_ = false;
    QPointer<CustomMsgBox> timeOutNotice_;
    QPointer<CustomMsgBox> queueFullNotice_;
};
