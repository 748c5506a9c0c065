// The formatted export of the total polars.
#pragma once

#include "FormattedExportForm.h"

class TForm19 : public TFormattedExportForm {
    Q_OBJECT
public:
    TForm19();

protected:
    QStringList BuildLines(const TCellFormat &format) override;
};

extern TForm19 *Form19;
