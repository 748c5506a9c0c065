/*
 * Window for total polars. It keeps them in PolarGroups and shows them as a text table and as a
 * chart of two chosen quantities. Series i of the chart, row i of the check list and colour i all
 * belong to polar i. So after any change to PolarGroups, RebuildSeries must recreate the series
 * and RefreshFromList must redraw the points, titles, list, table and info box. File, picture and
 * yes/no questions go through the callable members set in UseStandardDialogs. SelectedPolar and
 * SelectedPoint pick the highlighted point and the contents of the info box.
 */
#include "Gesamtpolarfenster.h"

#include "Dialogs.h"
#include "Export_Gesamtpolaren_Formatiert.h"
#include "FormPositionStore.h"
#include "Hauptfenster.h"
#include "NumberedTexts.h"
#include "ProjectCommands.h"
#include "Routinen.h"
#include "SettingsFile.h"
#include "T_Szene.h"
#include "TextFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>

TForm9 *Form9 = nullptr;

namespace {

// One caption per quantity; radio button 2i on the X side and 2i+1 on the Y side both show caption
// i.
const char *const AxisCaptions[13] = {"Alfa [°]",    "CA",     "CW",        "v [m/s]", "vs [m/s]", "E", "e",
                                      "Gleitw. [°]", "XS [m]", "Stabi [%]", "XN [m]",  "W [N]",    "CM"};

// Gives back the folder only when it names an existing directory, so callers can fall through to
// the next choice.
QString FolderOrEmpty(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

}  // namespace

// The extension decides first; only an unknown one falls back to the filter. Filter index 3 is the
// JPEG entry of AskPictureFileName's 1-based list. Example: "p.jpeg" gives JPG with any filter,
// and "p.png" with filter 1 gives BMP.
const char *ChartPictureFormat(const QString &fileName, int filterIndex)
{
    const QString ext = UpperExtension(fileName);
    if (ext == QLatin1String("JPG") || ext == QLatin1String("JPEG"))
        return "JPG";
    if (ext == QLatin1String("BMP"))
        return "BMP";
    return filterIndex == 3 ? "JPG" : "BMP";
}

TForm9::TForm9() : TForm(QStringLiteral("Form9"))
{
    SetCaption(QStringLiteral("Gesamtpolaren"));
    // Fits a 1366x768 screen with the window frame and a panel.
    resize(1100, 690);
    // Creates Chart1 and the radio buttons, which everything below relies on.
    BuildLayout();
    UseStandardDialogs();
    UsePositionStorage(FormPositionFile);
    SetKeyPreview(true);
    OnShow = [this] { FormShow(); };
    OnKeyDown = [this](int &Key, TShiftState Shift) { FormKeyDown(Key, Shift); };
    OnMouseMove = [](TShiftState, int, int) { HelpPage = QStringLiteral("017_3.html"); };

    // Creation: crosshair out of sight, an empty list, its (no) series, the
    // table page in front.
    CrosshairX = CrosshairY = -100;
    // Loaded before RebuildSeries, because FillSeries reads PolarQuantityNames for the axis
    // titles.
    LoadPolarQuantityNames();
    RebuildSeries();
    RefreshFromList();
    PageControl1->SetActivePageIndex(0);
}

// ---------------------------------------------------------------- layout

void TForm9::BuildLayout()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    BuildMenus();
    outer->setMenuBar(MainMenu1);

    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    outer->addWidget(PageControl1);

