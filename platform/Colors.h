// Colour values as the windows and files hold them: a 32-bit number with red
// in the low byte, green in the second and blue in the third byte.
#pragma once

#include <QColor>
#include <QString>

using TColor = int;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
// The control's own colour from the style (no colour set).
constexpr TColor clDefault = 0x20000000;

inline QColor QColorFromTColor(TColor c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline TColor TColorFromQColor(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

struct TNamedColor {
    const char *Name;
    TColor Color;
};

// The sixteen standard colours in the order a colour list shows them.
inline constexpr TNamedColor StandardColors[] = {
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen},
    {"clOlive", clOlive}, {"clNavy", clNavy},     {"clPurple", clPurple},
    {"clTeal", clTeal},   {"clGray", clGray},     {"clSilver", clSilver},
    {"clRed", clRed},     {"clLime", clLime},     {"clYellow", clYellow},
    {"clBlue", clBlue},   {"clFuchsia", clFuchsia}, {"clAqua", clAqua},
    {"clWhite", clWhite},
};
