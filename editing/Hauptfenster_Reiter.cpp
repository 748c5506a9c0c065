// The controls of the main window's tabs "Flugzeug", "Flügel" and
// "Gesamtpolaren berechnen": fields with their labels and spin buttons, the
// wing, segment and profile buttons, the page controls of the root and the
// segment, and the polar tables. The refresh fills them from the model; the
// editing units give them their handlers.
#include "Hauptfenster.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Places controls on one parent at fixed positions (labels a little lower,
// so their text lines up with the fields beside them).
class TPlacer {
public:
    // Keeps only the parent. Each factory below creates one new control on P and sets its geometry
    // in P's coordinates, so one placer serves every control of a group box or tab sheet and can
    // be dropped at the end of its block.
    explicit TPlacer(QWidget *parent) : P(parent) {}
    // Labels sit 3 pixels lower and are 17 high, while fields are 22 high. A label at y=20 spans
    // 23..40, inside the field's 20..42, so the texts line up.
    TLabel *Label(const char *name, const QString &caption, int x, int y, int w) const
    {
        auto *l = new TLabel(P, QString::fromLatin1(name), caption);
        l->setGeometry(x, y + 3, w, 17);
        return l;
    }
    // Fields are 22 high, the same as spin buttons, so a field and its spin button form one even
    // row.
    TEdit *Edit(const char *name, int x, int y, int w) const
    {
        auto *e = new TEdit(P, QString::fromLatin1(name));
        e->setGeometry(x, y, w, 22);
        return e;
    }
    // Spin buttons are always 17 wide; Row places them against the right end of their field.
    TUpDown *Spin(const char *name, int x, int y) const
    {
        auto *u = new TUpDown(P, QString::fromLatin1(name));
        u->setGeometry(x, y, 17, 22);
        return u;
    }
    // Buttons default to 25 high; the navigation rows of the root and segment groups pass 24 to
    // fit their row.
    TButton *Button(const char *name, const QString &caption, int x, int y, int w, int h = 25) const
    {
        auto *b = new TButton(P, QString::fromLatin1(name), caption);
        b->setGeometry(x, y, w, h);
        return b;
    }
    TCheckBox *Check(const char *name, const QString &caption, int x, int y, int w) const
    {
        auto *c = new TCheckBox(P, QString::fromLatin1(name), caption);
        c->setGeometry(x, y, w, 20);
        return c;
    }
    TRadioButton *Radio(const char *name, const QString &caption, int x, int y, int w) const
    {
        auto *r = new TRadioButton(P, QString::fromLatin1(name), caption);
        r->setGeometry(x, y, w, 20);
        return r;
    }
    // A caption, a field and its spin button in one row.
    void Row(TLabel *&label, const char *labelName, const QString &caption, TEdit *&edit, const char *editName,
             TUpDown **spin, const char *spinName, int y, int labelWidth, int editWidth = 90, int x = 6) const
    {
        // Along x the label starts at x and is labelWidth wide, the field follows 4 pixels later,
        // and the spin button sits flush after the field. With x=6, labelWidth=150 and
        // editWidth=90, the label covers 6..156, the field 160..250 and the spin button 250..267.
        label = Label(labelName, caption, x, y, labelWidth);
        edit = Edit(editName, x + labelWidth + 4, y, editWidth);
        // Rows without a spin button pass nullptr for spin and spinName. Otherwise the new spin
        // button is stored through the pointer into the caller's member and associated with the
        // field.
        if (spin) {
            *spin = Spin(spinName, x + labelWidth + 4 + editWidth, y);
            (*spin)->Associate(edit);
        }
    }

private:
    // Parent of every control this placer creates; the placer itself never deletes it.
    QWidget *P;
};