    TabSheet1 = new TTabSheet(PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Tabellenausgabe"));
    Memo1 = new TMemo(TabSheet1, QStringLiteral("Memo1"));
    Memo1->SetReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *page1 = new QVBoxLayout(TabSheet1);
    page1->addWidget(Memo1);

    TabSheet2 = new TTabSheet(PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("Grafik"));
    BuildChartPage();
}

void TForm9::BuildMenus()
{
    MainMenu1 = new TMainMenu(this, QStringLiteral("MainMenu1"));
    // Every item is owned by the window; only items given a parent are attached here, and
    // top-level and popup items are attached by the caller.
    auto item = [this](TMenuItem *parent, const char *name, const QString &caption) {
        auto *it = new TMenuItem(this, QString::fromLatin1(name), caption);
        if (parent)
            parent->Add(it);
        return it;
    };
    Datei1 = item(nullptr, "Datei1", QStringLiteral("Datei"));
    Polarendazuladen2 = item(Datei1, "Polarendazuladen2", QStringLiteral("Polaren dazuladen"));
    Polarenspeichernunter1 = item(Datei1, "Polarenspeichernunter1", QStringLiteral("Polaren speichern_unter"));
    Formatierter1 = item(Datei1, "Formatierter1", QStringLiteral("Formatierter Export, Gesamtpolaren"));
    Fensterschlieen1 = item(Datei1, "Fensterschlieen1", QStringLiteral("Fenster schließen"));
    Bearbeiten1 = item(nullptr, "Bearbeiten1", QStringLiteral("Bearbeiten"));
    Polarentabellelschen1 =
        item(Bearbeiten1, "Polarentabellelschen1", QStringLiteral("Gesamte Polarentabelle löschen"));
    MainMenu1->Add(Datei1);
    MainMenu1->Add(Bearbeiten1);

    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    MarkiertePolarelschen1 = item(nullptr, "MarkiertePolarelschen1", QStringLiteral("Markierte Polare löschen"));
    PopupMenu1->Add(MarkiertePolarelschen1);

    Polarendazuladen2->OnClick = [this] { Polarendazuladen2Click(); };
    Polarenspeichernunter1->OnClick = [this] { Polarenspeichernunter1Click(); };
    Formatierter1->OnClick = [this] { Formatierter1Click(); };
    Fensterschlieen1->OnClick = [this] { Fensterschlieen1Click(); };
    Polarentabellelschen1->OnClick = [this] { Polarentabellelschen1Click(); };
    MarkiertePolarelschen1->OnClick = [this] { MarkiertePolarelschen1Click(); };
}

void TForm9::BuildChartPage()
{
    Chart1 = new TChart(TabSheet2, QStringLiteral("Chart1"));
    // The tick labels read as the readout and the table beside them.
    Chart1->DecimalSeparator = QLatin1Char(PlatformDecimalSeparator);
    Chart1->SetHint(QStringLiteral("Zoomen mit Mausrad .\n"
                                   "Zoomen mit linke Maustaste und ziehen von links oben nach rechts unten .\n"
                                   "Undo-Zoom mit linker Mustaste und ziehen von rechts nach links .\n"
                                   "Verschieben mit rechter Maustaste ."));
    Chart1->OnAfterDraw = [this](QPainter &p, const QRectF &plot) { Chart1AfterDraw(p, plot); };
    Chart1->OnMouseMove = [this](TShiftState, int X, int Y) { Chart1MouseMove(X, Y); };
    Chart1->OnPointClick = [this](int s, int i) { PointClick(s, i); };
    // Puts back the arrow cursor once a right-button pan ends.
    Chart1->OnPanEnd = [this] { Chart1->viewport()->setCursor(Qt::ArrowCursor); };

    // Panels 0 and 1 receive the X and Y readouts from Chart1MouseMove.
    StatusBar1 = new TStatusBar(TabSheet2, QStringLiteral("StatusBar1"), {150, 150, 100});
    CheckBox1 = new TCheckBox(TabSheet2, QStringLiteral("CheckBox1"), QStringLiteral("Fadenkreuz"));
    CheckBox1->OnClick = [this] { CheckBox1Click(); };
    auto speedButton = [this](const char *name, QStyle::StandardPixmap icon, const QString &hint) {
        auto *b = new TSpeedButton(TabSheet2, QString::fromLatin1(name));
        b->setCheckable(false);  // a command, not a toggle
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(hint);
        b->setAutoRaise(true);
        return b;
    };
    SpeedButton1 = speedButton("SpeedButton1", QStyle::SP_FileDialogContentsView,
                               QStringLiteral("Grafik in die Zwischenablage kopieren"));
    SpeedButton2 = speedButton("SpeedButton2", QStyle::SP_DialogSaveButton, QStringLiteral("Grafik_speichern unter"));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });

    ChartListbox1 = new TCheckListBox(TabSheet2, QStringLiteral("ChartListbox1"));
    ChartListbox1->OnClickCheck = [this] { ChartListbox1CheckboxClick(); };
    ChartListbox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ChartListbox1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // Right-clicking first makes the row under the pointer current, because deleting the
        // marked polar uses the current row.
        if (QListWidgetItem *it = ChartListbox1->itemAt(at))
            ChartListbox1->setCurrentItem(it);
        const QPoint g = ChartListbox1->viewport()->mapToGlobal(at);
        PopupMenu1->Popup(g.x(), g.y());
    });

    GroupBox1 = new TGroupBox(TabSheet2, QStringLiteral("GroupBox1"), QStringLiteral("X-Achse"));
    GroupBox2 = new TGroupBox(TabSheet2, QStringLiteral("GroupBox2"), QStringLiteral("Y-Achse"));
    auto *xBox = new QVBoxLayout(GroupBox1);
    auto *yBox = new QVBoxLayout(GroupBox2);
    for (QVBoxLayout *box : {xBox, yBox}) {
        box->setSpacing(0);
        box->setContentsMargins(6, 2, 6, 2);
    }
    // Even k go to the X box and odd k to the Y box, each with caption k/2. Example: k = 5 is the
    // Y button for caption 2, "CW".
    for (int k = 0; k < 26; ++k) {
        const bool x = k % 2 == 0;
        auto *b = new TRadioButton(x ? GroupBox1 : GroupBox2, QStringLiteral("RadioButton%1").arg(k + 1),
                                   QString::fromUtf8(AxisCaptions[k / 2]));
        (x ? xBox : yBox)->addWidget(b);
        RadioButtons[std::size_t(k)] = b;
        b->OnClick = [this, k, x] {
            if (x)
                RadioButton1Click(k);
            else
                RadioButton2Click(k);
        };
    }
    RadioButtons[2]->setChecked(true);   // x: CA
    RadioButtons[11]->setChecked(true);  // y: E

    GroupBox3 = new TGroupBox(TabSheet2, QStringLiteral("GroupBox3"), QStringLiteral("Polarinfo"));
    // Without this the polar colour that ShowPolarInfo puts into the Window role would not be
    // painted.
    GroupBox3->setAutoFillBackground(true);
    Memo3 = new TMemo(GroupBox3, QStringLiteral("Memo3"));
    Memo3->SetReadOnly(true);
    Memo3->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *infoBox = new QVBoxLayout(GroupBox3);
    infoBox->setContentsMargins(4, 4, 4, 4);
    infoBox->addWidget(Memo3);

    auto *page = new QHBoxLayout(TabSheet2);
    auto *left = new QVBoxLayout();
    left->addWidget(Chart1, 1);
    auto *bottom = new QHBoxLayout();
    bottom->addWidget(StatusBar1, 1);
    bottom->addWidget(CheckBox1);
    bottom->addWidget(SpeedButton1);
    bottom->addWidget(SpeedButton2);
    left->addLayout(bottom);
    page->addLayout(left, 1);
    auto *right = new QVBoxLayout();
    right->addWidget(ChartListbox1, 1);
    auto *axes = new QHBoxLayout();
    axes->addWidget(GroupBox1);
    axes->addWidget(GroupBox2);
    right->addLayout(axes);
    right->addWidget(GroupBox3, 2);
    auto *rightPanel = new QWidget(TabSheet2);
    rightPanel->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);
    rightPanel->setFixedWidth(340);
    page->addWidget(rightPanel);
}

