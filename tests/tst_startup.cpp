// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starting and ending the real program as a user would, at the edges: a display or platform that
// cannot be reached, an unusable scale factor, no Japanese font, the window destroyed by another
// X client. Each case names its cause in plain words on standard error, and on Windows, where a
// program started from Explorer has no console, also in a message box. Qt's own lines from
// the platform's start keep their category. And where the window opens on a real X server with
// and without panels at several scales, and a drill played on a small screen at 200 %.

#include "layout.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QtEndian>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Variables added to a program's environment.
using Environment = QMap<QString, QString>;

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
    bool painted = false; // the window was shown and painted before the program was ended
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

// What ends the wait for a started program: its exit, or its window shown and painted, after
// which it is ended from outside.
enum class Until { Exit, Painted };

// Qt says on standard error where it flushes a painted window to the screen, once asked to; the
// program's first such line shows that it opened its window and drew it.
constexpr char PaintingRule[] = "qt.widgets.painting.info=true";
constexpr char PaintingPrefix[] = "qt.widgets.painting: ";
constexpr char FlushedLine[] = "qt.widgets.painting: Flushing";

// Starts the program (`file`) with `set` added to an environment without display settings, and
// waits (at most 30 s) for its exit or for its first painted window.
Run runProgram(const QMap<QString, QString> &set, const QStringList &arguments = {}, Until until = Until::Exit,
               const QString &file = QStringLiteral(SHISOKU_PROGRAM))
{
    static QTemporaryDir runtime; // Qt's complaints about a missing runtime directory are not ours
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_LOGGING_RULES",
                             "QT_MESSAGE_PATTERN"})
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
    if (until == Until::Painted) {
        const QString rules = environment.value(QStringLiteral("QT_LOGGING_RULES"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           rules.isEmpty() ? QLatin1String(PaintingRule) : rules + u';' + QLatin1String(PaintingRule));
        environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1")); // Windows: not to the debugger
    }

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(file, arguments);
    Run run;
    if (!program.waitForStarted(10000))
        return run;
    QElapsedTimer clock;
    clock.start();
#ifdef Q_OS_WIN
    QSet<HWND> answered;
#endif
    QByteArray standardError;
    while (!program.waitForFinished(20) && clock.elapsed() < 30000) {
#ifdef Q_OS_WIN
        run.boxes += answerMessageBoxes(program.processId(), answered);
#endif
        standardError += program.readAllStandardError();
        if (until == Until::Painted && standardError.contains(FlushedLine)) {
            run.painted = true;
            break;
        }
    }
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(10000);
    } else {
        run.finished = program.exitStatus() == QProcess::NormalExit;
        run.exitCode = program.exitCode();
    }
    standardError += program.readAllStandardError();
    // Windows writes text with CR LF line ends. Qt's lines about painting were asked for by us.
    run.lines = QString::fromUtf8(standardError).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
    run.lines.removeIf([](const QString &line) { return line.contains(QLatin1String(PaintingPrefix)); });
    return run;
}

#ifndef Q_OS_WIN
// The screen of a private X server: its size, the area left free by panels and taskbars as a
// desktop announces it (_NET_WORKAREA; empty: the whole screen) and the desktop's scale as X
// programs read it (Xft.dpi; 0: none set, as at 100 %).
struct XScreen {
    QSize size{1280, 1024};
    QRect workArea = {};
    int dpi = 0;
};

