// The input page: the six inputs and two tiles of the selected device as a
// column of cells, the buttons that open the crop, EDID and HDMI range panels
// for the selected input, port switching, renaming and the tile editor.
//
// The class runs twice on the same record: as the input page, and as the
// compact input column of the layer view (SetLayerPanelMode), from which
// inputs and tiles are dragged onto the layout canvas.
#pragma once

#include "InputRules.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class EdidDlg;
class HDMIRGBColorDlg;
class ImageCrop;
class InputSrcCell;
class QPushButton;
class QVBoxLayout;
class RedrawCoalescer;

class InputSrcSetDlg : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCells = SourceSlots::kCount;
    static constexpr int kTileButtons = 16;

    // What an instance builds: the whole input page, or the layer view's
    // compact column, which never shows port sub-cells, panel buttons,
    // sub-panels or the tile editor and so has none of them.
    enum class Kind { Page, LayerColumn };

    explicit InputSrcSetDlg(QWidget* parent, Kind kind = Kind::Page);

    void SetLayerPanelMode();
    void SetInputName(int idx, const QString& name);
    void UiRefreshAll();
    void SetTileEnable(int idx, bool bEnable);

signals:
    void ChangeInputSrcEvent(int id, int AreadId, bool bLR, QString TypeStr);
    void SigRenameInputSrc(int idx, QString Str);
    void SigInputTileEnable(int idx, bool bEnable);
    void SigChangeInputSubSrc(int Gid, int Pid);

public slots:
    void OnClickCell(int IpSrc, int AreadId);
    void OnClickInputSrc(int id, int AreaId);
    void On_CropSetDlgCLose();
    void On_EdidDlgCLose();
    void On_RGBColorDlgCLose();
    void On_SigUIRefreshInputCfg();
    void On_SigUIRefreshInputTile();
    void On_SigClickInputSubSrc(int idx, int SubId);
    void On_SigRenameInputSrc(int idx, QString Str);
    void On_SigUIRefreshInputSignal(int GId, int PId);
    void On_SigUIRefreshInputCrop(int Gid, int Pid);
    void On_SigUIRefreshInputEdid(int Gid, int Pid);
    void On_SigClearBtn(int Gid);
    void On_SigConfirmBtn(int Gid);
    void On_SigRenameToInputSrc(int idx, QString Str);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_5_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_6_clicked();
    void OnClickedTileSelectBtn();
    void on_pushButton_7_clicked();

private:
    void initWidgets();
    void buildPanels();
    void addCell(QVBoxLayout* layout, int i);
    // The page's own retranslation and its following of the device's reports.
    void followReports();
    void retranslateUi();
    void RefreshPortButtons(int input);
    // False when the instance has no such panel (the compact column).
    bool SwitchSubPanel(bool closing, int panel);
    void SetInputTileButtonsEnabled(int input, bool enabled);
    void FollowSignalReport(int GId, int PId);
    // Every port's signal, from the record.
    void RedrawSignals();
    // The tile cells drawn from the record; their validity told to the
    // other pages.
    void DrawTiles();
    void ReportTiles();
    // The slot sources tile t's cell holds.
    TileRules::Slots HeldSlots(int t) const;

    QPushButton* buttons_[7] = {};
    InputSrcCell* cells_[kCells] = {};
    QPushButton* tileButtons_[kTileButtons] = {};
    ImageCrop* crop_ = nullptr;
    EdidDlg* edid_ = nullptr;
    HDMIRGBColorDlg* range_ = nullptr;
    RedrawCoalescer* redraw_ = nullptr;
    RedrawCoalescer* tileRedraw_ = nullptr;
    RedrawCoalescer* signalRedraw_ = nullptr;
    RedrawCoalescer* tileCellRedraw_ = nullptr;
    // What SetInputTileButtonsEnabled last asked of each input's tile-source
    // buttons (-1: nothing yet): every signal report asks it again.
    int8_t tileSourcesEnabled_[kCells] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int editedCell_ = SourceSlots::TileSlot(0);
    int editedSlot_ = 0;
    int current_ = 0;
    bool pageMode_ = true;
    // Built as the compact column: the page's own parts above stay null.
    bool column_ = false;
};