void TForm9::UseStandardDialogs()
{
    // An empty result means cancelled, and every caller stops on it.
    AskSaveFileName = [this](const QString &folder, const QString &proposed) {
        QFileDialog d(this, QStringLiteral("Polaren speichern unter"), folder,
                      NumberedOutputText(140) + QStringLiteral(" (*.ALVPOL)"));
        d.setObjectName(QStringLiteral("SaveDialog1"));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.selectFile(proposed);
        return ExecDialog(d) == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().front() : QString();
    };
    AskOpenFileName = [this](const QString &folder) {
        QFileDialog d(this, QStringLiteral("Polaren dazuladen"), folder,
                      QStringLiteral("ALVPOL (*.ALVPOL *.alvpol);;CSV (*.CSV *.csv)"));
        d.setObjectName(QStringLiteral("OpenDialog1"));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(QFileDialog::ExistingFile);
        d.setDefaultSuffix(QStringLiteral("ALVPOL"));
        return ExecDialog(d) == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().front() : QString();
    };
    AskPictureFileName = [this](const QString &folder, const QString &proposed, int &filterIndex) {
        const QStringList filters = {QStringLiteral("*.BMP,*.JPG (*.BMP *.JPG *.bmp *.jpg)"),
                                     QStringLiteral("Bitmaps (*.BMP *.bmp)"), QStringLiteral("JPEG (*.JPG *.jpg)")};
        QFileDialog d(this, QStringLiteral("Grafik speichern unter"), folder);
        d.setObjectName(QStringLiteral("SaveDialog2"));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setNameFilters(filters);
        d.setDefaultSuffix(QStringLiteral("BMP"));
        // The default extension follows the chosen filter entry.
        connect(&d, &QFileDialog::filterSelected, &d, [&d, filters](const QString &f) {
            d.setDefaultSuffix(f == filters[2] ? QStringLiteral("JPG") : QStringLiteral("BMP"));
        });
        d.selectFile(proposed);
        if (ExecDialog(d) != QDialog::Accepted || d.selectedFiles().isEmpty())
            return QString();
        // Kept 1-based to match ChartPictureFormat; a filter not in the list gives 0, which picks
        // BMP.
        filterIndex = int(filters.indexOf(d.selectedNameFilter())) + 1;
        return d.selectedFiles().front();
    };
    // The one question is whether to replace a file: Enter keeps it.
    AskYesNo = [](const QString &question) {
        return MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
    };
    ShowError = [](const QString &text) { MessageDlg(text, TMsgDlgType::mtError, mbOK); };
    ShowNumberedMessage = [this](int number) { ShowNumberedTextDialog(number, this); };
}

