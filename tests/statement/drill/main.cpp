#include <QApplication>

#include <gtest/gtest.h>

// The drill window is a widget and the reports measure text with real fonts:
// the tests need an application object (offscreen platform).
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