// A private X server with one screen and no window manager, and the program started on it; both
// end with the test. Its screen's pixels are read from the file in which Xvfb keeps them.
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

    static QString tool(const char *name) { return QStandardPaths::findExecutable(QLatin1String(name)); }
    static bool available() { return !tool("Xvfb").isEmpty() && !tool("xdotool").isEmpty() && !tool("xprop").isEmpty(); }

    // Starts the server with `screen` and the program with `set` added to its environment;
    // returns the id of the program's window once it is mapped, or an empty string.
    // The program at `scale` (QT_SCALE_FACTOR; empty for the screen's own) on `screen`.
    QString startScaled(const QString &scale, const XScreen &screen)
    {
        QMap<QString, QString> set;
        if (!scale.isEmpty())
            set.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        return start(set, screen);
    }

    QString start(const QMap<QString, QString> &set = {}, const XScreen &screen = {})
    {
        if (!m_displayFile.open() || !m_frameBuffer.isValid())
            return {};
        m_server.setStandardOutputFile(m_displayFile.fileName());
        // -displayfd picks a free display and writes its number to our file; -noreset keeps the
        // root window's properties when the last client (xprop) leaves.
        m_server.start(tool("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                      QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-fbdir"),
                                      m_frameBuffer.path(), QStringLiteral("-screen"), QStringLiteral("0"),
                                      QStringLiteral("%1x%2x24").arg(screen.size.width()).arg(screen.size.height())});
        if (!m_server.waitForStarted())
            return {};
        for (int attempt = 0; attempt < 100 && m_displayFile.size() == 0; ++attempt)
            QTest::qWait(50);
        const QString display = u':' + QString::fromLatin1(m_displayFile.readAll().trimmed());

        m_environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "WAYLAND_DISPLAY", "QT_LOGGING_RULES",
                                 "QT_MESSAGE_PATTERN"})
            m_environment.remove(QString::fromLatin1(name));
        m_environment.insert(QStringLiteral("DISPLAY"), display);
        if (!screen.workArea.isEmpty()) {
            const QRect &a = screen.workArea;
            setRootProperty(QStringLiteral("_NET_WORKAREA"), QStringLiteral("32c"),
                            QStringLiteral("%1, %2, %3, %4").arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height()));
        }
        if (screen.dpi > 0)
            setRootProperty(QStringLiteral("RESOURCE_MANAGER"), QStringLiteral("8s"), QStringLiteral("Xft.dpi:\t%1").arg(screen.dpi));

        QProcessEnvironment programEnvironment = m_environment;
        for (auto it = set.begin(); it != set.end(); ++it)
            programEnvironment.insert(it.key(), it.value());
        m_program.setProcessEnvironment(programEnvironment);
        m_program.start(QStringLiteral(SHISOKU_PROGRAM), {});
        if (!m_program.waitForStarted())
            return {};

        // The window with the program's title, once it is mapped.
        QString window;
        for (int attempt = 0; attempt < 200 && window.isEmpty(); ++attempt) {
            window = xdotoolSays({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                  QStringLiteral("Ver.4")})
                         .section(u'\n', 0, 0);
            if (window.isEmpty())
                QTest::qWait(50);
        }
        return window;
    }

    QString xdotoolSays(const QStringList &arguments) const
    {
        QProcess xdotool;
        xdotool.setProcessEnvironment(m_environment);
        xdotool.start(tool("xdotool"), arguments);
        xdotool.waitForFinished();
        return QString::fromLatin1(xdotool.readAllStandardOutput());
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

    // A click with the first button at `point` of the screen, as a mouse gives it.
    void click(const QPoint &point) const
    {
        xdotoolSays({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()),
                     QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
    }

    // What the screen shows now: Xvfb keeps its pixels in an XWD file (a big-endian header, a
    // colour map, then the rows).
    QImage screen() const
    {
        QFile file(QDir(m_frameBuffer.path()).filePath(QStringLiteral("Xvfb_screen0")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        const auto field = [&bytes](int index) { return qFromBigEndian<quint32>(bytes.constData() + 4 * index); };
        if (bytes.size() < 100 || field(11) != 32 || field(7) != 0) // 32 bits a pixel, least significant byte first
            return {};
        const qsizetype start = field(0) + qsizetype(field(19)) * 12;
        const int width = int(field(4));
        const int height = int(field(5));
        const int stride = int(field(12));
        if (bytes.size() < start + qsizetype(stride) * height)
            return {};
        return QImage(reinterpret_cast<const uchar *>(bytes.constData() + start), width, height, stride, QImage::Format_RGB32)
            .copy();
    }

    // Waits (at most 10 s) until the screen shows what `shows` looks for.
    bool waitForScreen(const std::function<bool(const QImage &)> &shows) const
    {
        QElapsedTimer clock;
        clock.start();
        do {
            if (shows(screen()))
                return true;
            QTest::qWait(20);
        } while (clock.elapsed() < 10000);
        return false;
    }

    QProcess &program() { return m_program; }

private:
    void setRootProperty(const QString &name, const QString &format, const QString &value) const
    {
        QProcess xprop;
        xprop.setProcessEnvironment(m_environment);
        xprop.start(tool("xprop"), {QStringLiteral("-root"), QStringLiteral("-f"), name, format, QStringLiteral("-set"), name, value});
        xprop.waitForFinished();
    }

    QTemporaryFile m_displayFile;
    QTemporaryDir m_frameBuffer;
    QProcess m_server;
    QProcess m_program;
    QProcessEnvironment m_environment;
};
#endif

#ifndef Q_OS_WIN
// The row of a control in the window's layout.
const ControlRow &rowOf(Control control, int index = 0)
{
    const auto rows = Layout::rows();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const ControlRow &r) {
        return r.control == control && r.index == index;
    });
    Q_ASSERT(row != rows.end());
    return *row;
}

// Where a control of the client area lies on the screen, for the window's client area at `window`
// (in the screen's pixels), at the scale its width shows.
QRectF onScreen(const QRect &window, const ControlRow &row)
{
    const qreal scale = window.width() / std::round(Layout::ClientWidth / 15.0);
    const QRectF twips(row.left, row.top, row.width, row.height);
    return QRectF(twips.topLeft() / 15 * scale, twips.size() / 15 * scale).translated(window.topLeft());
}

// A point on the face of a button, left of its caption and of the pointer that clicked its middle.
QPoint facePoint(const QRectF &button)
{
    return QPointF(button.left() + button.width() * 0.12, button.center().y()).toPoint();
}

// Whether the screen shows the button's own face colour at its face point: the button is on the
// screen, not hidden or covered.
bool showsFace(const QImage &screen, const QRect &window, Control control, int index = 0)
{
    const ControlRow &row = rowOf(control, index);
    const QPoint at = facePoint(onScreen(window, row));
    if (!screen.rect().contains(at))
        return false;
    const QColor seen = screen.pixelColor(at);
    const QColor face = QColor::fromRgb(row.style->background.rgb);
    return std::abs(seen.red() - face.red()) <= 8 && std::abs(seen.green() - face.green()) <= 8
           && std::abs(seen.blue() - face.blue()) <= 8;
}

// Whether the ring or the cross, both drawn in red, shows where they appear.
bool showsMark(const QImage &screen, const QRect &window)
{
    const QRect where = onScreen(window, rowOf(Control::FirstOnesAndSigns, int(Symbol::CorrectMark)))
                            .united(onScreen(window, rowOf(Control::FirstOnesAndSigns, int(Symbol::WrongMark))))
                            .toAlignedRect()
                            .intersected(screen.rect());
    int red = 0;
    for (int y = where.top(); y <= where.bottom(); ++y) {
        for (int x = where.left(); x <= where.right(); ++x) {
            const QRgb pixel = screen.pixel(x, y);
            if (qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90)
                ++red;
        }
    }
    return red > 100;
}
#endif

} // namespace

