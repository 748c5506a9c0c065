// The total-polar window: it owns the stored total polars and shows them as a
// table, as a chart of one curve per polar, and as the description of the
// point clicked in the chart; it saves and loads polar files and reads polar
// tables.
#pragma once

#include "Chart.h"
#include "Forms.h"
#include "MoreControls.h"
#include "PolarFiles.h"
#include "PolarStore.h"

#include <QToolButton>

#include <array>
#include <functional>

class TForm9 : public TForm {
    Q_OBJECT
public:
    TForm9();

    TPageControl *PageControl1;
    TTabSheet *TabSheet1;  // "Tabellenausgabe"
    TMemo *Memo1;
    TTabSheet *TabSheet2;  // "Grafik"
    TChart *Chart1;
    TCheckListBox *ChartListbox1;
    TGroupBox *GroupBox1;  // "X-Achse"
    TGroupBox *GroupBox2;  // "Y-Achse"
    // RadioButton1..26: odd numbers on the x axis, even on the y axis, one
    // pair per chart quantity in the order of AxisQuantities.
    std::array<TRadioButton *, 26> RadioButtons{};
    TCheckBox *CheckBox1;  // "Fadenkreuz"
    TStatusBar *StatusBar1;
    QToolButton *SpeedButton1;  // picture to the clipboard
    QToolButton *SpeedButton2;  // picture to a file
    TGroupBox *GroupBox3;       // "Polarinfo"
    TMemo *Memo3;
    // The lines of the last polar file written or loaded (kept as lines:
    // a text control would take half a second for a hundred polars).
    QStringList FileLines;

    TMainMenu *MainMenu1;
    TMenuItem *Datei1, *Polarendazuladen2, *Polarenspeichernunter1, *Formatierter1, *Fensterschlieen1;
    TMenuItem *Bearbeiten1, *Polarentabellelschen1;
    TPopupMenu *PopupMenu1;
    TMenuItem *MarkiertePolarelschen1;

    // The stored polars; a polar's position is its number, its series and
    // its colour (GroupColours entry 100 + number).
    TPolarList PolarGroups;
    int SelectedPolar = -1;
    int SelectedPoint = -1;
    int CrosshairX = -100;
    int CrosshairY = -100;

    // The chart quantities that have an axis button, in button order.
    static constexpr std::array<int, 13> AxisQuantities = {0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17};
    int XQuantity() const;
    int YQuantity() const;

    // Store and services of the sweep.
    void ClearPolars();
    void WritePolarTable();
    void ShowPolarInfo();
    void RebuildSeries();
    void SetSeriesTitles();
    void FillSeries();
    // Chart, titles, series list, table and description from the list; called
    // after every change of the list, the language or the axes.
    void RefreshFromList();
    // Called by the main window's refresh: the quantity names and texts of
    // the current language; a visible window shows a change at once, a
    // hidden one when it is shown.
    void RefreshTexts();
    // The colour of polar n.
    static TColor PolarColour(int n);

    // Polar files.
    void WritePolarFile();
    // FileLines read as the polar file or table named `fileName`.
    void ReadPolarFile(const QString &fileName = {});
    void ImportPolarTable(const QString &fileName = {});
    void Polarenspeichernunter1Click();
    void Polarendazuladen2Click();

    // Window commands and handlers.
    void FormShow();
    void FormKeyDown(int &Key, TShiftState Shift);
    void Formatierter1Click();
    void Fensterschlieen1Click();
    void Polarentabellelschen1Click();
    void MarkiertePolarelschen1Click();
    void Chart1AfterDraw(QPainter &painter, const QRectF &plot);
    void Chart1MouseMove(int X, int Y);
    void ChartListbox1CheckboxClick();
    void PointClick(int series, int index);
    void RadioButton1Click(int button);
    void RadioButton2Click(int button);
    void CheckBox1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();

    // The file dialogs and message boxes of the commands; tests put their
    // own answers in. An empty name means the dialog was cancelled.
    std::function<QString(const QString &folder, const QString &proposedName)> AskSaveFileName;
    std::function<QString(const QString &folder)> AskOpenFileName;
    // filterIndex: 1 "*.BMP,*.JPG", 2 BMP, 3 JPEG; the dialog sets the chosen one.
    std::function<QString(const QString &folder, const QString &proposedName, int &filterIndex)>
        AskPictureFileName;
    std::function<bool(const QString &question)> AskYesNo;
    std::function<void(const QString &text)> ShowError;
    std::function<void(int number)> ShowNumberedMessage;

private:
    void BuildLayout();
    void BuildChartPage();
    void BuildMenus();
    void UseStandardDialogs();
    void ChooseAxis(int button, bool xAxis);
    void FillSeriesList();
    QString SceneName() const;
    QStringList FTexts;
};

extern TForm9 *Form9;

// The picture format for a chosen file name: an upper-cased extension ".JPG"
// (or ".JPEG") writes JPEG and ".BMP" a bitmap whatever filter entry was
// chosen; otherwise entry 3 writes JPEG and entries 1 and 2 a bitmap.
const char *ChartPictureFormat(const QString &fileName, int filterIndex);
