// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The harness's bookkeeping and main(): run the tests, print each failure, count, exit status.
//   tst_core                 every test
//   tst_core NAME...         the tests so named
//   tst_core -l              list the tests

#include "check.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Test {
    const char *name;
    Check::TestFunction run;
};

// Built on first use, since registrations in other files run before main() in any order.
std::vector<Test> &tests()
{
    static std::vector<Test> list;
    return list;
}

const char *currentTest = "";
std::string currentRow;
int checks = 0;
int failures = 0;

} // namespace

Check::Registration::Registration(const char *name, TestFunction run)
{
    tests().push_back({name, run});
}

Check::Row::Row(std::string name)
    : m_previous(std::exchange(currentRow, std::move(name)))
{
}

Check::Row::~Row()
{
    currentRow = std::move(m_previous);
}

bool Check::record(bool passed, const char *file, int line, const std::string &what)
{
    ++checks;
    if (passed)
        return true;
    ++failures;
    const char *base = std::strrchr(file, '/');
    std::printf("FAIL %s%s%s\n   %s:%d: %s\n", currentTest, currentRow.empty() ? "" : " / row ",
                currentRow.c_str(), base ? base + 1 : file, line, what.c_str());
    return false;
}

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "-l") == 0) {
        for (const Test &test : tests())
            std::printf("%s\n", test.name);
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    int run = 0;
    int failedTests = 0;
    for (const Test &test : tests()) {
        bool chosen = argc == 1;
        for (int i = 1; i < argc; ++i)
            chosen = chosen || std::strcmp(argv[i], test.name) == 0;
        if (!chosen)
            continue;
        currentTest = test.name;
        const int failuresBefore = failures;
        test.run();
        ++run;
        if (failures != failuresBefore)
            ++failedTests;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (run == 0) {
        std::printf("tst_core: no test of that name (-l lists them)\n");
        return 2;
    }
    std::printf("tst_core: %d tests, %d checks, %d failed checks in %d tests, %.0f ms\n", run, checks,
                failures, failedTests, ms);
    return failures == 0 ? 0 : 1;
}
