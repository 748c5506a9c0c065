#include "ProfileDrawing.h"

#include "T_Profil.h"

#include <QPainter>

#include <cmath>

namespace {

// Rounds to nearest with halves to even (the default floating-point mode).
int Round(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

void DrawProfile(QPainter &p, const TProfil &profile, int W, int H, const QColor &colour, bool clear, bool frame)
{
    p.save();
    if (clear) {
        p.fillRect(QRect(QPoint(1, 1), QPoint(W - 2, H - 2)), Qt::white);
        if (frame) {
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            p.drawRect(0, 0, W - 1, H - 1);
        }
    }
    const double s = W - 20;
    const int y0 = H / 2;
    if (profile.PointCount() > 2) {
        QPen pen(colour);
        p.setPen(pen);
        const auto &pts = profile.Points;
        // The section at a marker far outside a very narrow segment is
        // extrapolated to points far off any picture, or to points that are
        // no numbers at all; a line to such a point is left out.
        const auto drawable = [s](const TKoordinate &k) {
            return std::fabs(s * k.X) < 1e8 && std::fabs(s * k.Z) < 1e8;
        };
        for (std::size_t i = 1; i < pts.size(); ++i)
            if (drawable(pts[i - 1]) && drawable(pts[i]))
                p.drawLine(Round(s * pts[i - 1].X) + 10, y0 - Round(s * pts[i - 1].Z), Round(s * pts[i].X) + 10,
                           y0 - Round(s * pts[i].Z));
        pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        if (drawable(pts.front()))
            p.drawLine(Round(s * pts.front().X) + 10, y0, 10, y0);
    }
    p.restore();
}
