// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// What showing the About window leaves behind: the resident set after one showing and after many,
// each showing as the Help menu makes it (built, shown modally, painted, closed with OK,
// destroyed). Prints "key value" lines; the growth per showing should be near nothing.
// Usage: bench_about_memory [SHOWINGS]   (200 by default; runs on the offscreen platform)
#include "about/About.h"
#include "application/Application.h"
#include "main/MainUnit.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

long residentKiB()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// One showing from the menu's handler; OK is clicked once the window has been painted.
void showOnce(TMainForm& main)
{
    QTimer::singleShot(0, [] {
        if (!AboutForm) return;
        if (QTest::qWaitForWindowExposed(AboutForm)) AboutForm->repaint();
        AboutForm->btn_OK->click();
    });
    main.mVerClick(&main);
}

}  // namespace

int main(int argc, char* argv[])
{
    const int showings = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    Application app(qtArgc, argv);
    TMainForm main;
    main.show();
    if (!QTest::qWaitForWindowExposed(&main)) return 1;

    showOnce(main);
    QCoreApplication::processEvents();
    const long afterOne = residentKiB();
    for (int i = 1; i < showings; ++i)
        showOnce(main);
    QCoreApplication::processEvents();
    const long afterAll = residentKiB();

    std::printf("about_rss_after_1_kib %ld\n", afterOne);
    std::printf("about_rss_after_%d_kib %ld\n", showings, afterAll);
    std::printf("about_rss_growth_per_showing_kib %.2f\n",
                double(afterAll - afterOne) / double(showings - 1));
    return 0;
}
