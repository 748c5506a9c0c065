/*
 * Checks export inputs and scopes the state that an export run changes. CheckExportPointCount
 * parses the point count and checks its range, writing `count` only on Ok; FixExportExtension
 * replaces or adds the extension of the last name part. TExportPointCountScope saves each wing's
 * VolumePanelCount, rebuilds every wing with the export count, and later rebuilds them with the
 * saved counts, calling the callback after each wing; TDecimalPointScope holds
 * PlatformDecimalSeparator at '.' for its lifetime.
 */
#include "ExportRun.h"

#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"

#include <charconv>

TPointCountCheck CheckExportPointCount(const std::string &text, int &count)
{
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    // A lone sign leaves b == e, which gives NotInteger.
    const bool negative = b < e && text[b] == '-';
    if (b < e && (text[b] == '-' || text[b] == '+'))
        ++b;
    if (b == e)
        return TPointCountCheck::NotInteger;
    for (std::size_t i = b; i < e; ++i)
        if (text[i] < '0' || text[i] > '9')
            return TPointCountCheck::NotInteger;
    // Leading zeros are dropped, so "000042" counts as two digits, not six.
    while (b + 1 < e && text[b] == '0')
        ++b;
    long long value = 0;
    // More than nine digits always exceeds 65535, and skipping from_chars rules out overflow:
    // "1234567890" gives TooMany and "-1234567890" gives TooFew.
    if (e - b > 9)
        value = MaxExportPointCount + 1LL;  // far too many, whatever the digits
    else
        std::from_chars(text.data() + b, text.data() + e, value);
    if (negative)
        value = -value;
    if (value < MinExportPointCount)
        return TPointCountCheck::TooFew;
    if (value > MaxExportPointCount)
        return TPointCountCheck::TooMany;
    count = static_cast<int>(value);
    return TPointCountCheck::Ok;
}

std::string FixExportExtension(const std::string &fileName, const std::string &ext)
{
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return fileName + ext;
    // The compare is case-sensitive: "x.DXF" stays as it is, "x.dxf" becomes "x.DXF", and
    // "x.tar.gz" becomes "x.tar.DXF".
    if (fileName.compare(dot, std::string::npos, ext) == 0)
        return fileName;
    return fileName.substr(0, dot) + ext;
}

TExportPointCountScope::TExportPointCountScope(TFLUGZEUG *aircraft, int count, std::function<void()> afterEach)
    : FAircraft(aircraft), FAfterEach(std::move(afterEach))
{
    if (!FAircraft)
        return;
    // All counts are saved before any wing changes, so Restore can put every wing back even if a
    // rebuild throws midway.
    for (int i = 0; i < FAircraft->WingCount(); ++i) {
        TFLAECHE *f = FAircraft->GetWing(i);
        f->SavedVolumePanelCount = f->VolumePanelCount;
    }
    FActive = true;
    try {
        for (int i = 0; i < FAircraft->WingCount(); ++i) {
            TFLAECHE *f = FAircraft->GetWing(i);
            f->VolumePanelCount = count;
            f->RebuildGeometry();
            FAircraft->PreparePanelSystem();
            if (FAfterEach)
                FAfterEach();
        }
    } catch (...) {
        // The destructor doesn't run when a constructor throws, so restoring happens here before
        // the exception is rethrown.
        Restore();
        throw;
    }
}

void TExportPointCountScope::Restore()
{
    if (!FActive)
        return;
    // Cleared first, so a later Restore or the destructor does nothing, even if this rebuild
    // throws.
    FActive = false;
    for (int i = 0; i < FAircraft->WingCount(); ++i) {
        TFLAECHE *f = FAircraft->GetWing(i);
        f->VolumePanelCount = f->SavedVolumePanelCount;
        f->RebuildGeometry();
        FAircraft->PreparePanelSystem();
        if (FAfterEach)
            FAfterEach();
    }
}

TExportPointCountScope::~TExportPointCountScope()
{
    try {
        Restore();
    } catch (...) {
    }
}

TDecimalPointScope::TDecimalPointScope() : FKept(PlatformDecimalSeparator) { PlatformDecimalSeparator = '.'; }
TDecimalPointScope::~TDecimalPointScope() { PlatformDecimalSeparator = FKept; }
