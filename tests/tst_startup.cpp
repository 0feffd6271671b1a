// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starting and ending the real program as a user would, at the edges: a display or platform that
// cannot be reached, an unusable scale factor, no Japanese font, the window destroyed by another
// X client. Each case names its cause in plain words on standard error, and on Windows, where a
// program started from Explorer has no console, also in a message box.

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

struct MessageBoxText {
    QString title;
    QString text;
};

QString describe(const QList<MessageBoxText> &boxes)
{
    QStringList said;
    for (const MessageBoxText &box : boxes)
        said << QStringLiteral("[%1] %2").arg(box.title, box.text);
    return QStringLiteral("%1 message boxes: %2").arg(boxes.size()).arg(said.join(u'\n'));
}

struct Run {
    bool finished = false;
    int exitCode = -1;
    QStringList lines; // standard error
    QList<MessageBoxText> boxes; // on Windows, read and answered with OK as they appeared
};

#ifdef Q_OS_WIN
// The message boxes process `pid` shows now that are not in `answered`: each is read, then
// answered with OK as a user would.
QList<MessageBoxText> answerMessageBoxes(qint64 pid, QSet<HWND> &answered)
{
    struct Search {
        DWORD pid;
        QList<HWND> found;
    } search{DWORD(pid), {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *search = reinterpret_cast<Search *>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t kind[16] = {};
            if (owner == search->pid && IsWindowVisible(window) && GetClassNameW(window, kind, 16)
                && QStringView(kind) == u"#32770")
                search->found << window;
            return TRUE;
        },
        LPARAM(&search));
    QList<MessageBoxText> boxes;
    for (HWND window : std::as_const(search.found)) {
        if (answered.contains(window))
            continue;
        answered.insert(window);
        wchar_t title[256] = {};
        GetWindowTextW(window, title, 256);
        wchar_t text[4096] = {};
        GetDlgItemTextW(window, 0xFFFF, text, 4096); // the message's static control
        boxes.append({QString::fromWCharArray(title), QString::fromWCharArray(text)});
        PostMessageW(window, WM_COMMAND, IDOK, 0);
    }
    return boxes;
}
#endif

// Starts the program (`file`) with `set` added to an environment without display settings; waits
// for it to end, or, with `runFor` > 0, lets it run that long and then ends it from outside.
Run runProgram(const QMap<QString, QString> &set, const QStringList &arguments = {}, int runFor = 0,
               const QString &file = QStringLiteral(SHISOKU_PROGRAM))
{
    static QTemporaryDir runtime; // Qt's complaints about a missing runtime directory are not ours
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"})
        environment.remove(QString::fromLatin1(name));
#ifdef Q_OS_WIN
    // Qt on Windows has no use for DISPLAY; under Wine it names Wine's own display, on which the
    // message boxes appear.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
#endif
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (auto it = set.begin(); it != set.end(); ++it)
        environment.insert(it.key(), it.value());

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(file, arguments);
    Run run;
    if (!program.waitForStarted(10000))
        return run;
    QElapsedTimer clock;
    clock.start();
    const int limit = runFor > 0 ? runFor : 30000;
#ifdef Q_OS_WIN
    QSet<HWND> answered;
#endif
    while (!program.waitForFinished(100) && clock.elapsed() < limit) {
#ifdef Q_OS_WIN
        run.boxes += answerMessageBoxes(program.processId(), answered);
#endif
    }
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(10000);
    } else {
        run.finished = program.exitStatus() == QProcess::NormalExit;
        run.exitCode = program.exitCode();
    }
    // Windows writes text with CR LF line ends.
    run.lines = QString::fromUtf8(program.readAllStandardError()).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
    return run;
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void cannotStart_data();
    void cannotStart();
    void unusableScaleFactor_data();
    void unusableScaleFactor();
    void noJapaneseFont();
#ifndef Q_OS_WIN
    void windowDestroyedFromOutside();
#endif
};

void StartupTest::cannotStart_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("qtLine");
#ifndef Q_OS_WIN
    // X11 only: DISPLAY and -display name an X server, which Windows does not have.
    const QString noDisplay = QStringLiteral("no graphical display could be reached ");
    QTest::newRow("DISPLAY not set") << QString() << QString() << QStringList()
                                     << noDisplay + "(DISPLAY is not set)" << QStringLiteral("could not connect to display");
    QTest::newRow("DISPLAY names no server") << QStringLiteral(":987") << QString() << QStringList()
                                             << noDisplay + "(DISPLAY is :987)" << QStringLiteral("could not connect to display :987");
    QTest::newRow("-display names no server") << QStringLiteral(":987") << QString()
                                              << QStringList{QStringLiteral("-display"), QStringLiteral(":977")}
                                              << noDisplay + "(-display :977)" << QStringLiteral("could not connect to display :977");
