/*
 * Builds the dialog that points to two web pages with n100 values and opens them on a left click.
 * Each page label shows only the host of its fixed address. An event filter on both labels turns a
 * left-button release into Label2Click or Label3Click. These get the page through PageOf and open
 * it with OpenPage when that is set, otherwise with the desktop's default program.
 */
#include "Propeller_n100.h"

#include "Propeller_Dialogteile.h"

#include <QDesktopServices>
#include <QMouseEvent>

TDlg2 *Dlg2 = nullptr;

namespace {

// Index 0 belongs to Label2 and index 1 to Label3. The link lambda and PageOf both depend on this
// order.
const char *const Pages[] = {"https://www.aero-naut.de", "https://www.graupner.de"};

bool OpenWithDesktop(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace

TDlg2::TDlg2() : TForm(QStringLiteral("Dlg2"))
{
    SetCaption(QStringLiteral("n100-Werte"));
    setFont(WindowFont());
    setFixedSize(498, 350);
    Panel1 = AddPicturePanel(this, 56, 48);
    Label5 = AddHeading(Panel1, QStringLiteral("Label5"), QStringLiteral("Quellen für n100-Werte"));
    Label1 = new TLabel(this, QStringLiteral("Label1"),
                        QStringLiteral("Eine sehr umfangreiche Sammlung an n100-Werten findet man unter"));
    Label1->setGeometry(16, 76, 466, 18);
    auto link = [this](const char *name, int index, int top) {
        auto *l = new TLabel(this, QString::fromLatin1(name),
                             QUrl(QString::fromLatin1(Pages[index])).host() + QStringLiteral(" *"));
        QFont f = font();
        f.setUnderline(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: #0000C0"));
        l->setCursor(Qt::PointingHandCursor);
        l->setGeometry(40, top, 300, 18);
        // With the dialog as event filter, the labels' mouse releases reach eventFilter, which
        // dispatches the clicks.
        l->installEventFilter(this);
        return l;
    };
    Label2 = link("Label2", 0, 104);
    Label4 = new TLabel(this, QStringLiteral("Label4"), QStringLiteral("bzw."));
    Label4->setGeometry(40, 126, 60, 18);
    Label3 = link("Label3", 1, 148);
    Label6 = new TLabel(this, QStringLiteral("Label6"),
                        QStringLiteral("* Für die sachliche und/oder inhaltliche Richtigkeit oder Rechtmäßigkeit der "
                                       "Angaben und Inhalte der o.g. Homepages - einschließlich der weiterführenden "
                                       "Links - kann keine Gewähr bzw. Verantwortung übernommen werden."));
    Label6->setWordWrap(true);
    Label6->setGeometry(16, 190, 466, 70);
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("&Schließen"));
    Button1->setGeometry(398, 314, 92, 28);
    Button1->OnClick = [this] { Button1Click(); };
    UseDefaultButton(this, Button1);
    CenterOnScreen(this);
}

// Every number other than 3 gives the first page, so an unknown label number falls back to
// Label2's page.
QUrl TDlg2::PageOf(int label)
{
    return QUrl(QString::fromLatin1(Pages[label == 3 ? 1 : 0]));
}

void TDlg2::Button1Click()
{
    Close();
}

void TDlg2::Label2Click()
{
    const QUrl url = PageOf(2);
    // Only https addresses are opened. A set OpenPage replaces the desktop call, for example in
    // tests.
    if (url.scheme() == QLatin1String("https"))
        (OpenPage ? OpenPage : OpenWithDesktop)(url);
}

void TDlg2::Label3Click()
{
    const QUrl url = PageOf(3);
    if (url.scheme() == QLatin1String("https"))
        (OpenPage ? OpenPage : OpenWithDesktop)(url);
}

bool TDlg2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Label2)
            Label2Click();
        else if (watched == Label3)
            Label3Click();
    }
    // The event is always passed on, so the labels keep their normal handling after a click.
    return TForm::eventFilter(watched, event);
}