// How the sweep is measured: as the depth X of the reference line at the
// outer edge, behind the inner edge (variant 1), or behind the leading edge
// of the inner edge (variant 2).
QPixmap SweepPicture(bool fromLeadingEdge)
{
    // Both variants draw the same 150x90 plan outline: the inner edge at x=20 and the shorter
    // outer edge at x=130. Only the dashed reference line moves, to y=15 (the inner edge's leading
    // corner) for variant 2 and to y=46 otherwise.
    QPixmap pm(150, 90);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    const QPolygonF plan({{20, 15}, {130, 40}, {130, 65}, {20, 78}});
    p.drawPolygon(plan);
    p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    const double yRef = fromLeadingEdge ? 15 : 46;
    p.drawLine(QPointF(20, yRef), QPointF(140, yRef));
    p.setPen(QPen(Qt::red, 1.5));
    // For variant 2 the red mark at x=135 spans y=15..46, the depth X behind the inner leading
    // corner; for variant 1 both of its ends lie at y=46.
    p.drawLine(QPointF(135, yRef), QPointF(135, 46));
    // The X caption goes above the middle of the plan (y=32) when the reference line is near the
    // top (yRef 15 < 40), and below it (y=58) otherwise.
    p.drawText(QPointF(102, yRef < 40 ? 32 : 58), QStringLiteral("X"));
    return pm;
}

}  // namespace

