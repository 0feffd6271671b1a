// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A test harness small enough to build wherever the core builds: natively with g++ and for node
// with em++, without exceptions (the web build has none) and without any library but C++'s own.
//
//   TEST(countdown) { for (const auto &row : Rows) { ROW(row.name); CHECK_EQ(a, b); } }
//
// A failed check prints the test, the row, the place, the expression and both values, and the
// test goes on with its next check, so one run shows every row that fails. main() (check.cpp)
// runs every test, or those named on the command line, and exits non-zero if a check failed.

#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

namespace Check {

using TestFunction = void (*)();

// Adds a test to the list main() runs, in the order of definition within a file.
struct Registration {
    Registration(const char *name, TestFunction run);
};

// The row a table-driven test is on; the checks inside its scope name it.
class Row
{
public:
    explicit Row(std::string name);
    ~Row();
    Row(const Row &) = delete;
    Row &operator=(const Row &) = delete;

private:
    std::string m_previous;
};

// How a value is printed in a failure: texts quoted, everything else as a stream writes it.
template<typename T>
std::string shown(const T &value)
{
    if constexpr (std::is_convertible_v<const T &, std::string>) {
        return '"' + std::string(value) + '"';
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(int(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

// Records one check; false when it failed.
bool record(bool passed, const char *file, int line, const std::string &what);

template<typename A, typename E>
bool equal(const A &actual, const E &expected, const char *actualText, const char *expectedText,
           const char *file, int line)
{
    const bool passed = actual == expected;
    if (passed)
        return record(true, file, line, {});
    return record(false, file, line,
                  std::string("CHECK_EQ(") + actualText + ", " + expectedText + ")\n      actual:   "
                      + shown(actual) + "\n      expected: " + shown(expected));
}

} // namespace Check

#define CHECK_CONCAT2(a, b) a##b
#define CHECK_CONCAT(a, b) CHECK_CONCAT2(a, b)

#define TEST(name)                                                                                 \
    static void name();                                                                            \
    static const Check::Registration CHECK_CONCAT(registration_, name)(#name, name);               \
    static void name()

#define ROW(name) const Check::Row CHECK_CONCAT(row_, __LINE__)(name)

// Both evaluate to whether the check passed, for the rare check that later ones depend on.
#define CHECK(expression) Check::record(bool(expression), __FILE__, __LINE__, "CHECK(" #expression ")")
#define CHECK_EQ(actual, expected)                                                                 \
    Check::equal((actual), (expected), #actual, #expected, __FILE__, __LINE__)