// ---------------------------------------------------------------- store and refresh

void TForm9::ClearPolars()
{
    // Only empties the store; the caller must rebuild the series and refresh.
    PolarGroups.clear();
}

// Example: polar 3 uses entry 103, and polar 105 uses entry 105 again.
TColor TForm9::PolarColour(int n)
{
    // Entries 100..199 belong to polars 0..99; later polars reuse them.
    return GroupColours[std::size_t(100 + n % 100)];
}

// The first checked X button decides; with none checked it falls back to the quantity of caption
// 1.
int TForm9::XQuantity() const
{
    for (int i = 0; i < 13; ++i)
        if (RadioButtons[std::size_t(2 * i)]->isChecked())
            return AxisQuantities[std::size_t(i)];
    return AxisQuantities[1];
}

// Same scan on the odd Y buttons; the fallback is the quantity of caption 5.
int TForm9::YQuantity() const
{
    for (int i = 0; i < 13; ++i)
        if (RadioButtons[std::size_t(2 * i + 1)]->isChecked())
            return AxisQuantities[std::size_t(i)];
    return AxisQuantities[5];
}

void TForm9::WritePolarTable()
{
    Memo1->SetText(PolarTableLines(PolarGroups).join(QLatin1Char('\n')));
}

void TForm9::ShowPolarInfo()
{
    Memo3->clear();
    // Every index is checked again because a deletion, a reload or hiding a series can leave the
    // selection pointing at nothing.
    const bool selected = SelectedPolar >= 0 && SelectedPoint >= 0 && SelectedPolar < Chart1->SeriesCount()
                          && SelectedPolar < int(PolarGroups.size())
                          && Chart1->Series(SelectedPolar)->isVisible()
                          && SelectedPoint < int(PolarGroups[std::size_t(SelectedPolar)].Rows.size());
    QPalette frame = GroupBox3->palette();
    if (selected) {
        const TColor c = PolarColour(SelectedPolar);
        frame.setColor(QPalette::Window, QColorFromTColor(c));
        frame.setColor(QPalette::WindowText, QColorFromTColor(ContrastColor(c)));
    } else {
        // Without a selection the frame takes the window's own colours.
        frame = palette();
    }
    GroupBox3->setPalette(frame);
    // The text area stays black on white, whatever colour the frame around it has.
    QPalette memo = Memo3->palette();
    memo.setColor(QPalette::Text, Qt::black);
    memo.setColor(QPalette::Base, Qt::white);
    Memo3->setPalette(memo);
    if (selected)
        Memo3->SetText(
            PolarPointDescription(PolarGroups[std::size_t(SelectedPolar)], SelectedPoint).join(QLatin1Char('\n')));
}

