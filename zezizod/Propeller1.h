#pragma once
// The propeller program's main window: the inputs on three tabs, the result
// memo, the calculation with its progress and stop, the data-file commands
// and the start logic with the hand-over to files.
#include "Forms.h"
#include "MoreControls.h"
#include "Propeller_Daten.h"
#include "Propeller_Rechnung.h"
#include "Propeller_Uebergabe.h"

#include <optional>
#include <string>

class TWin1 : public TForm {
    Q_OBJECT
public:
    TWin1();

    TMainMenu *MainMenu1;
    TMenuItem *Datei1, *N1, *Speichern1, *DateiSpeichern1, *Ergebnisspeichern1, *Exportieren1, *Beenden1;
    TMenuItem *Bearbeiten1, *Rechnen1, *n100Werte1, *Rechnungstoppen1;
    TMenuItem *Hilfe1, *Info1;

    TPageControl *PageControl1;
    TTabSheet *TabSheet1, *TabSheet3, *TabSheet2;

    // "Propellerdaten"
    TLabel *Label_D, *Label_Ud, *Label_H, *Label_U, *Label_D0, *Label_D0u, *Label_B, *Label_t, *Label_tu,
        *Label_Form, *Label_Mittel, *Label_Mittel1, *Label_Schub, *Label_Schub1;
    TEdit *Edit_D, *Edit_H, *Edit_D0, *Edit_B, *Edit_t, *Edit_Mittel, *Edit_Schubrohr;
    TCheckBox *CheckBox_Blatt;
    TComboBox *ComboBox_Form;
    TRadioButton *RadioButton_normal, *RadioButton_Impeller, *RadioButton_Heli;

    // "Fluggeschw., Drehzahl, Strom"
    TLabel *Label_Kraft, *Label_Kraftu, *Label_v, *Label_vu, *Label_n, *Label_nu, *Label_Strom, *Label_Stromu,
        *Label_Stromakt, *Label_Stromaktu, *Label_Gas0, *Label_Gas100, *Label_Gas, *Label36;
    TEdit *Edit_Kraft, *Edit_vf, *Edit_n, *Edit_Strom, *Edit_Strom_akt;
    TSpeedButton *SpeedButton1, *SpeedButton_minGas;
    TTrackBar *TrackBar_Gas;

    // "Motor-u. Akku-Daten"
    TLabel *Label_Motorhinweis, *Label_Ri, *Label_Riu, *Label_EtaM, *Label_EtaMu, *Label_spezDreh, *Label_spezDrehu,
        *Label_AkkuU, *Label_AkkuUu, *Label_Akku, *Label_Kap, *Label_Kapu, *Label_LR, *Label_LRu, *Label_Fussnote;
    TEdit *Edit_Ri, *Edit_EtaM, *Edit_spezDreh, *Edit_AkkuU, *Edit_Kap, *Edit_LR;

    TLabel *Image1, *Label2, *Label9;
    TProgressBar *ProgressBar1;
    TMemo *Memo_Ausgabe;
    TCheckBox *CheckBox_Fa;
    TSpeedButton *Button_Stop;
    TButton *Button_Rechnen;
    TLabel *Label_f, *Label_a;

    // Where the program lives (with a trailing '/') and the argument it was
    // started with; set before the first activation.
    std::string ProgramFolder;
    std::string CommandLine;

    // The start logic; acts only at the first activation.
    void FormActivate();
    void FormCloseQuery(bool &CanClose);

    bool SetModified(const std::string &word);
    void UpdateMotorRpm();
    bool CheckInputs();
    void RunCalculation();
    bool Calculate();
    bool SaveData(const std::string &fileName, bool write);
    void LoadData(const std::string &fileName, bool warnOfSpeed = true);

    // The field texts as the model reads them, and writing them back (the
    // change handlers stay quiet while the program writes).
    zezizod::FieldTexts Fields() const;
    void ShowFields(const zezizod::FieldTexts &f);

    bool Calculating() const { return FCalculating; }
    zezizod::SlipTable &Table() { return FTable; }
    const zezizod::HandOverState &HandOverTarget() const { return FHandOver; }

    // Menu and button handlers.
    void N1Click();
    bool Speichern1Click();
    bool DateiSpeichern1Click();
    void Ergebnisspeichern1Click();
    void Exportieren1Click();
    void Rechnen1Click();
    void n100Werte1Click();
    void Rechnungstoppen1Click();
    void Info1Click();
    void Button_StopClick();
    void SpeedButton_minGasClick();
    void SpeedButton1Click();
    void CheckBox_BlattClick();
    void CheckBox_FaClick();
    void TypeButtonClick();
    void TrackBar_GasChange();
    void Edit_vfChange();
    // Shows the speed warning, without waiting, for a speed below 1 (not for
    // the heli).
    void WarnOfLowSpeed();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Observer;

    QWidget *FClient;
    bool FModified = false;
    bool FFirstActivation = true;
    bool FCalculating = false;
    bool FCloseAfterCalculation = false;
    // The stop button was pressed during this run: a double click, both
    // clicks handled between two of the run's polls, pressed the toggle and
    // released it again, and the run never saw the stop.
    bool FStopPressed = false;
    int FQuiet = 0; // > 0 while the program writes fields
    int FLeftBeforeDistribution = 0;
    zezizod::DataFileState FData;
    zezizod::HandOverState FHandOver;
    zezizod::SlipTable FTable;

    void BuildControls();
    void BuildMenus();
    void ConnectHandlers();
    void ApplyTypeLook();
    void SetEditTLook(bool editable);
    void SetHandOverLook(bool handOver);
    void LockInputs(bool locked);
    void ClearMemo();
    void SetMemoLines(const std::vector<std::string> &lines);
    std::vector<std::string> MemoLines() const;
    void FieldChanged(bool markModified, bool clearMemo);
    // Why the data cannot be saved: the first field that is empty or holds
    // no number, named in a message; nothing when all can be saved.
    std::optional<QString> UnsavableField() const;
    std::optional<QString> ChooseFile(const QString &name, const QString &filter, const QString &suffix,
                                      bool save, const QString &proposed = {});
    void ExportResult(bool asText);
    bool FLastSaveFailed = false;
};

extern TWin1 *Win1;
