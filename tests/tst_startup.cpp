// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starting and ending the real program as a user would, at the edges: a display or platform that
// cannot be reached, an unusable scale factor, no Japanese font, the window destroyed by another
// X client. Each case names its cause in plain words on standard error, and on Windows, where a
// program started from Explorer has no console, also in a message box. And where the window
// opens on a real X server at several scales.

#include "formdefinition.h"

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

#ifdef Q_OS_WIN
QString describe(const QList<MessageBoxText> &boxes)
{
    QStringList said;
    for (const MessageBoxText &box : boxes)
        said << QStringLiteral("[%1] %2").arg(box.title, box.text);
    return QStringLiteral("%1 message boxes: %2").arg(boxes.size()).arg(said.join(u'\n'));
}
#endif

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

#ifndef Q_OS_WIN
// A private X server with one 1280 x 1024 screen and no window manager or panels, and the
// program started on it; both end with the test.
class OnXServer
{
public:
    OnXServer() = default;
    OnXServer(const OnXServer &) = delete;
    OnXServer &operator=(const OnXServer &) = delete;
    ~OnXServer()
    {
        m_program.kill();
        m_program.waitForFinished();
        m_server.kill();
        m_server.waitForFinished();
    }

    static QString xdotool() { return QStandardPaths::findExecutable(QStringLiteral("xdotool")); }
    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() && !xdotool().isEmpty(); }

    // Starts the server and the program with `set` added to its environment; returns the id of
    // the program's window once it is mapped, or an empty string.
    QString start(const QMap<QString, QString> &set = {})
    {
        if (!m_displayFile.open())
            return {};
        m_server.setStandardOutputFile(m_displayFile.fileName());
        // -displayfd picks a free display and writes its number to our file.
        m_server.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1280x1024x24")});
        if (!m_server.waitForStarted())
            return {};
        for (int attempt = 0; attempt < 100 && m_displayFile.size() == 0; ++attempt)
            QTest::qWait(100);
        const QString display = u':' + QString::fromLatin1(m_displayFile.readAll().trimmed());

        m_environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "WAYLAND_DISPLAY"})
            m_environment.remove(QString::fromLatin1(name));
        m_environment.insert(QStringLiteral("DISPLAY"), display);
        QProcessEnvironment programEnvironment = m_environment;
        for (auto it = set.begin(); it != set.end(); ++it)
            programEnvironment.insert(it.key(), it.value());
        m_program.setProcessEnvironment(programEnvironment);
        m_program.start(QStringLiteral(SHISOKU_PROGRAM), {});
        if (!m_program.waitForStarted())
            return {};

        // The window with the program's title, once it is mapped.
        QString window;
        for (int attempt = 0; attempt < 100 && window.isEmpty(); ++attempt) {
            window = xdotoolSays({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                  QStringLiteral("Ver.4")})
                         .section(u'\n', 0, 0);
            if (window.isEmpty())
                QTest::qWait(100);
        }
        return window;
    }

    QString xdotoolSays(const QStringList &arguments) const
    {
        QProcess tool;
        tool.setProcessEnvironment(m_environment);
        tool.start(xdotool(), arguments);
        tool.waitForFinished();
        return QString::fromLatin1(tool.readAllStandardOutput());
    }

    // The window's place and size on the screen, in the screen's pixels.
    QRect geometry(const QString &window) const
    {
        QMap<QString, int> values;
        for (const QString &line : xdotoolSays({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
                                       .split(u'\n', Qt::SkipEmptyParts))
            values.insert(line.section(u'=', 0, 0), line.section(u'=', 1).toInt());
        return {values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT"))};
    }

    QProcess &program() { return m_program; }

private:
    QTemporaryFile m_displayFile;
    QProcess m_server;
    QProcess m_program;
    QProcessEnvironment m_environment;
};
#endif

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void cannotStart_data();
    void cannotStart();
    void unusableScaleFactor_data();
    void unusableScaleFactor();
#ifndef Q_OS_WIN
    void noJapaneseFont_data();
#endif
    void noJapaneseFont();
#ifndef Q_OS_WIN
    void windowDestroyedFromOutside();
    void opensOnTheScreen_data();
    void opensOnTheScreen();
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
    // The same in one message box, in Japanese and English, in terms of the program's folder;
    // Qt's own box, which advises reinstalling, is not shown.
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
// Linux: fonts come through fontconfig, and the advice names the Debian package.
void StartupTest::noJapaneseFont_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("latinFontsOnly");
    QTest::addColumn<bool>("advised");
    QTest::newRow("fonts, none for Japanese") << QStringLiteral("offscreen") << true << true;
    QTest::newRow("the system's fonts") << QStringLiteral("offscreen") << false << false;
    // Qt's "minimal" platform loads no fonts at all unless asked to.
    QTest::newRow("a platform that loads no fonts") << QStringLiteral("minimal") << false << false;
    QTest::newRow("that platform loading fonts, none for Japanese") << QStringLiteral("minimal:enable_fonts") << true << true;
    QTest::newRow("that platform loading the system's fonts") << QStringLiteral("minimal:enable_fonts") << false << false;
}

// Where the platform offers fonts but none for Japanese, one line names the package, and the
// program still runs; otherwise nothing is said.
void StartupTest::noJapaneseFont()
{
    QFETCH(QString, platform);
    QFETCH(bool, latinFontsOnly);
    QFETCH(bool, advised);
    QMap<QString, QString> set{{QStringLiteral("QT_QPA_PLATFORM"), platform}};
    QTemporaryDir dir;
    if (latinFontsOnly) {
        const QString latinFonts = QStringLiteral("/usr/share/fonts/truetype/dejavu");
        if (!QDir(latinFonts).exists())
            QSKIP("needs the DejaVu fonts as the only fonts offered");
        QFile config(dir.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                         .arg(latinFonts, dir.filePath(QStringLiteral("cache")))
                         .toUtf8());
        config.close();
        set.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
    }
    const QString advice = QStringLiteral("shisoku-keisan: no installed font can show Japanese, so the captions show as "
                                          "boxes; install the package fonts-ipafont-gothic.");

    const Run run = runProgram(set, {}, latinFontsOnly ? 2500 : 1500); // a fresh font cache takes longer
    QVERIFY2(!run.finished, "the program ended by itself");
    QCOMPARE(run.lines, advised ? QStringList{advice} : QStringList{});
}
#else
// On a Windows without the requested face and without any Japanese font (here: only Latin fonts
// offered), the font in the program's fonts folder stands in. A program file copied away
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
    QCOMPARE(with.lines, QStringList{QStringLiteral("shisoku.fonts: the requested face is missing; fonts/" SHISOKU_SHIPPED_FONT_NAME
                                                    " stands in for it as " SHISOKU_FONT_FAMILY)});
    QVERIFY2(with.boxes.isEmpty(), qPrintable(describe(with.boxes)));

    QTemporaryDir away;
    const QString copy = away.filePath(QStringLiteral("shisoku-keisan.exe"));
    QVERIFY(QFile::copy(QStringLiteral(SHISOKU_PROGRAM), copy));
    const Run without = runProgram(latinOnly, {}, 5000, copy);
    QVERIFY2(!without.finished, "the program ended by itself");
    QCOMPARE(without.lines,
             (QStringList{QStringLiteral("shisoku.fonts: the requested face is missing and fonts/" SHISOKU_SHIPPED_FONT_NAME
                                         " could not be used"),
                          QStringLiteral("shisoku-keisan: no installed font can show Japanese, so the captions show as "
                                         "boxes; keep the fonts folder (" SHISOKU_SHIPPED_FONT_NAME ") beside shisoku-keisan.exe.")}));
    QVERIFY2(without.boxes.size() == 1, qPrintable(describe(without.boxes)));
    QCOMPARE(without.boxes.first().title, QString::fromUtf8("四則計算"));
    QVERIFY2(without.boxes.first().text.contains(QStringLiteral("No installed font can show Japanese, so the captions "
                                                                "show as boxes. Keep the fonts folder (" SHISOKU_SHIPPED_FONT_NAME ")")),
             qPrintable(without.boxes.first().text));
    QVERIFY(!without.boxes.first().text.contains(QStringLiteral("package")));
}
#endif

