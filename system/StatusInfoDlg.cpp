/*
 * Shows the board versions in labels and the voltage readings in a one-column read-only table. The
 * handler's version and electrical signals refill these from the current device's data. The
 * constructor creates the widgets, and initWidgets styles and lays them out, then sizes the table
 * to show every row. A language change retranslates the table header and refits the height, since
 * the header's text sets its size.
 */
#include "StatusInfoDlg.h"

#include "Look.h"
#include "MiddleHandler.h"
#include "PageHelper.h"
#include "TitleBar.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

StatusInfoDlg::StatusInfoDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusInfoDlg"));
    Look::SetSheets(this, {"StatusInfoDlg"});
    setWindowTitle(QStringLiteral("Form"));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label_2 = new QLabel(this);
    label_2->setObjectName(QStringLiteral("label_2"));
    tableView = new QTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    label_3 = new QLabel(this);
    label_3->setObjectName(QStringLiteral("label_3"));
    label_4 = new QLabel(this);
    label_4->setObjectName(QStringLiteral("label_4"));
    initWidgets();

    MiddleHandler* handler = MiddleHandler::GetInstance();
    connect(handler, SIGNAL(SigUIRefreshMachineVer(VerInfo_Enum)), this,
            SLOT(On_SigUIRefreshMachineVer(VerInfo_Enum)));
    connect(handler, SIGNAL(SigUIRefreshMachineElectric()), this,
            SLOT(On_SigUIRefreshMachineElectric()));
}

void StatusInfoDlg::initWidgets()
{
    const QFont font = Look::Font(12);
    // These texts stand until the first version report replaces them; label_4 stays empty until an
    // Ethernet version arrives.
    label->setText(QStringLiteral("Main Board: B0000 A0001 Jan 7 2019 15:00:25"));
    label_2->setText(QStringLiteral("UI Board: B0002 A0002 Mar 1 2019 10:26:25"));
    label_3->setText(QStringLiteral("Z7050 Ver:1.04"));
    for (QLabel* l : {label, label_2, label_3, label_4}) {
        l->setFont(font);
        Look::SetLook(l, "accent");
    }

    // Every row gets its item now, so On_SigUIRefreshMachineElectric can set text on model_->item
    // without creating any.
    model_ = new QStandardItemModel(kVoltageRows, 1, this);
    model_->setHorizontalHeaderItem(0, new QStandardItem(tr("Electrical state")));
    for (int row = 0; row < kVoltageRows; ++row) {
        auto* item = new QStandardItem;
        item->setTextAlignment(Qt::AlignCenter);
        model_->setItem(row, 0, item);
    }
    tableView->setModel(model_);
    tableView->setFont(font);
    // The sections are painted on the headers' viewports, which the style
    // sheet polished with the style's default font before the table had its
    // own: each is given the table's font, or the header shows small light
    // text.
    for (QHeaderView* header : {tableView->horizontalHeader(), tableView->verticalHeader()}) {
        header->setFont(font);
        header->viewport()->setFont(font);
    }
    // The one column is set 800 px wide.
    tableView->setColumnWidth(0, 800);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This runs after the fonts are set, since the header's height follows its font and text.
    fitAllRows();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(9, 26, 9, 9);
    // The Ethernet label sits between the UI board's label and label_3.
    for (QWidget* w : std::initializer_list<QWidget*>{label, label_2, label_4, label_3, tableView})
        column->addWidget(w);
    initTitleBar();
}

void StatusInfoDlg::fitAllRows()
{
    // The system page gives the sub-page no more height than it asks for:
    // enough for the header and all seven rows, without a scroll bar. The
    // header's height follows its text: a Chinese header is taller.
    tableView->ensurePolished();
    tableView->horizontalHeader()->ensurePolished();
    // With a 30 px header, seven 30 px rows and a 1 px frame, the minimum height is 30 + 210 + 2 =
    // 242 px.
    tableView->setMinimumHeight(tableView->horizontalHeader()->sizeHint().height() +
                                kVoltageRows * tableView->verticalHeader()->defaultSectionSize() +
                                2 * tableView->frameWidth());
}

void StatusInfoDlg::initTitleBar()
{
    titleBar_ = Page::AddSubPageTitleBar(this);
}

QString StatusInfoDlg::BoardText(VerInfo_Enum kind, const MachineInfo& info)
{
    switch (kind) {
    case VER_MAINBOARD:
    case VER_UIBOARD: {
        // The version kind is used directly as the index into info.board.
        const BoardVersion& board = info.board[kind];
        const char* format = kind == VER_MAINBOARD ? "Main Board: B%04X A%04X "
                                                   : "UI Board: B%04X A%04X ";
        // %04X pads to four hex digits, so a versionB of 0x12 shows as B0012; the build date
        // follows as stored.
        return QString::asprintf(format, unsigned(board.versionB), unsigned(board.versionA)) +
               board.buildDate;
    }
    case VER_ETHBOARD:
        return QString::asprintf("Eth Board: V%04X", unsigned(info.ethVersion));
    default:
        // Other kinds give empty text; On_SigUIRefreshMachineVer finds no label for them and does
        // not call this.
        return QString();
    }
}

QString StatusInfoDlg::VoltageText(const MachineInfo& info, int row)
{
    // A row reads, for example, "Voltage,(STD: 5000 mv),4980 mv".
    return QStringLiteral("Voltage,") + QString::asprintf("(STD: %d mv),%d mv",
                                                          int(info.stdVoltage[row]),
                                                          int(info.voltage[row]));
}

void StatusInfoDlg::On_SigUIRefreshMachineVer(VerInfo_Enum VerType)
{
    const MData* data = MiddleHandler::GetInstance()->GetCurrentMData();
    // With no current device the labels keep their last text.
    if (!data)
        return;
    QLabel* target = VerType == VER_MAINBOARD ? label
                     : VerType == VER_UIBOARD ? label_2
                     : VerType == VER_ETHBOARD ? label_4
                                               : nullptr;
    if (target)
        target->setText(BoardText(VerType, data->M_MachineInfo));
}

void StatusInfoDlg::On_SigUIRefreshMachineElectric()
{
    const MData* data = MiddleHandler::GetInstance()->GetCurrentMData();
    // With no current device the table keeps its last readings.
    if (!data)
        return;
    for (int row = 0; row < kVoltageRows; ++row)
        model_->item(row, 0)->setText(VoltageText(data->M_MachineInfo, row));
}

void StatusInfoDlg::resizeEvent(QResizeEvent* event)
{
    Page::ResizeTitleBar(titleBar_, this);
    QWidget::resizeEvent(event);
}

void StatusInfoDlg::closeEvent(QCloseEvent* event)
{
    emit DlgClose();
    QWidget::closeEvent(event);
}

void StatusInfoDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        model_->horizontalHeaderItem(0)->setText(tr("Electrical state"));
        // The header's height follows its text, and a Chinese header is taller, so the minimum
        // height is computed again.
        fitAllRows();
    }
    QWidget::changeEvent(event);
}
