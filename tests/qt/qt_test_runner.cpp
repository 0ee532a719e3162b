// One executable for every Qt test class: `velandor_qt_tests MainWindowTest [QTest options]` runs
// one class as its own QTEST_MAIN would. ctest starts it once per class, so the classes still run
// in parallel and report one by one, while their shared code is compiled and linked once.
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "qt_test_registry.h"

namespace velandor::test {
namespace {

std::map<std::string, QtTestFactory>& Registry() {
    static std::map<std::string, QtTestFactory> registry;
    return registry;
}

}  // namespace

bool RegisterQtTest(const char* class_name, QtTestFactory make) {
    Registry().emplace(class_name, make);
    return true;
}

}  // namespace velandor::test

int main(int argc, char** argv) {
    const auto& registry = velandor::test::Registry();
    const auto test = argc >= 2 ? registry.find(argv[1]) : registry.end();
    if (test == registry.end()) {
        std::fprintf(stderr, "usage: %s TestClass [QTest options]\ntest classes:\n", argv[0]);
        for (const auto& [name, make] : registry) {
            std::fprintf(stderr, "  %s\n", name.c_str());
        }
        return 2;
    }
    // QApplication and QTest see the program name and what follows the class name.
    std::vector<char*> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    int count = static_cast<int>(args.size());
    QApplication app(count, args.data());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const std::unique_ptr<QObject> object = test->second();
    return QTest::qExec(object.get(), count, args.data());
}
