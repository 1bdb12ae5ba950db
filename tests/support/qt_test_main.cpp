/*
 * Runs the GoogleTest tests with a QApplication and a TestApp alive around them, on Qt's offscreen
 * platform unless QT_QPA_PLATFORM is set.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/test_app.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TestApp app;
    app.m_strAppName = "vorltest";
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
