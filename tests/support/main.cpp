// Test programs start Qt offscreen, so that no test needs a display or waits for input.
#include "platform/base/systeme.h"
#include "support/script.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    album::systeme::ignorerSigpipe(); // as the programs do
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    album::test::installer();
    return RUN_ALL_TESTS();
}
