// Test programs start Qt offscreen, so that no test needs a display or waits for input, with
// a cache folder of their own: what the code keeps there (the verdicts of the start-up's
// database check) never goes to the user's cache, even from a test without Environnement.
#include "platform/base/systeme.h"
#include "support/script.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    album::systeme::ignorerSigpipe(); // as the programs do
    QTemporaryDir cache;
    if (!cache.isValid())
        qFatal("dossier de cache temporaire impossible: %s", qPrintable(cache.errorString()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    album::test::installer();
    return RUN_ALL_TESTS();
}