void TForm9::RebuildSeries()
{
    // One series per polar, in store order, with its visibility; titles and the list follow in
    // RefreshFromList.
    Chart1->ClearSeries();
    for (const TPolargruppe &p : PolarGroups) {
        QLineSeries *s = Chart1->AddLineSeries();
        s->setVisible(p.Visible);
    }
    FillSeries();
}

void TForm9::SetSeriesTitles()
{
    // Titles are only set while series and polars agree in count; the list is synced in any case.
    if (!PolarGroups.empty() && Chart1->SeriesCount() == int(PolarGroups.size())) {
        for (int n = 0; n < Chart1->SeriesCount(); ++n) {
            const TPolargruppe &p = PolarGroups[std::size_t(n)];
            QLineSeries *s = Chart1->Series(n);
            s->setName(PolarSeriesTitle(p, n));
            s->setVisible(p.Visible);
        }
    }
    FillSeriesList();
}

void TForm9::FillSeriesList()
{
    // One line per series: its colour, check box and title.
    const int n = Chart1->SeriesCount();
    // The list is only rebuilt when the count changes, and the current row is put back afterwards
    // when it still exists.
    const int current = ChartListbox1->ItemIndex();
    if (ChartListbox1->count() != n) {
        ChartListbox1->clear();
        for (int i = 0; i < n; ++i)
            ChartListbox1->AddItem(QString());
    }
    for (int i = 0; i < n; ++i) {
        QLineSeries *s = Chart1->Series(i);
        QListWidgetItem *it = ChartListbox1->item(i);
        if (it->text() != s->name())
            it->setText(s->name());
        ChartListbox1->SetChecked(i, s->isVisible());
        QPixmap swatch(12, 12);
        swatch.fill(s->color());
        it->setIcon(QIcon(swatch));
    }
    if (current >= 0 && current < n)
        ChartListbox1->SetItemIndex(current);
}

void TForm9::FillSeries()
{
    const int qx = XQuantity(), qy = YQuantity();
    Chart1->BottomAxis()->setTitleText(PolarQuantityNames[std::size_t(qx)]);
    Chart1->LeftAxis()->setTitleText(PolarQuantityNames[std::size_t(qy)]);
    // Uses the smaller count, so a mismatch between series and polars never indexes past either
    // one.
    const int n = std::min(Chart1->SeriesCount(), int(PolarGroups.size()));
    for (int i = 0; i < n; ++i) {
        QLineSeries *s = Chart1->Series(i);
        QPen pen(QColorFromTColor(PolarColour(i)));
        pen.setWidth(1);
        s->setPen(pen);
        QList<QPointF> points;
        const TPolargruppe &p = PolarGroups[std::size_t(i)];
        points.reserve(qsizetype(p.Rows.size()));
        for (const TPolarzeile &r : p.Rows)
            points.append(QPointF(PolarQuantityValue(r, qx), PolarQuantityValue(r, qy)));
        s->replace(points);
    }
    Chart1->DataChanged();
}

// Points first, then the titles and list, which read the series, then the table and the info box.
void TForm9::RefreshFromList()
{
    FillSeries();
    SetSeriesTitles();
    WritePolarTable();
    ShowPolarInfo();
}

void TForm9::RefreshTexts()
{
    // FTexts remembers the output texts last shown, so nothing is redrawn when neither they nor
    // the quantity names changed. A hidden window is refreshed by FormShow instead.
    const bool names = LoadPolarQuantityNames();
    if (!names && FTexts == OutputTexts)
        return;
    FTexts = OutputTexts;
    if (isVisible())
        RefreshFromList();
}

// ---------------------------------------------------------------- chart