// Builds the controls of the three tabs from top to bottom: first the aircraft group, then the
// wing tab's root, segment and half groups with the sheets of their page controls, then the polar
// grids and sweep settings. The fuselage-overlap controls are hidden only after they exist.
// BuildWingCommands and BuildProfileCommands run last, once every control created here is in
// place.
void TForm1::BuildEditingTabs()
{
    // ---------------------------------------------------------------- "Flugzeug"
    GroupBox15 = new TGroupBox(TabSheet5, QStringLiteral("GroupBox15"), QStringLiteral("Aktuelles Flugzeug"));
    // The box has two columns: left rows start at x=8, right rows at x=400. That is past the left
    // name fields' right end at 8+150+4+200=362.
    GroupBox15->setGeometry(4, 2, 760, 206);
    {
        const TPlacer g(GroupBox15);
        // Button6 and Button25 are existing buttons moved into the group box. Qt hides a widget
        // whose parent changes, so each move is followed by show().
        Button6->setParent(GroupBox15);
        Button6->setGeometry(8, 20, 100, 25);
        Button6->show();
        Button25->setParent(GroupBox15);
        Button25->setGeometry(116, 20, 100, 25);
        Button25->show();
        g.Row(Label24, "Label24", QStringLiteral("Name Konstrukteur"), Edit34, "Edit34", nullptr, nullptr, 54, 150,
              200, 8);
        g.Row(Label25, "Label25", QStringLiteral("Bezeichnung Flugzeug"), Edit4, "Edit4", nullptr, nullptr, 80, 150,
              200, 8);
        g.Row(Label7, "Label7", QStringLiteral("zus. Massen in kg"), Edit21, "Edit21", &UpDown1, "UpDown1", 106,
              150, 90, 8);
        // Right column: label 400..570, field 574..664, spin 664..681. Its rows run at y=20, 46,
        // 72, then 106 and 132, the first of these level with the left column's mass row.
        g.Row(Label36, "Label36", QStringLiteral("Pos. X in m"), Edit5, "Edit5", &UpDown3, "UpDown3", 20, 170, 90,
              400);
        g.Row(Label37, "Label37", QStringLiteral("Pos. Y in m"), Edit32, "Edit32", &UpDown4, "UpDown4", 46, 170, 90,
              400);
        g.Row(Label38, "Label38", QStringLiteral("Pos. Z in m"), Edit33, "Edit33", &UpDown5, "UpDown5", 72, 170, 90,
              400);
        g.Row(Label1, "Label1", QStringLiteral("Betrachtungswinkel X  in °"), Edit3, "Edit3", &UpDown6, "UpDown6",
              106, 170, 90, 400);
        g.Row(Label2, "Label2", QStringLiteral("Betrachtungswinkel Y  in °"), Edit14, "Edit14", &UpDown7, "UpDown7",
              132, 170, 90, 400);
    }

    // ---------------------------------------------------------------- "Flügel"
    GroupBox10 = new TGroupBox(TabSheet6, QStringLiteral("GroupBox10"), QStringLiteral("Wurzel"));
    // Three boxes sit side by side with 4-pixel gaps: root at 4..484, segment at 488..993, wing
    // half at 997..1129.
    GroupBox10->setGeometry(4, 2, 480, 206);
    {
        const TPlacer g(GroupBox10);
        // Nr. row: label 6..30, field 34..70. The buttons then run from x=74 to Button37 at
        // 410..476, inside the 480-wide box.
        g.Row(Label22, "Label22", QStringLiteral("Nr."), Edit17, "Edit17", nullptr, nullptr, 18, 24, 36);
        Button11 = g.Button("Button11", QStringLiteral("<"), 74, 17, 24, 24);
        Button26 = g.Button("Button26", QStringLiteral(">"), 100, 17, 24, 24);
        Button16 = g.Button("Button16", QStringLiteral("Neu"), 130, 17, 56, 24);
        Button31 = g.Button("Button31", QStringLiteral("Kopie"), 188, 17, 56, 24);
        Button14 = g.Button("Button14", QStringLiteral("Löschen"), 246, 17, 62, 24);
        Button2 = g.Button("Button2", QStringLiteral("Import"), 310, 17, 56, 24);
        Button42 = g.Button("Button42", QStringLiteral("ell."), 368, 17, 40, 24);
        // Button37 already exists and is moved here like Button6, so it needs show() again.
        Button37->setParent(GroupBox10);
        Button37->setGeometry(410, 17, 66, 24);
        Button37->show();
    }
    // PageControl1 is moved below the 24-high button row: starting at y=44 with height 158 it ends
    // at 202, inside the 206-high box.
    PageControl1->setParent(GroupBox10);
    PageControl1->setGeometry(4, 44, 472, 158);
    PageControl1->show();
    {
        const TPlacer t(TabSheet1);
        t.Row(Label23, "Label23", QStringLiteral("Bezeichnung des Flügels"), Edit16, "Edit16", nullptr, nullptr, 8,
              170, 200);
        t.Row(Label17, "Label17", QStringLiteral("Masse des Flügels in kg"), Edit24, "Edit24", &UpDown18,
              "UpDown18", 36, 170);
    }
    {
        const TPlacer t(TabSheet2);
        t.Row(Label33, "Label33", QStringLiteral("Pos. X in m"), Edit29, "Edit29", &UpDown15, "UpDown15", 8, 120);
        t.Row(Label34, "Label34", QStringLiteral("Pos. Y in m"), Edit30, "Edit30", &UpDown16, "UpDown16", 36, 120);
        t.Row(Label35, "Label35", QStringLiteral("Pos. Z in m"), Edit31, "Edit31", &UpDown17, "UpDown17", 64, 120);
    }
    {
        const TPlacer t(TabSheet14);
        // Rows on this sheet start at y=2 and are 24 apart instead of 28. This leaves room for the
        // profile row at 50, the save row at 75 and the manual-value row at 101.
        t.Row(Label16, "Label16", QStringLiteral("Profiltiefe in m"), Edit23, "Edit23", &UpDown13, "UpDown13", 2,
              200, 80);
        t.Row(Label81, "Label81", QStringLiteral("Bezugspunkt für Profiltiefe in %"), Edit48, "Edit48", &UpDown14,
              "UpDown14", 26, 200, 80);
        Edit7 = t.Edit("Edit7", 6, 50, 200);
        // Read-only: the profile name cannot be typed in here, the field only displays what code
        // sets.
        Edit7->SetReadOnly(true);
        Button10 = t.Button("Button10", QStringLiteral("Profil wählen"), 210, 49, 100, 24);
        Button21 = t.Button("Button21", QStringLiteral("invertieren"), 312, 49, 80, 24);
        Button38 = t.Button("Button38", QStringLiteral("Profil speichern unter"), 6, 75, 150, 24);
        Button38->SetHint(QStringLiteral("Das Wurzelprofil abspeichern"));
        CheckBox11 = t.Check("CheckBox11", QStringLiteral("man. Beiwerte"), 170, 77, 110);
        CheckBox11->SetHint(QStringLiteral("Aktiviert die manuelle Profil-Beiwert-Eingabe"));
        // alfa0 and cm0 share y=101. alfa0 has label 6..66 and field 70..140; cm0 starts at x=150
        // with label 150..180 and field 184..254.
        t.Row(Label82, "Label82", QStringLiteral("alfa0 [°]"), Edit68, "Edit68", nullptr, nullptr, 101, 60, 70);
        Edit68->SetHint(QStringLiteral("Manuelle Eingabe eines Nullauftriebswinkels in °"));
        t.Row(Label83, "Label83", QStringLiteral("cm0"), Edit69, "Edit69", nullptr, nullptr, 101, 30, 70, 150);
        Edit69->SetHint(QStringLiteral("Manuelle Eingabe eines Nullmomentenbeiwertes cm0_25"));
    }
    {
        const TPlacer t(TabSheet15);
        t.Row(Label4, "Label4", QStringLiteral("Anz. Panels X Skelettfläche"), Edit8, "Edit8", &UpDown10,
              "UpDown10", 8, 250, 70);
        t.Row(Label5, "Label5", QStringLiteral("Verteilung (sin,cos,linear) X Skelettfläche"), Edit22, "Edit22",
              &UpDown11, "UpDown11", 36, 250, 70);
        // Read-only although it has a spin button, so the distribution is never typed in as text.
        Edit22->SetReadOnly(true);
        t.Row(Label45, "Label45", QStringLiteral("Anzahl Panels Volumendarstellung"), Edit44, "Edit44", &UpDown12,
              "UpDown12", 64, 250, 70);
        CheckBox3 = t.Check("CheckBox3", QStringLiteral("Alfa0,cm0 Optimierung"), 6, 94, 200);
        CheckBox3->SetChecked(true);
    }
    {
        const TPlacer t(TabSheet16);
        t.Row(Label40, "Label40", QStringLiteral("Verwindungswinkel der Wurzel in °"), Edit41, "Edit41", &UpDown8,
              "UpDown8", 8, 220);
        t.Row(Label39, "Label39", QStringLiteral("Einstellwinkel des Flügels in °"), Edit39, "Edit39", &UpDown9,
              "UpDown9", 36, 220);
    }

    GroupBox4 = new TGroupBox(TabSheet6, QStringLiteral("GroupBox4"), QStringLiteral("Segment"));
    GroupBox4->setGeometry(488, 2, 505, 206);
    {
        const TPlacer g(GroupBox4);
        // Same Nr. row and navigation layout as the root box, so the < and > buttons of both boxes
        // sit at the same offsets.
        g.Row(Label3, "Label3", QStringLiteral("Nr."), Edit2, "Edit2", nullptr, nullptr, 18, 24, 36);
        Button17 = g.Button("Button17", QStringLiteral("<"), 74, 17, 24, 24);
        Button8 = g.Button("Button8", QStringLiteral(">"), 100, 17, 24, 24);
        Button1 = g.Button("Button1", QStringLiteral("Neu L"), 130, 17, 48, 24);
        Button18 = g.Button("Button18", QStringLiteral("Neu R"), 180, 17, 48, 24);
        Button12 = g.Button("Button12", QStringLiteral("Löschen"), 230, 17, 58, 24);
        // The overlap check box sits at y=12, over the right part of the button row. Label80
        // (269..439) and Edit74 (441..499) sit below it at y=30 and are hidden at the end of this
        // method.
        CheckBox14 = g.Check("CheckBox14", QStringLiteral("Segment mit Rumpfüberlappung"), 290, 12, 213);
        Label80 = g.Label("Label80", QStringLiteral("Pos. Aufpunkt [%] Paneltiefe"), 269, 30, 170);
        Edit74 = g.Edit("Edit74", 441, 30, 58);
        Label80->setWordWrap(true);
    }
    // PageControl3 starts at y=54, ten pixels lower than PageControl1, to clear the overlap row at
    // y=30; 54+148 ends at 202.
    PageControl3->setParent(GroupBox4);
    PageControl3->setGeometry(4, 54, 497, 148);
    PageControl3->show();
    // Only the Klappen and Splitten sheets are created here on PageControl3. The other sheets this
    // group fills (TabSheet4 and 7 to 11) are used as they already are.
    TabSheet12 = new TTabSheet(PageControl3, QStringLiteral("TabSheet12"), QStringLiteral("Klappen"));
    TabSheet13 = new TTabSheet(PageControl3, QStringLiteral("TabSheet13"), QStringLiteral("Splitten"));
    {
        const TPlacer t(TabSheet4);
        t.Row(Label10, "Label10", QStringLiteral("Segmentbreite in m"), Edit10, "Edit10", &UpDown19, "UpDown19", 8,
              150);
    }
    {
        const TPlacer t(TabSheet7);
        t.Row(Label9, "Label9", QStringLiteral("Profiltiefe in m"), Edit6, "Edit6", &UpDown20, "UpDown20", 4, 200,
              80);
        t.Row(Label46, "Label46", QStringLiteral("Bezugspunkt für Profiltiefe in %"), Edit46, "Edit46", &UpDown21,
              "UpDown21", 28, 200, 80);
        Label47 = t.Label("Label47", QStringLiteral("Profil"), 6, 52, 40);
        Edit20 = t.Edit("Edit20", 48, 52, 150);
        // Read-only like Edit7 in the root: the segment profile's name is only displayed.
        Edit20->SetReadOnly(true);
        Button9 = t.Button("Button9", QStringLiteral("Profil wählen"), 202, 51, 94, 24);
        Button22 = t.Button("Button22", QStringLiteral("invertieren"), 298, 51, 78, 24);
        Button20 = t.Button("Button20", QStringLiteral("Strak einbauen"), 378, 51, 100, 24);
        Button39 = t.Button("Button39", QStringLiteral("Profil speichern unter"), 6, 77, 146, 24);
        Button39->SetHint(QStringLiteral("Das Segmentprofil abspeichern"));
        CheckBox12 = t.Check("CheckBox12", QStringLiteral("man. Beiwerte"), 156, 79, 108);
        CheckBox12->SetHint(QStringLiteral("Aktiviert die manuelle Profil-Beiwert-Eingabe"));
        // All of row y=77 in order: Button39 6..152, CheckBox12 156..264, alfa0 label 266..316 and
        // field 320..382, cm0 label 386..416 and field 420..482.
        t.Row(Label84, "Label84", QStringLiteral("alfa0 [°]"), Edit70, "Edit70", nullptr, nullptr, 77, 50, 62, 266);
        Edit70->SetHint(QStringLiteral("Manuelle Eingabe eines Nullauftriebswinkels in °"));
        t.Row(Label85, "Label85", QStringLiteral("cm0"), Edit71, "Edit71", nullptr, nullptr, 77, 30, 62, 386);
        Edit71->SetHint(QStringLiteral("Manuelle Eingabe eines Nullmomentenbeiwertes cm0_25"));
    }
    {
        const TPlacer t(TabSheet8);
        t.Row(Label11, "Label11", QStringLiteral("V-Winkel in ° "), Edit19, "Edit19", &UpDown22, "UpDown22", 8, 150);
    }
    {
        const TPlacer t(TabSheet9);
        t.Row(Label12, "Label12", QStringLiteral("Pfeilwinkel in °"), Edit11, "Edit11", &UpDown23, "UpDown23", 4,
              110, 80);
        t.Row(Label49, "Label49", QStringLiteral("Bezugslinie in %"), Edit49, "Edit49", &UpDown24, "UpDown24", 30,
              110, 80);
        t.Row(Label86, "Label86", QStringLiteral("X in m"), Edit64, "Edit64", &UpDown25, "UpDown25", 56, 110, 80);
        Edit64->SetHint(QStringLiteral("Eingabe des Pfeilwinkels als Tiefenmaß X in m"));
        RadioButton11 = t.Radio("RadioButton11", QStringLiteral("Variante 1"), 6, 86, 100);
        RadioButton12 = t.Radio("RadioButton12", QStringLiteral("Variante 2"), 110, 86, 100);
        RadioButton11->SetChecked(true);
        // Image1 and Image2 share the same 150x90 place at 330,4. Image2 (reference at the leading
        // edge, variant 2) starts hidden, matching the checked Variante 1.
        Image1 = new TImage(TabSheet9, QStringLiteral("Image1"));
        Image1->SetPicture(SweepPicture(false));
        Image1->setGeometry(330, 4, 150, 90);
        Image2 = new TImage(TabSheet9, QStringLiteral("Image2"));
        Image2->SetPicture(SweepPicture(true));
        Image2->setGeometry(330, 4, 150, 90);
        Image2->SetVisible(false);
    }
    {
        const TPlacer t(TabSheet10);
        t.Row(Label13, "Label13", QStringLiteral("Verwindung in °"), Edit13, "Edit13", &UpDown26, "UpDown26", 8, 150);
    }
    {
        const TPlacer t(TabSheet11);
        t.Row(Label6, "Label6", QStringLiteral("Anz. Panels Y Skelettfläche"), Edit9, "Edit9", &UpDown27,
              "UpDown27", 8, 250, 70);
        t.Row(Label27, "Label27", QStringLiteral("Verteilung (sin,cos,linear) Y Skelettfläche"), Edit27, "Edit27",
              &UpDown28, "UpDown28", 36, 250, 70);
        Edit27->SetReadOnly(true);
        Button13 = t.Button("Button13", QStringLiteral("Panelautomatik"), 6, 66, 120);
    }
    {
        const TPlacer t(TabSheet12);
        // Four rows 24 apart (y=4, 28, 52, 76) with 150-wide labels and 70-wide fields. Their spin
        // buttons end at 6+150+4+70+17=247, left of the flap-group column at x=260.
        t.Row(Label18, "Label18", QStringLiteral("Klappentiefe links in %"), Edit18, "Edit18", &UpDown29, "UpDown29",
              4, 150, 70);
        t.Row(Label15, "Label15", QStringLiteral("Klappentiefe rechts in %"), Edit1, "Edit1", &UpDown30, "UpDown30",
              28, 150, 70);
        t.Row(Label87, "Label87", QStringLiteral("Klappentiefe links in m"), Edit62, "Edit62", &UpDown33, "UpDown33",
              52, 150, 70);
        t.Row(Label88, "Label88", QStringLiteral("Klappentiefe rechts in m"), Edit63, "Edit63", &UpDown34,
              "UpDown34", 76, 150, 70);
        CheckBox4 = t.Check("CheckBox4", QStringLiteral("inverse"), 6, 100, 100);
        Label65 = t.Label("Label65", QStringLiteral("Wahl der Klappengruppe"), 260, 0, 220);
        ComboBox1 = new TComboBox(TabSheet12, QStringLiteral("ComboBox1"));
        ComboBox1->setGeometry(260, 20, 220, 22);
        // At most 15 group names show before the list scrolls.
        ComboBox1->setMaxVisibleItems(15);
        // Button50 is an existing button moved onto the Klappen sheet, so it is shown again.
        Button50->setParent(TabSheet12);
        Button50->setGeometry(260, 48, 80, 25);
        Button50->show();
        // The number-based group choice and the deflection: hidden, filled all the same.
        t.Row(Label8, "Label8", QStringLiteral("Klappengruppe"), Edit12, "Edit12", &UpDown31, "UpDown31", 76, 90, 40,
              260);
        // The right part of the y=76 row runs Label8 260..350, Edit12 354..394, UpDown31 394..411,
        // then SpeedButton26 413..435 and Edit61 438..482.
        SpeedButton26 = new TSpeedButton(TabSheet12, QStringLiteral("SpeedButton26"), QStringLiteral("F"));
        SpeedButton26->setGeometry(413, 76, 22, 22);
    // Not checkable, so the F button acts as a plain push button rather than a toggle.
    SpeedButton26->setCheckable(false);
        Edit61 = t.Edit("Edit61", 438, 76, 44);
        // Deflection row at x=120, y=100: label 120..250, field 254..304, spin 304..321. The
        // scroll bar follows at 330..430 and Button15 at 434..484.
        t.Row(Label20, "Label20", QStringLiteral("Klappenausschlag in °"), Edit15, "Edit15", &UpDown32, "UpDown32",
              100, 130, 50, 120);
        ScrollBar1 = new TScrollBar(TabSheet12, QStringLiteral("ScrollBar1"));
        ScrollBar1->setRange(-90, 90);
        ScrollBar1->setGeometry(330, 102, 100, 18);
        Button15 = t.Button("Button15", QStringLiteral("alle Klappen neutral"), 434, 100, 50, 22);
    }
    {
        const TPlacer t(TabSheet13);
        // Both split buttons use the default height 25 and are 120 wide; of the two radio buttons
        // beside them, Hinterkante gerade starts checked.
        Button4 = t.Button("Button4", QStringLiteral("Splitten 1/2"), 6, 8, 120);
        Button40 = t.Button("Button40", QStringLiteral("Splitten Pos. Y"), 6, 38, 120);
        Button40->SetHint(QStringLiteral("Das aktuelle Segment an der Position Y 2D-Grafik teilen"));
        RadioButton6 = t.Radio("RadioButton6", QStringLiteral("Profiltiefe linear halten"), 140, 10, 220);
        RadioButton7 = t.Radio("RadioButton7", QStringLiteral("Hinterkante gerade"), 140, 34, 220);
        RadioButton7->SetChecked(true);
    }

    GroupBox1 = new TGroupBox(TabSheet6, QStringLiteral("GroupBox1"), QStringLiteral("Flügelhälfte"));
    GroupBox1->setGeometry(997, 2, 132, 110);
    {
        const TPlacer g(GroupBox1);
        Button19 = g.Button("Button19", QStringLiteral("Spiegeln"), 8, 20, 116);
        Button23 = g.Button("Button23", QStringLiteral("Löschen"), 8, 48, 116);
        CheckBox2 = g.Check("CheckBox2", QStringLiteral("immer Spiegeln"), 8, 80, 120);
    }

    // ---------------------------------------------------------------- "Gesamtpolaren berechnen"
    StringGrid1 = new TStringGrid(TabSheet19, QStringLiteral("StringGrid1"), 4, 5);
    StringGrid1->setGeometry(4, 4, 546, 150);
    StringGrid2 = new TStringGrid(TabSheet20, QStringLiteral("StringGrid2"), 4, 5);
    StringGrid2->setGeometry(4, 4, 546, 150);
    for (TStringGrid *grid : {StringGrid1, StringGrid2}) {
        grid->setColumnWidth(0, 110);
        grid->setColumnWidth(1, 110);
        grid->setColumnWidth(2, 110);
        grid->setColumnWidth(3, 200);
    }
    ComboBox2 = new TComboBox(TabSheet19, QStringLiteral("ComboBox2"));
    ComboBox2->SetVisible(false);
    ComboBox3 = new TComboBox(TabSheet19, QStringLiteral("ComboBox3"));
    ComboBox3->SetVisible(false);
    {
        const TPlacer t(TabSheet21);
        Label89 = t.Label("Label89", QStringLiteral("Klappenausschläge und Flächen-Einstellwinkel werden nicht geändert !!"),
                          6, 6, 540);
        // Start and end angle rows sit at y=34 and 62 with 160-wide labels, giving fields at
        // 170..260 and spin buttons at 260..277.
        t.Row(Label90, "Label90", QStringLiteral("Anstellwinkel Start [°]"), Edit66, "Edit66", &UpDown50, "UpDown50",
              34, 160);
        Edit66->SetHint(QStringLiteral("Erster Flugzeuganstellwinkel"));
        t.Row(Label91, "Label91", QStringLiteral("Anstellwinkel Ende [°]"), Edit67, "Edit67", &UpDown51, "UpDown51",
              62, 160);
        Edit67->SetHint(QStringLiteral("Letzter Flugzeuganstellwinkel"));
    }
    {
        const TPlacer t(TabSheet18);
        // The sweep controls form a column at x=580: the step count field at 684..744, the three
        // fixing radio buttons 20 apart, the clear check box and the start button.
        t.Row(Label92, "Label92", QStringLiteral("Anzahl Schritte"), Edit60, "Edit60", nullptr, nullptr, 8, 100, 60,
              580);
        RadioButton8 = t.Radio("RadioButton8", QStringLiteral("Schwerpunkt fixieren"), 580, 36, 200);
        RadioButton9 = t.Radio("RadioButton9", QStringLiteral("CA fixieren"), 580, 56, 200);
        RadioButton10 = t.Radio("RadioButton10", QStringLiteral("Anstellwinkel fixieren"), 580, 76, 200);
        RadioButton8->SetChecked(true);
        CheckBox7 = t.Check("CheckBox7", QStringLiteral("Polarentabelle beim Start löschen"), 580, 98, 260);
        Button35 = t.Button("Button35", QStringLiteral("Berechnung starten"), 580, 120, 134, 27);
        // Button34 and the progress label and bar sit further right, from x=860 to 1120.
        Button34 = t.Button("Button34", QStringLiteral("Gesamtpolaren anzeigen"), 860, 8, 180, 27);
        Label93 = t.Label("Label93", QStringLiteral("Fortschritt Gesamtpolarenberechnung"), 890, 158, 230);
        ProgressBar1 = new TProgressBar(TabSheet18, QStringLiteral("ProgressBar1"));
        ProgressBar1->setGeometry(890, 182, 230, 16);
        ProgressBar1->setTextVisible(false);
    }

    // Shown by the refresh while the segment overlaps the fuselage.
    Label80->setVisible(false);
    Edit74->setVisible(false);

    BuildWingCommands();
    BuildProfileCommands();
}
