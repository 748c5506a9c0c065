// The closing steps that every wing, segment and profile command runs after
// it changed the model: rebuild, mirror, panel system, undo, stop request,
// marker, refresh, redraw and the computed-values tab.
#include "Hauptfenster.h"

#include "CalcObserver.h"
#include "Dialogs.h"
#include "PolarSweep.h"
#include "ProjectFile.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Szene.h"
#include "Werteausgabe.h"
#include "WingCommands.h"

#include <QApplication>

bool TForm1::PanelTotalFits(double added, const std::string &cause)
{
    const TFLUGZEUG *a = SceneAircraft();
    const double total = static_cast<double>(a ? LatticePanelCount(*a) : 0) + added;
    if (total <= static_cast<double>(MaxTotalPanels))
        return true;
    MessageDlg(QString::fromStdString(cause + " " + TooManyPanelsText(total)), TMsgDlgType::mtError, mbOK);
    return false;
}

bool TForm1::MirrorFits(const TFLAECHE &w)
{
    // A fin on the centre line is not mirrored onto itself; the beep says
    // that the mirror was left out (with "immer Spiegeln" too: the other
    // half keeps its values).
    if (w.MirrorLiesOnKeptHalf()) {
        QApplication::beep();
        return false;
    }
    return PanelTotalFits(static_cast<double>(PanelsAfterMirror(w) - LatticePanelCount(w)),
                          "Mit der gespiegelten Flügelhälfte");
}

void TForm1::RunClosingSteps(const char *steps, TFLAECHE *wing)
{
    for (const char *p = steps; p && *p; ++p) {
        switch (*p) {
        case 'R':
            if (TFLAECHE *w = wing ? wing : SceneCurrentWing())
                w->RebuildGeometry();
            break;
        case 'M':
            if (CheckBox2->Checked())
                if (TFLAECHE *w = SceneCurrentWing())
                    if (MirrorFits(*w))
                        MirrorSurface(*SceneAircraft(), *w);
            break;
        case 'P':
            if (TFLUGZEUG *a = SceneAircraft())
                a->PreparePanelSystem();
            break;
        case 'U':
            PushUndoSnapshot();
            break;
        case 'S':
            StopRequested = true;
            break;
        case 'C':
            CenterMarkerOnSegment();
            break;
        case 'F':
            RefreshControls();
            break;
        case 'D':
            RedrawViews();
            break;
        case 'W':
            if (TFLUGZEUG *a = SceneAircraft(); a && Form8) {
                // The tabs follow the surfaces only while the window is
                // shown; build them first so the wing's tab exists.
                if (Form8->TabControl1->count() != a->WingCount() + 1)
                    Form8->BuildValueList();
                Form8->TabControl1->setCurrentIndex(a->CurrentWing + 1);
            }
            break;
        default:
            break;
        }
    }
}