#endif
    QTest::newRow("unknown platform") << QStringLiteral(":987") << QStringLiteral("nonsense") << QStringList()
                                      << QStringLiteral("the Qt platform plugin \"nonsense\" could not be started")
                                      << QStringLiteral("Could not find the Qt platform plugin \"nonsense\"");
    QTest::newRow("-platform names an unknown one") << QStringLiteral(":987") << QString()
                                                    << QStringList{QStringLiteral("-platform"), QStringLiteral("nowhere")}
                                                    << QStringLiteral("the Qt platform plugin \"nowhere\" could not be started")
                                                    << QStringLiteral("Could not find the Qt platform plugin \"nowhere\"");
}

// One sentence with the real cause, then Qt's own explanation, then a plain failure (no abort).
void StartupTest::cannotStart()
{
    QFETCH(QString, display);
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);
    QFETCH(QString, cause);
    QFETCH(QString, qtLine);
    QMap<QString, QString> set;
    if (!display.isNull())
        set.insert(QStringLiteral("DISPLAY"), display);
    if (!platform.isNull())
        set.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    const Run run = runProgram(set, arguments);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!run.lines.isEmpty());
    QCOMPARE(run.lines.first(), QStringLiteral("shisoku-keisan: %1, so the window cannot be opened.").arg(cause));
    const bool kept = std::any_of(run.lines.begin() + 1, run.lines.end(), [&](const QString &line) {
        return line.startsWith(QStringLiteral("  Qt: ") + qtLine);
    });
    QVERIFY2(kept, qPrintable(run.lines.join(u'\n')));
    QVERIFY2(!run.lines.join(u'\n').contains(QStringLiteral("Reinstalling")), qPrintable(run.lines.join(u'\n')));
#ifdef Q_OS_WIN
    // The same in one message box, in Japanese and English, in terms of the program's folder.
    QVERIFY2(run.boxes.size() == 1, qPrintable(describe(run.boxes)));
    const MessageBoxText &box = run.boxes.first();
    QCOMPARE(box.title, QString::fromUtf8("四則計算"));
    QVERIFY2(box.text.startsWith(QString::fromUtf8("ウィンドウを開けません。")), qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("The window cannot be opened: %1. Start shisoku-keisan.exe from its "
                                              "shisoku-keisan folder").arg(cause)),
             qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("\nQt: ") + qtLine), qPrintable(box.text));
    for (const char *foreign : {"DISPLAY", "Debian", "package", "Reinstalling"})
        QVERIFY2(!box.text.contains(QLatin1String(foreign)), foreign);
#else
    QCOMPARE(run.boxes.size(), 0);
#endif
}

void StartupTest::unusableScaleFactor_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<bool>("ignored");
    for (const char *bad : {"0", "nan", "inf", "-1", "100", "two"})
        QTest::newRow(bad) << QString::fromLatin1(bad) << true;
    QTest::newRow("1.5 is kept") << QStringLiteral("1.5") << false;
    QTest::newRow("0.25 is kept") << QStringLiteral("0.25") << false;
}

