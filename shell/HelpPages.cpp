/*
 * Maps help page file names to the names of the main window's controls they explain. HelpPageTable
 * holds the pairs in one fixed list, and HelpPageForControl turns it around into a lookup from
 * control name to page. The main window calls that lookup as the mouse moves to set the page F1
 * opens from the language's Hilfe folder. The page names are plain file names, so OpenHelpPage
 * accepts them.
 */
#include "HelpPages.h"

#include <QHash>

// Each entry pairs a page with every control whose hint leads to it. A control name should appear
// in one entry only, because the lookup keeps just one page per name.
const std::vector<std::pair<QString, QStringList>> &HelpPageTable()
{
    // Built on the first call and kept until the program ends. Callers get a reference to the same
    // list each time.
    static const std::vector<std::pair<QString, QStringList>> table = {
        {"index.html", {"Form1"}},
        {"007.html", {"GroupBox15", "TabSheet5"}},
        {"007_1.html", {"Button6"}},
        {"007_2.html", {"Edit34", "Edit4", "Label24", "Label25"}},
        {"007_3.html", {"Edit5", "Edit32", "Edit33", "Label36", "Label37", "Label38"}},
        {"007_4.html", {"Edit3", "Edit14", "Label1", "Label2"}},
        {"007_5.html", {"Edit21", "Label7"}},
        {"007_6.html", {"Button5"}},
        {"007_7.html", {"Button25"}},
        {"008.html", {"GroupBox10", "PageControl1", "TabSheet1"}},
        {"008_1.html", {"Button16"}},
        {"008_2.html", {"Edit16", "Label23"}},
        {"008_3.html", {"TabSheet2", "Edit29", "Edit30", "Edit31", "Label33", "Label34", "Label35"}},
        {"008_4.html", {"Edit8", "Label4"}},
        {"008_5.html", {"Edit22", "Label5"}},
        {"008_5_1.html", {"CheckBox3"}},
        {"008_5_2.html", {"Edit44", "Label45"}},
        {"008_6.html", {"Edit23", "Label16"}},
        {"008_7.html", {"Edit24", "Label17"}},
        {"008_8.html", {"Edit39", "Label39"}},
        {"008_9.html", {"Button10", "Button21", "Edit7"}},
        {"008_10.html", {"Button11", "Button26", "Edit17", "Label22"}},
        {"008_11.html", {"Button31"}},
        {"008_12.html", {"Button2"}},
        {"008_13.html", {"Button14"}},
        {"008_14.html", {"Edit41", "Label40"}},
        {"009.html", {"GroupBox4", "TabSheet7", "TabSheet11"}},
        {"009_1.html", {"Button17", "Button8", "Edit2", "Label3"}},
        {"009_2.html", {"TabSheet4", "Edit10", "Label10"}},
        {"009_3.html", {"Edit6", "Edit46", "Edit48", "Label9", "Label46"}},
        {"009_4.html", {"TabSheet8", "Edit19", "Label11"}},
        {"009_5.html", {"TabSheet9", "Edit11", "Edit49", "Label12", "Label49"}},
        {"009_6.html", {"TabSheet10", "Edit13", "Label13"}},
        {"009_7.html", {"Edit9", "Label6"}},
        {"009_8.html", {"Edit27", "Label27"}},
        {"009_9.html", {"Button1", "Button18"}},
        {"009_10.html", {"Button12"}},
        {"009_11.html", {"TabSheet13", "Button4"}},
        {"009_12.html", {"TabSheet12", "CheckBox4", "Edit1", "Edit12", "Edit15", "Edit18", "Label8", "Label15", "Label18", "Label20"}},
        {"009_13.html", {"Button9", "Button20", "Button22", "Edit20", "Label47"}},
        {"010.html", {"GroupBox1", "Button19", "Button23"}},
        {"011.html", {"CheckListBox1", "Label14"}},
        {"012.html", {"GroupBox5", "OpenGLControl1"}},
        {"012_5.html", {"SpeedButton11"}},
        {"012_6.html", {"SpeedButton15"}},
        {"012_7.html", {"SpeedButton10"}},
        {"012_8.html", {"SpeedButton13"}},
        {"012_9.html", {"SpeedButton4"}},
        {"012_10.html", {"SpeedButton14"}},
        {"012_11.html", {"SpeedButton12"}},
        {"012_12.html", {"SpeedButton20"}},
        {"012_13.html", {"SpeedButton21"}},
        {"012_14.html", {"SpeedButton1"}},
        {"012_16.html", {"SpeedButton25"}},
        {"012_15.html", {"Button24"}},
        {"013.html", {"Button32", "Button27"}},
        {"014.html", {"GroupBox2"}},
        {"014_1.html", {"RadioButton1", "Edit25", "Label19"}},
        {"014_2.html", {"RadioButton2", "Edit26", "Label21"}},
        {"014_3.html", {"RadioButton3", "Edit28", "Label26"}},
        {"014_4.html", {"RadioButton4", "Edit35", "Label28"}},
        {"014_5.html", {"RadioButton5", "Edit36", "Label29"}},
        {"014_6.html", {"Button33", "Button30", "Edit45", "Edit47", "Label51", "Label56", "ProgressBar2"}},
        {"014_7.html", {"Edit50", "Label55"}},
        {"014_8.html", {"Edit40", "Label32"}},
        {"014_9.html", {"CheckBox1", "Edit37", "Edit38", "Label30", "Label31"}},
        {"014_10.html", {"Button29"}},
        {"014_11.html", {"GroupBox7", "CheckBox6", "Edit51", "Edit52", "Edit53"}},
        {"015.html", {"GroupBox6", "PaintBox2", "Edit43"}},
        {"015_1.html", {"SpeedButton17", "SpeedButton18"}},
        {"015_2.html", {"SpeedButton22", "SpeedButton23", "SpeedButton24"}},
        {"015_3.html", {"SpeedButton3"}},
        {"015_4.html", {"SpeedButton5"}},
        {"015_5.html", {"SpeedButton2"}},
        {"015_6.html", {"SpeedButton16"}},
        {"015_7.html", {"SpeedButton19"}},
        {"015_8.html", {"Button3"}},
        {"015_9.html", {"SpeedButton35"}},
        {"017.html", {"TabSheet18"}},
        {"017_1.html", {"TabSheet19"}},
        {"017_2.html", {"TabSheet20"}},
    };
    // The table is returned by reference, so callers must not hold it past the program's end. They
    // never get their own copy.
    return table;
}

// Component names are matched exactly, with case counting. For example, "Edit4" gives "007_2.html"
// and "Form1" gives "index.html". "Button7" is in no entry, so it gives an empty string.
// ControlMouseMove then leaves the current help page as it was.
QString HelpPageForControl(const QString &componentName)
{
    // The reverse map is built once, on the first lookup, and the language makes that one-time
    // start safe across threads. Later changes to the table would not reach it, but the table is
    // constant anyway.
    static const QHash<QString, QString> pages = [] {
        QHash<QString, QString> h;
        // Each control of each entry becomes a key. QHash::insert replaces an earlier value, so a
        // name listed under two pages would take the later page.
        for (const auto &[page, controls] : HelpPageTable())
            for (const QString &control : controls)
                h.insert(control, page);
        return h;
    }();
    // value() returns an empty QString for a name that is not in the map. It never adds the name
    // as a key.
    return pages.value(componentName);
}
