// The formatted export of the computed values.
#pragma once

#include "FormattedExportForm.h"

class TForm18 : public TFormattedExportForm {
    Q_OBJECT
public:
    TForm18();

protected:
    QStringList BuildLines(const TCellFormat &format) override;
};

extern TForm18 *Form18;
