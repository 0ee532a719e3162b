// The Qt test classes of the test runner: each test file registers its class under the class's
// name, and the runner executes the class ctest names on its command line.
#pragma once

#include <QObject>
#include <memory>

namespace velandor::test {

using QtTestFactory = std::unique_ptr<QObject> (*)();

// Registers a test class; returns true, so that a constant at namespace scope can do it.
bool RegisterQtTest(const char* class_name, QtTestFactory make);

}  // namespace velandor::test

// In a test file, in place of QTEST_MAIN: VELANDOR_QT_TEST(MainWindowTest).
#define VELANDOR_QT_TEST(TestClass)                                                      \
    namespace {                                                                          \
    [[maybe_unused]] const bool registered_##TestClass = velandor::test::RegisterQtTest( \
        #TestClass, [] { return std::unique_ptr<QObject>(new TestClass); });             \
    }
