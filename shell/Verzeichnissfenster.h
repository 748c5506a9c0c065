// The folders window: default folders for projects and profiles.
#pragma once

#include "Forms.h"

class TForm3 : public TForm {
    Q_OBJECT
public:
    TForm3();
    TLabel *Label1;
    TDirectoryEdit *DirectoryEdit1;
    TLabel *Label2;
    TDirectoryEdit *DirectoryEdit2;
    TButton *Button2;
    void FormShow();
    void Button2Click();
    void FormClose();
};

extern TForm3 *Form3;
