#include <QGuiApplication>

#include <gtest/gtest.h>

// The report engine measures text with real fonts: the tests need an
// application object (offscreen platform).
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