void TForm9::Chart1AfterDraw(QPainter &painter, const QRectF &plot)
{
    if (CheckBox1->Checked()) {
        // A stored position outside the current plot area, such as the initial -100, is drawn on
        // the nearest edge.
        const double cx = std::clamp<double>(CrosshairX, plot.left(), plot.right());
        const double cy = std::clamp<double>(CrosshairY, plot.top(), plot.bottom());
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
        painter.drawLine(QPointF(plot.left(), cy), QPointF(plot.right(), cy));
        painter.drawLine(QPointF(cx, plot.top()), QPointF(cx, plot.bottom()));
    }
    const int n = std::min(Chart1->SeriesCount(), int(PolarGroups.size()));
    const int qx = XQuantity(), qy = YQuantity();
    // The markers are filled with the chart background, so they show hollow over the curve.
    const QColor background = Chart1->chart()->backgroundBrush().color();
    for (int i = 0; i < n; ++i) {
        if (!Chart1->Series(i)->isVisible())
            continue;
        const TPolargruppe &p = PolarGroups[std::size_t(i)];
        const QColor colour = QColorFromTColor(PolarColour(i));
        for (int j = 0; j < int(p.Rows.size()); ++j) {
            const TPolarzeile &r = p.Rows[std::size_t(j)];
            const QPointF at = Chart1->GraphToImage(QPointF(PolarQuantityValue(r, qx), PolarQuantityValue(r, qy)));
            const double x = at.x(), y = at.y();
            // Points outside the plot area are skipped, so zooming in draws no markers over the
            // axes.
            if (!(x >= plot.left() && x <= plot.right() && y >= plot.top() && y <= plot.bottom()))
                continue;
            // The selected point gets a black 16-pixel disc under its marker.
            if (i == SelectedPolar && j == SelectedPoint) {
                painter.setPen(Qt::black);
                painter.setBrush(Qt::black);
                painter.drawEllipse(QRectF(x - 8, y - 8, 16, 16));
            }
            painter.setPen(colour);
            painter.setBrush(background);
            // A row whose Info holds "ABO" gets a triangle pointing up, "ABU" one pointing down,
            // both gives both triangles, and neither gives a square.
            const bool upper = r.Info.contains(QLatin1String("ABO"));
            const bool lower = r.Info.contains(QLatin1String("ABU"));
            if (!upper && !lower)
                painter.drawRect(QRectF(x - 4, y - 4, 8, 8));
            if (lower) {
                const QPointF tri[3] = {{x, y + 6}, {x + 4, y - 2}, {x - 4, y - 2}};
                painter.drawPolygon(tri, 3);
            }
            if (upper) {
                const QPointF tri[3] = {{x + 4, y + 2}, {x, y - 6}, {x - 4, y + 2}};
                painter.drawPolygon(tri, 3);
            }
        }
    }
}

void TForm9::Chart1MouseMove(int X, int Y)
{
    auto valueText = [](double v) {
        QString t = QString::number(RoundToDigits(v, 5), 'g', 15);
        // The readout uses the platform separator, like the tick labels.
        if (PlatformDecimalSeparator != '.')
            t.replace(QLatin1Char('.'), QLatin1Char(PlatformDecimalSeparator));
        return t;
    };
    // The value comes from the real pointer position; only the crosshair is held inside the plot.
    const QPointF v = Chart1->ImageToGraph(QPointF(X, Y));
    // The crosshair stays inside the plot area.
    const QRectF plot = Chart1->PlotArea();
    CrosshairX = int(std::clamp<double>(X, std::ceil(plot.left()), std::floor(plot.right())));
    CrosshairY = int(std::clamp<double>(Y, std::ceil(plot.top()), std::floor(plot.bottom())));
    // Repaints only while the crosshair is shown; the readout text is updated either way.
    if (CheckBox1->Checked())
        Chart1->viewport()->update();
    StatusBar1->SetPanelText(0, PolarQuantityNames[std::size_t(XQuantity())] + QLatin1Char('=') + valueText(v.x()));
    StatusBar1->SetPanelText(1, PolarQuantityNames[std::size_t(YQuantity())] + QLatin1Char('=') + valueText(v.y()));
}

