/*
 * Shows and edits the EDID timing of one port of one input, read from and written to the current
 * record's M_InputData.edid table. The constructor builds the widgets and names them so that
 * connectSlotsByName binds the on_ slots, then lays them out. refresh copies the record into the
 * five fields, each editingFinished slot rewrites its own field through the EdidRules limits, and
 * Accept stores the fields and sends them. input_ and port_ select the entry; current() and port()
 * give nothing usable when either index is outside the record's tables.
 */
#include "EdidDlg.h"

#include "CommandEncoder.h"
#include "InputRules.h"
#include "Look.h"
#include "MiddleHandler.h"
#include "PageHelper.h"
#include "SendCommand.h"
#include "TitleBar.h"

#include <QCloseEvent>
#include <QDoubleValidator>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

EdidDlg::EdidDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EdidDlg"));
    box_ = new QGroupBox(this);
    box_->setObjectName(QStringLiteral("EdidCfgGBox"));
    Look::SetLook(box_, "group panel captions");
    adv_ = new QGroupBox(box_);
    adv_->setObjectName(QStringLiteral("AdvGbox"));
    Look::SetLook(adv_, "group panel");
    // Hact, Vact and FPS go into the main group; Hblank and Vblank go into the advanced group,
    // which shows only while Advance is checked.
    const char* const labelNames[5] = {"label", "label_2", "label_3", "label_4", "label_5"};
    for (int i = 0; i < 5; ++i) {
        QWidget* owner = i < 3 ? static_cast<QWidget*>(box_) : adv_;
        labels_[i] = new QLabel(owner);
        labels_[i]->setObjectName(QLatin1String(labelNames[i]));
        edits_[i] = new QLineEdit(owner);
        Look::SetLook(edits_[i], "field");
        // The names lineEdit, lineEdit_2 up to lineEdit_5 must match the slot names, or
        // connectSlotsByName leaves the field unconnected.
        edits_[i]->setObjectName(i == 0 ? QStringLiteral("lineEdit")
                                        : QStringLiteral("lineEdit_%1").arg(i + 1));
    }
    reset_ = Page::NewButton(box_);
    reset_->setObjectName(QStringLiteral("pushButton"));
    accept_ = Page::NewButton(box_);
    accept_->setObjectName(QStringLiteral("pushButton_2"));
    advance_ = Page::NewButton(box_);
    advance_->setObjectName(QStringLiteral("pushButton_3"));
    advance_->setCheckable(true);
    exit_ = Page::NewButton(box_);
    exit_->setObjectName(QStringLiteral("pushButton_4"));
    retranslateUi();
    // This runs after every child has its object name, because a child named later would not be
    // connected.
    QMetaObject::connectSlotsByName(this);
    initWidgets();
    // The group starts hidden, which matches Advance starting unchecked.
    adv_->hide();
}

void EdidDlg::retranslateUi()
{
    setWindowTitle(tr("Form"));
    box_->setTitle(tr("Edid Config"));
    adv_->setTitle(tr("Advanced"));
    labels_[0]->setText(tr("Hact"));
    labels_[1]->setText(tr("Vact"));
    labels_[2]->setText(tr("FPS"));
    labels_[3]->setText(tr("Hblank"));
    labels_[4]->setText(tr("Vblank"));
    reset_->setText(tr("Reset"));
    accept_->setText(tr("Accept"));
    advance_->setText(tr("Advance"));
    exit_->setText(tr("Exit"));
}

