#include "platform/qt/session/translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QWidget>

#include "platform/cstring.h"
#include "platform/framework_strings.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "tests/support/modal_run.h"
#include "tests/support/test_dialog.h"

namespace {

struct Texts {
    CString parseInt, noHelp, ownText;
    std::vector<std::string> windowMenu;
    QString editMenuUndo;
    bool rightToLeft = false;
};

// What the user reads of the framework, of Qt and of the program while `locale` is installed.
Texts TextsUnder(const QLocale& locale) {
    InstallTranslations(locale);
    Texts texts;
    texts.parseInt.LoadString(AFX_IDP_PARSE_INT);
    texts.noHelp.LoadString(AFX_IDP_FAILED_TO_LAUNCH_HELP);
    constexpr UINT kOwnText = 4711;
    AfxRegisterString(kOwnText, "&O Programu...");
    texts.ownText.LoadString(kOwnText);
    CTestDlg dlg;
    RunModal(dlg, [&] {
        // What installing a translation changes reaches the windows through the event loop.
        QCoreApplication::processEvents();
        texts.rightToLeft = WidgetOf(dlg)->isRightToLeft();
        for (const CMenu::Item& item : dlg.GetSystemMenu(FALSE)->GetItems()) {
            if (!item.text.empty()) texts.windowMenu.push_back(item.text);
        }
    });
    texts.editMenuUndo = QCoreApplication::translate("QLineEdit", "&Undo");
    return texts;
}

TEST(Translations, FrameworkAndQtTextsFollowTheLanguageAndTheProgramsStayCzech) {
    const Texts czech = TextsUnder(QLocale(QLocale::Czech, QLocale::Czechia));
    const Texts plain = TextsUnder(QLocale::c());
    EXPECT_EQ(czech.parseInt, "Zadejte prosím celé číslo.");
    EXPECT_EQ(czech.noHelp, "Nápovědu se nepodařilo spustit.");
    EXPECT_EQ(czech.windowMenu, (std::vector<std::string>{"Minimalizovat", "Zavřít"}));
    EXPECT_EQ(czech.editMenuUndo, "&Zpět") << "Qt's own texts from the system's translations";

    EXPECT_EQ(plain.parseInt, "Please enter an integer.");
    EXPECT_EQ(plain.noHelp, "Failed to launch help.");
    EXPECT_EQ(plain.windowMenu, (std::vector<std::string>{"Minimize", "Close"}));
    EXPECT_EQ(plain.editMenuUndo, "&Undo");

    EXPECT_EQ(czech.ownText, "&O Programu...");
    EXPECT_EQ(plain.ownText, "&O Programu...");
}

// Hebrew, Arabic and Persian are written from right to left; Qt's translations for them would
// mirror the dialogs, whose layout and texts are fixed.
TEST(Translations, RightToLeftLanguagesTranslateQtsTextsAndLeaveTheWindowsLeftToRight) {
    for (const QLocale::Language language : {QLocale::Hebrew, QLocale::Arabic, QLocale::Persian}) {
        const Texts texts = TextsUnder(QLocale(language));
        EXPECT_NE(texts.editMenuUndo, "&Undo") << QLocale::languageToString(language).toStdString();
        EXPECT_FALSE(texts.rightToLeft) << QLocale::languageToString(language).toStdString();
        EXPECT_EQ(texts.ownText, "&O Programu...");
    }
    const Texts plain = TextsUnder(QLocale::c());
    EXPECT_FALSE(plain.rightToLeft);
}

}  // namespace
