#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// The Qt Test classes of this executable, each registered by name so that CTest can run them
// one at a time: `ui_tests <ClassName> [Qt Test options]`.
struct RegisteredTest {
    const char* name;
    std::function<std::unique_ptr<QObject>()> create;
};

std::vector<RegisteredTest>& registeredTests();

template <typename Test>
struct TestRegistration {
    explicit TestRegistration(const char* name) {
        registeredTests().push_back({name, [] { return std::make_unique<Test>(); }});
    }
};

#define REGISTER_TEST(Class) static const TestRegistration<Class> registration##Class(#Class)