void EdidDlg::initWidgets()
{
    const QFont font = Look::Font(12);
    for (QLineEdit* e : edits_) {
        e->setFixedSize(50, 24);
        e->setAlignment(Qt::AlignCenter);
        e->setFont(Look::FieldFont(12));
    }
    // Width and height accept 0..9999. The blanking fields have no validator, so any integer can
    // reach their limit slots.
    auto* sizes = new QIntValidator(0, 9999, this);
    edits_[0]->setValidator(sizes);
    edits_[1]->setValidator(sizes);
    auto* rate = new QDoubleValidator(0, 999, 2, this);
    rate->setNotation(QDoubleValidator::StandardNotation);
    // The C locale makes the validator accept the same decimal point that QString::toFloat reads
    // in fields().
    rate->setLocale(QLocale::c());
    edits_[2]->setValidator(rate);
    for (QPushButton* b : {reset_, accept_, advance_, exit_}) {
        b->setFont(font);
        b->setMinimumSize(100, 32);
        Look::SetLook(b, "stretchedPage");
    }
    box_->setFont(font);
    // The advanced group is titled as the group around it and keeps its
    // names beside their fields, however wide the panel.
    adv_->setFont(font);
    adv_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    auto* row1 = new QHBoxLayout;
    row1->addWidget(labels_[0]);
    row1->addWidget(edits_[0]);
    row1->addWidget(labels_[2]);
    row1->addWidget(edits_[2]);
    row1->addWidget(reset_);
    row1->addStretch();
    auto* row2 = new QHBoxLayout;
    row2->addWidget(labels_[1]);
    row2->addWidget(edits_[1]);
    row2->addWidget(advance_);
    row2->addWidget(accept_);
    row2->addStretch();
    auto* rows = new QVBoxLayout;
    rows->addLayout(row1);
    rows->addLayout(row2);
    auto* advRow = new QHBoxLayout(adv_);
    for (int i = 3; i < 5; ++i) {
        advRow->addWidget(labels_[i]);
        advRow->addWidget(edits_[i]);
    }
    auto* inBox = new QHBoxLayout(box_);
    inBox->addLayout(rows);
    inBox->addWidget(adv_);
    inBox->addStretch(1);  // the group beside the rows, not at the far end
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 15 + 26, 0, 0);
    outer->addWidget(box_);
    initTitleBar();
    exit_->hide();
}

void EdidDlg::initTitleBar()
{
    titleBar_ = Page::AddSubPageTitleBar(this);
}

// A new input redraws only while the panel is shown; a new port always redraws.
void EdidDlg::setInputIndex(int input)
{
    input_ = input;
    if (isVisible())
        refresh();
}

void EdidDlg::setPortIndex(int port)
{
    port_ = port;
    refresh();
}

void EdidDlg::refreshFor(int input, int port)
{
    // This lets a caller that changed one entry redraw the panel only when that entry is the one
    // shown.
    if (input == input_ && port == port_)
        refresh();
}

InputEdidCfg* EdidDlg::current() const
{
    // The result is null when either index is outside the record's tables or there is no current
    // record. Callers apply port_ themselves when they index the entry's arrays.
    if (input_ < 0 || input_ >= MDataLimits::kInputs || port_ < 0 || port_ >= MDataLimits::kPorts)
        return nullptr;
    MData* data = MiddleHandler::GetInstance()->GetCurrentMData();
    return data ? &data->M_InputData.edid[input_] : nullptr;
}

void EdidDlg::refresh()
{
    const InputEdidCfg* e = current();
    if (!e)
        return;
    edits_[0]->setText(QString::number(e->hact[port_]));
    edits_[1]->setText(QString::number(e->vact[port_]));
    // The record keeps the rate in hundredths of a hertz, so 5994 shows as 59.94 and 6000 as 60.
    edits_[2]->setText(EdidRules::RateText(e->rate[port_] / 100.0));
    edits_[3]->setText(QString::number(e->hblank[port_]));
    edits_[4]->setText(QString::number(e->vblank[port_]));
}

EdidRules::Fields EdidDlg::fields() const
{
    EdidRules::Fields f;
    // An empty or unreadable field gives 0. advanced follows the Advance button, so while it is
    // unchecked the rules use their default blanking instead of the Hblank and Vblank fields.
    f.hact = edits_[0]->text().toInt();
    f.vact = edits_[1]->text().toInt();
    f.rate = double(edits_[2]->text().toFloat());
    f.hblank = edits_[3]->text().toInt();
    f.vblank = edits_[4]->text().toInt();
    f.advanced = advance_->isChecked();
    return f;
}

