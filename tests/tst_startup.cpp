// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starting and ending the real program as a user would, at the edges: a display or platform that
// cannot be reached, an unusable scale factor, no Japanese font, the window destroyed by another
// X client. Each case names its cause in plain words on standard error.

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace {

struct Run {
    bool finished = false;
    int exitCode = -1;
    QStringList lines; // standard error
};

// Starts the program with `set` added to an environment without display settings; waits for
// it to end, or, with `runFor` > 0, lets it run that long and then ends it from outside.
Run runProgram(const QMap<QString, QString> &set, const QStringList &arguments = {}, int runFor = 0)
{
    static QTemporaryDir runtime; // Qt's complaints about a missing runtime directory are not ours
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (auto it = set.begin(); it != set.end(); ++it)
        environment.insert(it.key(), it.value());

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SHISOKU_PROGRAM), arguments);
    Run run;
    if (!program.waitForStarted(10000))
        return run;
    if (runFor > 0 && !program.waitForFinished(runFor)) {
        program.kill();
        program.waitForFinished(10000);
    } else {
        run.finished = program.waitForFinished(30000) && program.exitStatus() == QProcess::NormalExit;
        run.exitCode = program.exitCode();
    }
    run.lines = QString::fromUtf8(program.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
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
    void windowDestroyedFromOutside();
};

void StartupTest::cannotStart_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("qtLine");
    const QString noDisplay = QStringLiteral("no graphical display could be reached ");
    QTest::newRow("DISPLAY not set") << QString() << QString() << QStringList()
                                     << noDisplay + "(DISPLAY is not set)" << QStringLiteral("could not connect to display");
    QTest::newRow("DISPLAY names no server") << QStringLiteral(":987") << QString() << QStringList()
                                             << noDisplay + "(DISPLAY is :987)" << QStringLiteral("could not connect to display :987");
    QTest::newRow("-display names no server") << QStringLiteral(":987") << QString()
                                              << QStringList{QStringLiteral("-display"), QStringLiteral(":977")}
                                              << noDisplay + "(-display :977)" << QStringLiteral("could not connect to display :977");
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

// Another X client destroys the window: the program ends at once, successfully.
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

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
