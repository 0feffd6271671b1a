// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "japanesefont.h"
#include "startupplatform.h"

#include <QApplication>
#include <QFontDatabase>
#include <QList>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char Program[] = "shisoku-keisan";

// Factors outside this range leave the 679 x 446 window unreadably small or larger than any screen.
constexpr double SmallestScale = 0.25;
constexpr double LargestScale = 8;

// A message as Qt gave it, its context copied: Qt's message pattern prints the category (and
// whatever else the user asks for) when it finally comes out.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};
QList<HeldMessage> heldMessages;
QString platformArgument;
QString displayArgument;

QString describeCause(const QStringList &qtMessages)
{
    QString cause = Startup::Platform::describeOwnCause(qtMessages, displayArgument);
    if (!cause.isEmpty())
        return cause;
    QString platform = platformArgument;
    if (platform.isEmpty())
        platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.isEmpty())
        platform = QLatin1String(Startup::Platform::DefaultPlugin);
    return QStringLiteral("the Qt platform plugin \"%1\" could not be started").arg(platform);
}

// Without a usable platform Qt would print its plugin messages and abort; name the cause first,
// keep Qt's own lines beneath it, and exit with a failure status.
void whileConnecting(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        heldMessages.append({type, context.file, context.line, context.function, context.category, message});
        return;
    }
    QStringList qtLines;
    for (const HeldMessage &held : std::as_const(heldMessages))
        qtLines << held.text;
    const QString cause = describeCause(qtLines);
    QByteArray text = QStringLiteral("%1: %2, so the window cannot be opened.\n")
                          .arg(QLatin1String(Program), cause)
                          .toLocal8Bit();
    // Of the fatal text only the list of plugins helps; "reinstalling" would not.
    for (const QString &line : message.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("Available platform plugins")))
            qtLines << line;
    }
    for (const QString &line : std::as_const(qtLines))
        text += ("  Qt: " + line.trimmed() + u'\n').toLocal8Bit();
    std::fputs(text.constData(), stderr);
    std::fflush(stderr);
    Startup::Platform::endConnecting();
    Startup::Platform::showCannotStart(cause, qtLines);
    std::_Exit(1);
}

QString argumentAfter(int argc, char *argv[], const char *option)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], option) == 0 || (argv[i][0] == '-' && qstrcmp(argv[i] + 1, option) == 0))
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return {};
}

} // namespace

void Startup::dropUnusableScaleFactor()
{
    const QByteArray value = qgetenv("QT_SCALE_FACTOR");
    if (value.isEmpty())
        return;
    bool ok = false;
    const double factor = value.toDouble(&ok);
    if (ok && std::isfinite(factor) && factor >= SmallestScale && factor <= LargestScale)
        return;
    std::fprintf(stderr, "%s: QT_SCALE_FACTOR=%s is ignored; a usable factor lies between %g and %g.\n",
                 Program, value.constData(), SmallestScale, LargestScale);
    qunsetenv("QT_SCALE_FACTOR");
}

void Startup::beginConnecting(int argc, char *argv[])
{
    platformArgument = argumentAfter(argc, argv, "-platform");
    displayArgument = argumentAfter(argc, argv, "-display");
    qInstallMessageHandler(whileConnecting);
    Platform::beginConnecting();
}

void Startup::endConnecting()
{
    Platform::endConnecting();
    qInstallMessageHandler(nullptr);
    const auto orNull = [](const QByteArray &text) { return text.isNull() ? nullptr : text.constData(); };
    for (const HeldMessage &held : std::as_const(heldMessages)) {
        const QMessageLogContext context(orNull(held.file), held.line, orNull(held.function), orNull(held.category));
        qt_message_output(held.type, context, held.text);
    }
    heldMessages.clear();
}

void Startup::provideJapaneseFont()
{
    Platform::addShippedFont();
    // A platform that loads no fonts at all (Qt's "minimal") says nothing about what is installed.
    if (!QFontDatabase::families().isEmpty() && !hasJapaneseFont())
        Platform::tellNoJapaneseFont();
}
