#include <QApplication>

#include <gtest/gtest.h>

// The exports show the wait cursor and the dialog is a widget: the tests
// need an application object (offscreen platform).
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