EdidRules::Port EdidDlg::port() const
{
    EdidRules::Port p;
    MData* data = MiddleHandler::GetInstance()->GetCurrentMData();
    if (!data || input_ < 0 || input_ >= MDataLimits::kInputs || port_ < 0 ||
        port_ >= MDataLimits::kPorts) {
        p.present = false;
        return p;
    }
    // version comes from the port's chnlId and type from its inputType. Both choose the pixel
    // clock and the width limit in EdidRules.
    p.version = data->M_InputData.port[input_].chnlId[port_];
    p.type = data->M_InputData.port[input_].inputType[port_];
    return p;
}

void EdidDlg::on_lineEdit_editingFinished()
{
    // Example: Hact 3840, Vact 2160 and FPS 60, with Advance off, on a port whose version is not
    // 2. The clock limit is trunc(297000000 / ((2160 + 45) * 60)) = 2244. Taking away the blanking
    // of 280 gives 1964, and 1964 is written back.
    edits_[0]->setText(QString::number(EdidRules::LimitWidth(fields(), port())));
}

void EdidDlg::on_lineEdit_2_editingFinished()
{
    edits_[1]->setText(QString::number(EdidRules::LimitHeight(fields(), port())));
}

void EdidDlg::on_lineEdit_3_editingFinished()
{
    // The field is rewritten with the rate held to 23..121 and to what the clock allows for the
    // current total size.
    edits_[2]->setText(EdidRules::RateText(EdidRules::LimitRate(fields(), port())));
}

void EdidDlg::on_lineEdit_4_editingFinished()
{
    // Blanking is limited on its own, without the other fields: Hblank to 32..960 and Vblank to
    // 8..512.
    edits_[3]->setText(QString::number(EdidRules::LimitHblank(edits_[3]->text().toInt())));
}

void EdidDlg::on_lineEdit_5_editingFinished()
{
    edits_[4]->setText(QString::number(EdidRules::LimitVblank(edits_[4]->text().toInt())));
}

void EdidDlg::showAdvanced(bool show)
{
    adv_->setVisible(show);
}

void EdidDlg::on_pushButton_3_clicked(bool checked)
{
    // Through fields(), the checked state also decides whether the limits use the shown blanking.
    showAdvanced(checked);
}

// An empty field keeps the record's value: storing it as 0 would send the
// device a timing of zero.
void EdidDlg::on_pushButton_2_clicked()
{
    InputEdidCfg* e = current();
    if (!e)
        return;
    // A non-empty text is converted with toInt and cast to uint16_t, so an unreadable text stores
    // 0.
    const auto store = [](QLineEdit* edit, uint16_t& field) {
        if (!edit->text().trimmed().isEmpty())
            field = uint16_t(edit->text().toInt());
    };
    store(edits_[0], e->hact[port_]);
    store(edits_[1], e->vact[port_]);
    if (!edits_[2]->text().trimmed().isEmpty())
        e->rate[port_] = EdidRules::RateToRecord(double(edits_[2]->text().toFloat()));
    store(edits_[3], e->hblank[port_]);
    store(edits_[4], e->vblank[port_]);
    // The entry of the input goes out with the address of input, port and 2; Reset uses 0 as the
    // third byte.
    const uint8_t addr[3] = {uint8_t(input_), uint8_t(port_), 2};
    SendCommand(e, SEND_INPUTEDIDCMD, addr, QString());
}

void EdidDlg::on_pushButton_clicked()
{
    const InputEdidCfg* e = current();
    if (!e)
        return;
    // Reset stores nothing. It sends a copy of the entry as it stands, with third address byte 0,
    // and does not redraw the fields.
    const InputEdidCfg snapshot = *e;
    const uint8_t addr[3] = {uint8_t(input_), uint8_t(port_), 0};
    SendCommand(&snapshot, SEND_INPUTEDIDCMD, addr, QString());
}

void EdidDlg::on_pushButton_4_clicked()
{
    close();
}

void EdidDlg::resizeEvent(QResizeEvent* event)
{
    // The title bar is sized by hand to the full width on each resize.
    titleBar_->resize(width(), TitleBar::kHeight);
    QWidget::resizeEvent(event);
    event->ignore();
}

void EdidDlg::closeEvent(QCloseEvent* event)
{
    // DlgClose is emitted before the close is accepted.
    emit DlgClose();
    event->accept();
}

void EdidDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