// The program runs on either way; only an unusable factor is named, in one line.
void StartupTest::unusableScaleFactor()
{
    QFETCH(QString, factor);
    QFETCH(bool, ignored);
    const Run run = runProgram({{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                                {QStringLiteral("QT_SCALE_FACTOR"), factor}},
                               {}, 1500);
    QVERIFY2(!run.finished, "the program ended by itself");
    const QStringList expected = ignored
        ? QStringList{QStringLiteral("shisoku-keisan: QT_SCALE_FACTOR=%1 is ignored; a usable factor lies between 0.25 and 8.").arg(factor)}
        : QStringList{};
    QCOMPARE(run.lines, expected);
}

#ifndef Q_OS_WIN
// With fonts but none for Japanese, one line names the package, and the program still runs.
void StartupTest::noJapaneseFont()
{
    QTemporaryDir dir;
    const QString latinFonts = QStringLiteral("/usr/share/fonts/truetype/dejavu");
    if (!QDir(latinFonts).exists())
        QSKIP("needs the DejaVu fonts as the only fonts offered");
    QFile config(dir.filePath(QStringLiteral("fonts.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                     .arg(latinFonts, dir.filePath(QStringLiteral("cache")))
                     .toUtf8());
    config.close();
    const QString advice = QStringLiteral("shisoku-keisan: no installed font can show Japanese, so the captions show as "
                                          "boxes; install the package fonts-ipafont-gothic.");

    const Run without = runProgram({{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                                    {QStringLiteral("FONTCONFIG_FILE"), config.fileName()}},
                                   {}, 2500);
    QVERIFY2(!without.finished, "the program ended by itself");
    QCOMPARE(without.lines, QStringList{advice});

    const Run with = runProgram({{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}}, {}, 1500);
    QVERIFY(!with.finished);
    QCOMPARE(with.lines, QStringList{});
}
#else
// On a Windows without the requested face and without any Japanese font (here: only Latin fonts
// offered), the IPAPGothic in the program's fonts folder stands in. A program file copied away
// from that folder says so in one line and in a message box, and still runs.
void StartupTest::noJapaneseFont()
{
    const QString latinFonts = QStringLiteral("/usr/share/fonts/truetype/dejavu");
    QVERIFY2(QDir(latinFonts).exists(), "needs the DejaVu fonts (Debian package fonts-dejavu-core)");
    const QMap<QString, QString> latinOnly = {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                                              {QStringLiteral("QT_QPA_FONTDIR"), latinFonts},
                                              {QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("shisoku.fonts.info=true")},
                                              {QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1")}};

    const Run with = runProgram(latinOnly, {}, 5000); // Wine may be slow to start a program
    QVERIFY2(!with.finished, "the program ended by itself");
    QCOMPARE(with.lines, QStringList{QStringLiteral("shisoku.fonts: the requested face is missing; fonts/ipagp.ttf "
                                                    "stands in for it as IPAPGothic")});
    QVERIFY2(with.boxes.isEmpty(), qPrintable(describe(with.boxes)));

    QTemporaryDir away;
    const QString copy = away.filePath(QStringLiteral("shisoku-keisan.exe"));
    QVERIFY(QFile::copy(QStringLiteral(SHISOKU_PROGRAM), copy));
    const Run without = runProgram(latinOnly, {}, 5000, copy);
    QVERIFY2(!without.finished, "the program ended by itself");
    QCOMPARE(without.lines,
             (QStringList{QStringLiteral("shisoku.fonts: the requested face is missing and fonts/ipagp.ttf could not be used"),
                          QStringLiteral("shisoku-keisan: no installed font can show Japanese, so the captions show as "
                                         "boxes; keep the fonts folder (ipagp.ttf) beside shisoku-keisan.exe.")}));
    QVERIFY2(without.boxes.size() == 1, qPrintable(describe(without.boxes)));
    QCOMPARE(without.boxes.first().title, QString::fromUtf8("四則計算"));
    QVERIFY2(without.boxes.first().text.contains(QStringLiteral("No installed font can show Japanese, so the captions "
                                                                "show as boxes. Keep the fonts folder (ipagp.ttf)")),
             qPrintable(without.boxes.first().text));
    QVERIFY(!without.boxes.first().text.contains(QStringLiteral("package")));
}
#endif

// Another X client destroys the window: the program ends at once, successfully.
// X11 only: on Windows no other program can destroy a window (DestroyWindow works only in the
// window's own thread), so there is nothing to watch for.
#ifndef Q_OS_WIN
void StartupTest::windowDestroyedFromOutside()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xdotool.isEmpty())
        QSKIP("needs Xvfb and xdotool (Debian packages xvfb, xdotool)");
    QTemporaryFile displayFile;
    QVERIFY(displayFile.open());
    QProcess server;
    server.setStandardOutputFile(displayFile.fileName());
    // -displayfd picks a free display and writes its number to our file.
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1280x1024x24")});
    QVERIFY(server.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(displayFile.size() > 0, 10000);
    const QString display = u':' + QString::fromLatin1(displayFile.readAll().trimmed());
    const auto stopServer = qScopeGuard([&] { server.kill(); server.waitForFinished(); });

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SHISOKU_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    const auto stopProgram = qScopeGuard([&] { program.kill(); program.waitForFinished(); });

    // The window with the program's title, once it is mapped.
    QString window;
    for (int attempt = 0; attempt < 100 && window.isEmpty(); ++attempt) {
        QProcess search;
        search.setProcessEnvironment(environment);
        search.start(xdotool, {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                               QStringLiteral("Ver.4")});
        search.waitForFinished();
        window = QString::fromLatin1(search.readAllStandardOutput()).section(u'\n', 0, 0);
        if (window.isEmpty())
            QTest::qWait(100);
    }
    QVERIFY2(!window.isEmpty(), "the window never appeared");
    QCOMPARE(program.state(), QProcess::Running);

    QProcess close;
    close.setProcessEnvironment(environment);
    close.start(xdotool, {QStringLiteral("windowclose"), window});
    QVERIFY(close.waitForFinished());
    QVERIFY2(program.waitForFinished(5000), "the program outlived its window");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}
#endif

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
