// The formatted geometry export.
#pragma once

#include "FormattedExportForm.h"

class TForm17 : public TFormattedExportForm {
    Q_OBJECT
public:
    TForm17();

protected:
    // Gives only the head without a scene or aircraft, otherwise the aircraft's geometry lines.
    QStringList BuildLines(const TCellFormat &format) override;
};

extern TForm17 *Form17;