void TForm9::ChooseAxis(int button, bool xAxis)
{
    // Re-runs the readout at the stored crosshair so the status text names the newly chosen
    // quantities.
    Chart1MouseMove(CrosshairX, CrosshairY);
    if (XQuantity() == YQuantity()) {
        // Both axes on one quantity moves the other axis to the next caption, wrapping after 12.
        // Example: clicking X caption 5 while Y is on 5 checks Y button 2*6+1 = 13.
        const int next = (button / 2 + 1) % 13;
        RadioButtons[std::size_t(2 * next + (xAxis ? 1 : 0))]->setChecked(true);
    }
    FillSeries();
    // New quantities need new ranges, so the view is fitted again.
    Chart1->ZoomFull();
}

void TForm9::RadioButton1Click(int button)
{
    ChooseAxis(button, true);
}

void TForm9::RadioButton2Click(int button)
{
    ChooseAxis(button, false);
}

void TForm9::CheckBox1Click()
{
    Chart1->viewport()->update();
}

void TForm9::PointClick(int series, int index)
{
    // The selection is cleared first and only taken for a visible series; the point index is
    // checked later in ShowPolarInfo.
    SelectedPolar = SelectedPoint = -1;
    if (series >= 0 && series < int(PolarGroups.size()) && Chart1->Series(series)->isVisible()) {
        SelectedPolar = series;
        SelectedPoint = index;
    }
    Chart1->viewport()->update();
    ShowPolarInfo();
}

void TForm9::ChartListbox1CheckboxClick()
{
    // The store's Visible flags follow the check boxes, and SetSeriesTitles carries them over to
    // the series.
    for (int i = 0; i < ChartListbox1->count() && i < int(PolarGroups.size()); ++i)
        PolarGroups[std::size_t(i)].Visible = ChartListbox1->Checked(i);
    SetSeriesTitles();
    Chart1->ZoomFull();
    ShowPolarInfo();
}

void TForm9::SpeedButton1Click()
{
    QApplication::clipboard()->setImage(Chart1->Picture());
}

void TForm9::SpeedButton2Click()
{
    // The picture goes to the current project's folder, else the projects folder, else the program
    // folder.
    QString folder = FolderOrEmpty(CurrentProjectFolder);
    if (folder.isEmpty())
        folder = FolderOrEmpty(ProjectsFolder);
    if (folder.isEmpty())
        folder = ProgramFolder;
    int filterIndex = 1;
    const QString name = AskPictureFileName(folder, SceneName() + QStringLiteral("_Polargrafik"), filterIndex);
    if (name.isEmpty())
        return;
    QString error;
    if (!SavePictureFile(Chart1->Picture(), name, ChartPictureFormat(name, filterIndex), error, 90))
        ShowError(error);
}

// ---------------------------------------------------------------- commands

QString TForm9::SceneName() const
{
    // Without a scene, proposed file names start with their suffix only.
    return Szene ? QString::fromStdString(Szene->Name) : QString();
}

void TForm9::WritePolarFile()
{
    // Builds the lines in FileLines only; Polarenspeichernunter1Click writes them to disk.
    FileLines = PolarFileLines(PolarGroups, PlatformDecimalSeparator);
}

void TForm9::ReadPolarFile(const QString &fileName)
{
    // Parses FileLines into PolarGroups; a failure is reported but does not stop the caller's
    // refresh.
    const QString error = ReadPolarFileLines(FileLines, PolarGroups, fileName);
    if (!error.isEmpty())
        ShowError(error);
}

void TForm9::ImportPolarTable(const QString &fileName)
{
    const QString error = ImportPolarTableLines(FileLines, PolarGroups, fileName);
    if (!error.isEmpty())
        ShowError(error);
}

namespace {

QString DialogFolder()
{
    return QString::fromStdString(ProjectFolderChoice(CurrentProjectFolder.toStdString(),
                                                      ProjectsFolder.toStdString(), ProgramFolder.toStdString()));
}

}  // namespace

