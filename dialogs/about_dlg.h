#pragma once

#include "platform/dialog.h"
#include "res/resource.h"

// The about box: names the program, its version and its maker; asks nothing, keeps nothing.
class CAboutDlg : public CDialog {
public:
    CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
};