#ifndef Q_OS_WIN
// Another X client destroys the window: the program ends at once, successfully.
// X11 only: on Windows no other program can destroy a window (DestroyWindow works only in the
// window's own thread), so there is nothing to watch for.
void StartupTest::windowDestroyedFromOutside()
{
    if (!OnXServer::available())
        QSKIP("needs Xvfb and xdotool (Debian packages xvfb, xdotool)");
    OnXServer x;
    const QString window = x.start();
    QVERIFY2(!window.isEmpty(), "the window never appeared");
    QCOMPARE(x.program().state(), QProcess::Running);

    x.xdotoolSays({QStringLiteral("windowclose"), window});
    QVERIFY2(x.program().waitForFinished(5000), "the program outlived its window");
    QCOMPARE(x.program().exitStatus(), QProcess::NormalExit);
    QCOMPARE(x.program().exitCode(), 0);
}

// X11 only: measured through xdotool on a private X server. The Windows build's window is
// measured on Wine's display by tools/windows/check-window.
void StartupTest::opensOnTheScreen_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QRect>("geometry"); // in the screen's pixels
    QTest::newRow("scale 1, where it always opened") << QStringLiteral("1") << QRect(175, 157, 679, 446);
    QTest::newRow("scale 2, too wide and too low") << QStringLiteral("2") << QRect(0, 132, 1358, 892);
    QTest::newRow("scale 3, too wide and too high") << QStringLiteral("3") << QRect(0, 0, 2037, 1338);
}

// On a 1280 x 1024 screen without panels the window opens where it fits, moved only as far as
// it must; where it is larger than the screen, from the top-left corner, with たし算 on the screen.
void StartupTest::opensOnTheScreen()
{
    QFETCH(QString, scale);
    QFETCH(QRect, geometry);
    if (!OnXServer::available())
        QSKIP("needs Xvfb and xdotool (Debian packages xvfb, xdotool)");
    OnXServer x;
    const QString window = x.start({{QStringLiteral("QT_SCALE_FACTOR"), scale}});
    QVERIFY2(!window.isEmpty(), "the window never appeared");
    QCOMPARE(x.geometry(window), geometry);

    const auto rows = FormDefinition::rows();
    const auto addition = std::find_if(rows.begin(), rows.end(), [](const ControlRow &row) {
        return row.control == Control::command3 && row.index == int(Operation::Addition);
    });
    QVERIFY(addition != rows.end());
    const qreal factor = scale.toDouble();
    const QPointF centre = QPointF(geometry.topLeft())
                           + QPointF(addition->left + addition->width / 2.0, addition->top + addition->height / 2.0) / 15 * factor;
    QVERIFY2(QRectF(0, 0, 1280, 1024).contains(centre),
             qPrintable(QStringLiteral("たし算 is centred at %1, %2").arg(centre.x()).arg(centre.y())));
}
#endif

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
