// One tab of the communication page: the announced processors as a row of
// cells. The "All Destinations" page selects the first processor announced and
// reads its configuration back by itself; on every page a confirmed click
// selects a processor; on the group pages the cells' check buttons build the
// take groups.
#pragma once

#include "CellIndex.h"
#include "MachineCell.h"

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
    const QList<MachineCell*>& cells() const { return cells_; }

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    MachineCell* createCell(const QString& ip, const QString& macText, const QString& ethIp);
    void selectAnnounced(const QString& ip, const QString& ethIp);
    void reselectMoved(const QString& ip, const QString& ethIp, const QString& macText);
    void startReadBack();
    bool hasCell(const QString& ip) const;
    void finishNewCells();

    QList<MachineCell*> cells_;
    // The cells by MAC and by IP address: every announcement names a
    // device by its MAC, every reply of a device is a heartbeat for its
    // cells, and a page may list a crowded network.
    CellIndex<MachineCell> index_;
    // New cells not polished yet, and whether each is to be shown then:
    // finishNewCells() works on them for at most kFinishSliceMs a turn (a
    // slice for each of the five pages).
    struct Unfinished {
        QPointer<MachineCell> cell;
        bool show;
    };
    static constexpr int kFinishSliceMs = 3;
    // Cells made whole at once since the page last finished new cells.
    static constexpr int kWholePerTurn = 4;
    int madeWhole_ = 0;
    QList<Unfinished> unfinished_;
    QTimer* finishTimer_;
    QScrollArea* scrollArea_;
    QWidget* row_;
    QHBoxLayout* rowLayout_;
    ProgressHelper* progress_;
    bool bAllDestinations = false;
    // The selected device that went silent when the sender gave up: read
    // again at its next heartbeat, as one that comes back online.
    QString readAgainIp_;
    QPointer<CustomMsgBox> timeOutNotice_;
};
