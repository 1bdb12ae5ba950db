#pragma once

// Ids of Vorl's resources and of the controls of its dialogs.

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_VORL_DIALOG 102
#define IDR_MAINFRAME 128

#define IDC_RESULT 1000
#define IDC_THROW 1001
#define IDC_TYPE_D6 1002
#define IDC_TYPE_D4 1003
#define IDC_TYPE_D8 1004
#define IDC_TYPE_D10 1005
#define IDC_TYPE_D100 1006
#define IDC_COUNT 1007
#define IDC_FROM 1008
#define IDC_TO 1009
#define IDC_LABEL_D4 1010
#define IDC_LABEL_D6 1011
#define IDC_LABEL_D8 1012
#define IDC_LABEL_D10 1013
#define IDC_LABEL_D100 1014

#define IDM_ABOUTBOX 0x0010