#ifndef Q_OS_WIN
Q_DECLARE_METATYPE(XScreen)
#endif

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
    void qtLinesKeepTheirCategory_data();
    void qtLinesKeepTheirCategory();
#ifndef Q_OS_WIN
    void windowDestroyedFromOutside();
    void opensOnTheScreen_data();
    void opensOnTheScreen();
    void playsOnASmallScreen_data();
    void playsOnASmallScreen();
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
    // Qt starts the plugin that -platform names, whatever QT_QPA_PLATFORM says; so does the sentence.
    QTest::newRow("-platform and QT_QPA_PLATFORM both name one") << QStringLiteral(":987") << QStringLiteral("nonsense")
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
    QTest::newRow("8 is kept") << QStringLiteral("8") << false;
}

// The program opens and paints its window either way; only an unusable factor is named, in one line.
void StartupTest::unusableScaleFactor()
{
    QFETCH(QString, factor);
    QFETCH(bool, ignored);
    const Run run = runProgram({{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                                {QStringLiteral("QT_SCALE_FACTOR"), factor}},
                               {}, Until::Painted);
    QVERIFY2(run.painted, qPrintable(run.lines.join(u'\n')));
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

    const Run run = runProgram(set, {}, Until::Painted);
    QVERIFY2(run.painted, qPrintable(run.lines.join(u'\n')));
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

    const Run with = runProgram(latinOnly, {}, Until::Painted);
    QVERIFY2(with.painted, qPrintable(with.lines.join(u'\n')));
    QCOMPARE(with.lines, QStringList{QStringLiteral("shisoku.fonts: the requested face is missing; fonts/" SHISOKU_SHIPPED_FONT_NAME
                                                    " stands in for it as " SHISOKU_FONT_FAMILY)});
    QVERIFY2(with.boxes.isEmpty(), qPrintable(describe(with.boxes)));

    QTemporaryDir away;
    const QString copy = away.filePath(QStringLiteral("shisoku-keisan.exe"));
    QVERIFY(QFile::copy(QStringLiteral(SHISOKU_PROGRAM), copy));
    const Run without = runProgram(latinOnly, {}, Until::Painted, copy);
    QVERIFY2(without.painted, qPrintable(without.lines.join(u'\n')));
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

void StartupTest::qtLinesKeepTheirCategory_data()
{
    QTest::addColumn<bool>("onXServer");
    QTest::addColumn<Environment>("set");
    QTest::addColumn<QString>("line"); // how a line Qt says while the platform starts begins
    const QString plugin = QStringLiteral("qt.qpa.plugin.debug=true");
    const QString loaded = QStringLiteral("Successfully loaded Qt platform plugin \"offscreen\"");
    QTest::newRow("loading the platform plugin")
        << false << Environment{{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                                            {QStringLiteral("QT_LOGGING_RULES"), plugin}}
        << QStringLiteral("qt.qpa.plugin: ") + loaded;
    QTest::newRow("in the user's message pattern")
        << false << Environment{{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                                            {QStringLiteral("QT_LOGGING_RULES"), plugin},
                                            {QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("[%{type}] %{category}: %{message}")}}
        << QStringLiteral("[debug] qt.qpa.plugin: ") + loaded;
#ifndef Q_OS_WIN
    QTest::newRow("connecting to the X server")
        << true << Environment{{QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qpa.xcb.debug=true")}}
        << QStringLiteral("qt.qpa.xcb: Has MIT-SHM");
#endif
}

// What Qt says while the platform starts is held back, in case the start fails; once it has
// started, those lines come out as Qt would have printed them, with their category.
void StartupTest::qtLinesKeepTheirCategory()
{
    QFETCH(bool, onXServer);
    QFETCH(Environment, set);
    QFETCH(QString, line);
    QStringList lines;
    if (onXServer) {
#ifndef Q_OS_WIN
        if (!OnXServer::available())
            QSKIP("needs Xvfb, xdotool and xprop (Debian packages xvfb, xdotool, x11-utils)");
        OnXServer x;
        QVERIFY2(!x.start(set).isEmpty(), "the window never appeared");
        lines = QString::fromUtf8(x.program().readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
#endif
    } else {
        const Run run = runProgram(set, {}, Until::Painted);
        QVERIFY2(run.painted, qPrintable(run.lines.join(u'\n')));
        lines = run.lines;
    }
    const bool said = std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(line); });
    QVERIFY2(said, qPrintable(lines.join(u'\n')));
}

#ifndef Q_OS_WIN
// Another X client destroys the window: the program ends at once, successfully.
// X11 only: on Windows no other program can destroy a window (DestroyWindow works only in the
// window's own thread), so there is nothing to watch for.
void StartupTest::windowDestroyedFromOutside()
{
    if (!OnXServer::available())
        QSKIP("needs Xvfb, xdotool and xprop (Debian packages xvfb, xdotool, x11-utils)");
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
    QTest::addColumn<XScreen>("screen");
    QTest::addColumn<QString>("scale"); // QT_SCALE_FACTOR; empty: not set
    QTest::addColumn<QRect>("geometry"); // of the client area, in the screen's pixels
    const XScreen large;                                         // 1280 x 1024, no panels
    const XScreen taskbar{{1280, 1024}, {0, 0, 1280, 984}};      // a 40-pixel taskbar below
    const XScreen leftPanel{{1280, 1024}, {200, 0, 1080, 1024}}; // a 200-pixel panel on the left
    const XScreen wide{{1920, 1080}};
    const XScreen wideTaskbar{{1920, 1080}, {0, 0, 1920, 1040}};
    const XScreen laptop{{1366, 768}, {0, 0, 1366, 728}};
    const XScreen laptopAt200{{1366, 768}, {0, 0, 1366, 728}, 192};
    QTest::newRow("scale 1, where it always opened") << large << QStringLiteral("1") << QRect(175, 157, 679, 446);
    QTest::newRow("scale 1, right of a panel") << leftPanel << QStringLiteral("1") << QRect(200, 157, 679, 446);
    QTest::newRow("scale 2, too low") << wide << QStringLiteral("2") << QRect(350, 188, 1358, 892);
    QTest::newRow("scale 2, too low above a taskbar") << wideTaskbar << QStringLiteral("2") << QRect(350, 148, 1358, 892);
    // Too large at the screen's scale: at the largest quarter step that fits, placed as always.
    QTest::newRow("scale 2, too wide: 1.75") << large << QStringLiteral("2") << QRect(91, 243, 1188, 781);
    QTest::newRow("scale 2, too wide, above a taskbar: 1.75") << taskbar << QStringLiteral("2") << QRect(91, 203, 1188, 781);
    QTest::newRow("scale 3: 1.75") << large << QStringLiteral("3") << QRect(91, 243, 1188, 781);
    QTest::newRow("scale 2 on 1366 x 768 with a panel: 1.5") << laptop << QStringLiteral("2") << QRect(263, 59, 1019, 669);
    // 1.75 would fit the whole screen, but not beside its panel. At 1.5 no whole unit falls on
    // row 91, where the window would end right above the panel, so it opens at row 90.
    QTest::newRow("scale 2 on 1600 x 800 with a panel: 1.5") << XScreen{{1600, 800}, {0, 0, 1600, 760}} << QStringLiteral("2")
                                                             << QRect(263, 90, 1019, 669);
    QTest::newRow("a 200 % desktop on 1366 x 768 with a panel: 1.5") << laptopAt200 << QString() << QRect(263, 59, 1019, 669);
}

// The window opens where it fits, moved only as far as it must, inside the area that panels
// leave free; where it is larger than that area at the screen's scale, at the largest scale at
// which it fits. Every control of its client area then lies inside that area.
void StartupTest::opensOnTheScreen()
{
    QFETCH(XScreen, screen);
    QFETCH(QString, scale);
    QFETCH(QRect, geometry);
    if (!OnXServer::available())
        QSKIP("needs Xvfb, xdotool and xprop (Debian packages xvfb, xdotool, x11-utils)");
    OnXServer x;
    const QString window = x.startScaled(scale, screen);
    QVERIFY2(!window.isEmpty(), "the window never appeared");
    const QRect placed = x.geometry(window);
    QCOMPARE(placed, geometry);

    const QRect free = screen.workArea.isEmpty() ? QRect(QPoint(), screen.size) : screen.workArea;
    for (const ControlRow &row : Layout::rows()) {
        if (Layout::isInsideStage(row.control))
            continue; // inside the stage, which is checked itself
        const QRectF place = onScreen(placed, row);
        QVERIFY2(QRectF(free).contains(place),
                 qPrintable(QStringLiteral("%1(%2) lies at %3, %4 to %5, %6")
                                .arg(QLatin1String(roleName(row.control))).arg(row.index)
                                .arg(place.left()).arg(place.top()).arg(place.right()).arg(place.bottom())));
    }
}

void StartupTest::playsOnASmallScreen_data()
{
    QTest::addColumn<XScreen>("screen");
    QTest::addColumn<QString>("scale");
    QTest::newRow("scale 2 on 1366 x 768 with a panel") << XScreen{{1366, 768}, {0, 0, 1366, 728}} << QStringLiteral("2");
    QTest::newRow("a 200 % desktop on 1366 x 768 with a panel") << XScreen{{1366, 768}, {0, 0, 1366, 728}, 192} << QString();
}

// On a laptop's screen at 200 %, less its panel, a drill is played with the mouse: an operation,
// the bottom row's last key, the next problem, and back to the menu. Each press is seen on the
// screen before the next.
void StartupTest::playsOnASmallScreen()
{
    QFETCH(XScreen, screen);
    QFETCH(QString, scale);
    if (!OnXServer::available())
        QSKIP("needs Xvfb, xdotool and xprop (Debian packages xvfb, xdotool, x11-utils)");
    OnXServer x;
    const QString window = x.startScaled(scale, screen);
    QVERIFY2(!window.isEmpty(), "the window never appeared");
    const QRect placed = x.geometry(window);
    for (const auto &[control, index] : {std::pair{Control::AnswerKey, 16}, {Control::AnswerKey, 20}, {Control::NextProblemButton, 0},
                                         {Control::BackButton, 0}})
        QVERIFY2(QRectF(screen.workArea).contains(onScreen(placed, rowOf(control, index))),
                 qPrintable(QStringLiteral("%1(%2) is not on the screen").arg(QLatin1String(roleName(control))).arg(index)));
    const auto press = [&](Control control, int index = 0) {
        x.click(onScreen(placed, rowOf(control, index)).center().toPoint());
    };

    // The menu, once the opening is over.
    QVERIFY2(x.waitForScreen([&](const QImage &shown) { return showsFace(shown, placed, Control::OperationButton, 0); }),
             "たし算 never appeared");
    press(Control::OperationButton, 0);
    QVERIFY2(x.waitForScreen([&](const QImage &shown) {
                 return showsFace(shown, placed, Control::AnswerKey, 20) && !showsMark(shown, placed);
             }),
             "no problem was posed");
    press(Control::AnswerKey, 20);
    QVERIFY2(x.waitForScreen([&](const QImage &shown) { return showsMark(shown, placed); }), "the answer was not marked");
    press(Control::NextProblemButton, 0);
    QVERIFY2(x.waitForScreen([&](const QImage &shown) {
                 return !showsMark(shown, placed) && showsFace(shown, placed, Control::AnswerKey, 20);
             }),
             "no next problem");
    press(Control::BackButton);
    QVERIFY2(x.waitForScreen([&](const QImage &shown) { return showsFace(shown, placed, Control::OperationButton, 0); }),
             "the menu did not come back");
    QCOMPARE(x.program().state(), QProcess::Running);
}
#endif

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
