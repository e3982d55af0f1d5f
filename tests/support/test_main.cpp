#include <QCoreApplication>
#include <gtest/gtest.h>

// Tests of core, the palette formats and the collection tool need no display: an event loop of Qt Core is enough.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
