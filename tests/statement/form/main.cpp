/*
 * Runs the form tests with a private configuration folder that outlives the application object.
 */
#include "tests/support/private_config_folder.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const testsupport::PrivateConfigFolder config;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