void TForm9::Polarenspeichernunter1Click()
{
    WritePolarFile();
    const QString chosen = AskSaveFileName(DialogFolder(), SceneName() + QStringLiteral(".ALVPOL"));
    if (chosen.isEmpty())
        return;
    // Polars are not saved as CSV; the beep and message 47 stop the command.
    if (UpperExtension(chosen) == QLatin1String("CSV")) {
        QApplication::beep();
        ShowNumberedMessage(47);
        return;
    }
    const QString target = PolarSaveFileName(chosen);
    // The dialog asked about the name typed; a different file it did not
    // name is not replaced without asking.
    if (target != chosen && QFileInfo(target).isFile()
        && !AskYesNo(ReplaceQuestion(target)))
        return;
    // Every line ends with CR LF, the last (empty) one too.
    QString text;
    for (const QString &line : FileLines)
        text += line + QStringLiteral("\r\n");
    try {
        // Written as UTF-8 with a byte-order mark; a failed write is reported and the window keeps
        // its polars.
        SaveTextEncoded(std::filesystem::path(target.toStdString()), text.toStdString(), "utf8bom");
    } catch (const std::exception &e) {
        ShowError(QStringLiteral("Die Polaren konnten nicht in die Datei %1 gespeichert werden.\n%2")
                      .arg(target, QString::fromStdString(ExceptionText(e))));
    }
}

void TForm9::Polarendazuladen2Click()
{
    // Cancelling gives an empty name; the series are still rebuilt and refreshed.
    const QString name = AskOpenFileName(DialogFolder());
    // The count before loading marks the point back to which new polars are removed if memory runs
    // out.
    const std::size_t before = PolarGroups.size();
    try {
        if (!name.isEmpty()) {
            std::vector<std::string> lines;
            if (!ReadTextLines(std::filesystem::path(name.toStdString()), lines)) {
                ShowError(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(name));
            } else {
                // Both readers take their input from FileLines, so the file's lines replace its
                // old contents first.
                FileLines.clear();
                FileLines.reserve(qsizetype(lines.size()));
                for (const std::string &l : lines)
                    FileLines.append(QString::fromStdString(l));
                // Frees the std::string copy before parsing, which needs memory of its own.
                lines = {};
                const QString ext = UpperExtension(name);
                if (ext == QLatin1String("CSV"))
                    ImportPolarTable(name);
                else if (ext == QLatin1String("ALVPOL"))
                    ReadPolarFile(name);
            }
        }
        RebuildSeries();
        RefreshFromList();
    } catch (const std::bad_alloc &) {
        // Without memory for the file's polars (or their table and curves),
        // the window goes back to the polars it held: the program ended,
        // the polars and the project's changes lost.
        FileLines = QStringList();
        if (PolarGroups.size() > before)
            PolarGroups.erase(PolarGroups.begin() + std::ptrdiff_t(before), PolarGroups.end());
        RebuildSeries();
        RefreshFromList();
        ShowError(QStringLiteral("Für die Polaren der Datei %1 ist nicht genug Arbeitsspeicher frei; sie wurden "
                                 "nicht geladen.")
                      .arg(name));
    }
    // Fits the view to whatever polars are now loaded, also after a cancel or failure.
    Chart1->ZoomFull();
}

void TForm9::Polarentabellelschen1Click()
{
    // The selection is reset first so that ShowPolarInfo in the refresh shows nothing.
    SelectedPolar = SelectedPoint = -1;
    Memo3->clear();
    ClearPolars();
    RebuildSeries();
    ChartListbox1->clear();
    RefreshFromList();
    Chart1->ZoomFull();
}

void TForm9::MarkiertePolarelschen1Click()
{
    // The current list row is the polar's index, because row i shows series i of polar i.
    const int n = ChartListbox1->ItemIndex();
    if (n < 0 || n >= int(PolarGroups.size()))
        return;
    SelectedPolar = SelectedPoint = -1;
    Memo3->clear();
    // Later polars move down one place and so take the colours of their new indices.
    PolarGroups.erase(PolarGroups.begin() + n);
    RebuildSeries();
    RefreshFromList();
}

void TForm9::Formatierter1Click()
{
    // Opens the formatted export only when that window exists.
    if (Form19)
        Form19->ShowModal();
}

void TForm9::Fensterschlieen1Click()
{
    Close();
}

void TForm9::FormShow()
{
    HelpPage = QStringLiteral("017_3.html");
    LoadPolarQuantityNames();
    RefreshFromList();
}

void TForm9::FormKeyDown(int &Key, TShiftState)
{
    // F1 sets this window's help page before the main window opens the help.
    if (Key == VK_F1) {
        HelpPage = QStringLiteral("017_3.html");
        if (Form1)
            Form1->OpenHelpPage();
    }
}
