#include "FieldCommit.h"

#include "CalcObserver.h"
#include "Numerik.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"

#include <algorithm>
#include <charconv>
#include <cmath>

bool ParseInteger(std::string_view text, int &value)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    int v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size())
        return false;
    value = v;
    return true;
}

bool ParsePlatformNumber(std::string_view text, char separator, double &value)
{
    const char other = separator == ',' ? '.' : ',';
    if (text.find(other) != std::string_view::npos)
        return false;
    try {
        value = StrToFloatAny(text);
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

std::string ShortestNumberText(double x, char separator)
{
    std::string s = FloatToStrComma(x);
    if (separator != ',')
        std::replace(s.begin(), s.end(), ',', separator);
    return s;
}

static bool InRange(const TFieldEntry &e, double v)
{
    if (e.MinStrict ? !(v > e.Min) : !(v >= e.Min))
        return false;
    if (e.MaxStrict ? !(v < e.Max) : !(v <= e.Max))
        return false;
    return true;
}

TCommitResult CommitField(const TFieldEntry &e, const std::string &text, bool modified, TFieldTarget t,
                          TFieldHost &host)
{
    if (!modified)
        return TCommitResult::NotModified;
    if (!t.Aircraft || (e.Owner != TFieldOwner::Aircraft && !t.Wing) ||
        (e.Owner == TFieldOwner::Segment && !t.Segment))
        return TCommitResult::NoTarget;

    if (e.Kind == TFieldKind::Text) {
        if (e.StoredText && e.StoredText(t) == text)
            return TCommitResult::TextUnchanged;
        e.StoreText(t, text);
        host.PushUndoSnapshot();
        return TCommitResult::Committed;
    }

    double v = 0.0;
    if (e.Kind == TFieldKind::Integer) {
        int i = 0;
        if (!ParseInteger(text, i)) {
            host.ShowMessage(e.ConvertMessage);
            return TCommitResult::NotANumber;
        }
        v = i;
    } else {
        try {
            v = StrToFloatAny(text);
        } catch (const EConvertError &) {
            host.ShowMessage(e.ConvertMessage);
            return TCommitResult::NotANumber;
        }
    }
    if (e.RangeMessage != 0 && !InRange(e, v)) {
        host.ShowMessage(e.RangeMessage);
        return TCommitResult::OutOfRange;
    }
    if (e.Kind == TFieldKind::Real)
        v = RoundDecimals(v, e.Decimals);

    e.Store(t, v);
    if (e.Owner != TFieldOwner::Aircraft) {
        t.Wing->RebuildGeometry();
        if (e.Owner == TFieldOwner::Segment && host.MirrorAlways())
            t.Wing->Mirror();
    }
    if (e.Prepare)
        t.Aircraft->PreparePanelSystem();
    host.PushUndoSnapshot();
    if (e.ClearResults)
        ResultsValid = false;
    host.RefreshControls();
    if (e.Redraw)
        host.RedrawViews();
    return TCommitResult::Committed;
}

std::function<double(double, double)> ClampBelow(double limit, double to)
{
    return [limit, to](double v, double) { return v < limit ? to : v; };
}

std::function<double(double, double)> ClampAtOrBelow(double limit, double to)
{
    return [limit, to](double v, double) { return v <= limit ? to : v; };
}

std::function<double(double, double)> ClampBelowStep()
{
    return [](double v, double step) { return v < step ? step : v; };
}

std::function<double(double, double)> ClampNotPositiveToStep()
{
    return [](double v, double step) { return v <= 0.0 ? step : v; };
}

std::function<double(double, double)> WrapBelowZero()
{
    return [](double v, double) { return v < 0.0 ? v + 360.0 : v; };
}

std::function<double(double, double)> WrapFromFullCircle()
{
    return [](double v, double) { return v >= 360.0 ? v - 360.0 : v; };
}

bool SpinText(const TSpinEntry &spin, TFieldKind kind, const std::string &text, bool up, double spinStep,
              char separator, std::string &stepped)
{
    const double step = spin.UsesStepMenu() ? spinStep : spin.FixedStep;
    if (kind == TFieldKind::Integer) {
        int i = 0;
        if (!ParseInteger(text, i))
            return false;
        double v = double(i) + (up ? step : -step);
        if (!up && spin.ClampDown)
            v = spin.ClampDown(v, step);
        // Stays a whole number; beyond the 32-bit range the commit refuses it.
        stepped = std::to_string(static_cast<long long>(std::llround(v)));
        return true;
    }
    double v = 0.0;
    if (!ParsePlatformNumber(text, separator, v))
        return false;
    v += up ? step : -step;
    if (!up && spin.ClampDown)
        v = spin.ClampDown(v, step);
    if (up && spin.ClampUp)
        v = spin.ClampUp(v, step);
    stepped = ShortestNumberText(v, separator);
    return true;
}
