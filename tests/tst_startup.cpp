// Starting the real program: without a reachable display it says so in one sentence and fails,
// instead of Qt's plugin messages and an abort.

#include <QProcess>
#include <QtTest>

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void noDisplay_data();
    void noDisplay();
};

void StartupTest::noDisplay_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("reason");
    QTest::newRow("DISPLAY not set") << QString() << QStringLiteral("(DISPLAY is not set)");
    QTest::newRow("DISPLAY names no server") << QStringLiteral(":987") << QStringLiteral("(DISPLAY is :987)");
}

void StartupTest::noDisplay()
{
    QFETCH(QString, display);
    QFETCH(QString, reason);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!display.isNull())
        environment.insert(QStringLiteral("DISPLAY"), display);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SHISOKU_PROGRAM), {});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit); // not an abort
    QCOMPARE(program.exitCode(), 1);
    const QStringList lines = QString::fromUtf8(program.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("no graphical display could be reached")), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(reason), qPrintable(lines.first()));
}

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
