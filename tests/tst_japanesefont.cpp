// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stand-in for the face every caption asks for: the shipped font (on Windows the program's cut
// of IPAPGothic, on Linux IPAPGothic itself) is registered only where that face is missing, and
// then draws every caption; where the face is installed it is used as requested. Runs where the only installed fonts are Latin ones (DejaVu), which the test
// set-up arranges: fontconfig on Linux, Qt's font folder for the offscreen platform on Windows.
// The functions run in the order declared: the first finds neither the face nor Japanese.

#include "fonts.h"
#include "layout.h"
#include "japanesefont.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QtEndian>
#include <QtTest>

namespace {

const QString LatinFontFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const QString Captions = QStringLiteral("たしひきかけわり算テストこたえ１");

// A copy of a TrueType font whose naming table names it `family`, so that a test can install the
// face the captions ask for without the face itself. The new naming table goes at the end of the
// file; the table directory points to it.
QByteArray renamedFont(const QByteArray &font, const QString &family)
{
    auto put16 = [](QByteArray &b, quint16 v) { b.append(char(v >> 8)).append(char(v & 0xFF)); };
    const QList<std::pair<quint16, QString>> names = {
        {1, family}, {2, QStringLiteral("Regular")}, {4, family}, {6, QString(family).remove(u' ')}};
    QByteArray strings;
    QByteArray table;
    put16(table, 0);                                 // format
    put16(table, quint16(names.size()));
    put16(table, quint16(6 + 12 * names.size()));    // where the strings start
    for (const auto &[id, text] : names) {
        QByteArray utf16;
        for (const QChar c : text)
            put16(utf16, c.unicode());
        for (const quint16 v : {3, 1, 0x409, int(id), int(utf16.size()), int(strings.size())})
            put16(table, quint16(v));                // Windows, Unicode BMP, English (US)
        strings += utf16;
    }
    table += strings;

    QByteArray out = font;
    while (out.size() % 4)
        out.append('\0');
    const quint16 tables = qFromBigEndian<quint16>(font.constData() + 4);
    for (int i = 0; i < tables; ++i) {
        char *record = out.data() + 12 + 16 * i;
        if (QByteArrayView(record, 4) != "name")
            continue;
        qToBigEndian<quint32>(quint32(out.size()), record + 8);
        qToBigEndian<quint32>(quint32(table.size()), record + 12);
    }
    return out + table;
}

bool showsCaptions(const QFont &font)
{
    const QFontMetrics metrics(font);
    for (const QChar c : Captions) {
        if (!metrics.inFont(c))
            return false;
    }
    return true;
}

} // namespace

class JapaneseFontTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void faceMissing();
    void facePresent();
};

void JapaneseFontTest::initTestCase()
{
    installFontSubstitutions();
    QVERIFY2(QFile::exists(QStringLiteral(SHISOKU_FONT_FILE)), SHISOKU_FONT_FILE);
    QVERIFY2(QFile::exists(LatinFontFile), qPrintable(LatinFontFile + " (Debian package fonts-dejavu-core)"));
}

// Without the face and without any Japanese font, the shipped file is registered and every
// caption is drawn in it.
void JapaneseFontTest::faceMissing()
{
    QVERIFY(!hasRequestedFace());
    QVERIFY2(!hasJapaneseFont(), qPrintable(QFontDatabase::families(QFontDatabase::Japanese).join(u',')));
    const QFont font = captionFont(20.4, false);
    QVERIFY(!showsCaptions(font));

    const QStringList added = useFontIfFaceMissing(QStringLiteral(SHISOKU_FONT_FILE));
    QCOMPARE(added, QStringList{QStringLiteral(SHISOKU_FONT_FAMILY)});
    QVERIFY(hasJapaneseFont());
    QVERIFY(!hasRequestedFace());
    QCOMPARE(QFontInfo(font).family(), QStringLiteral(SHISOKU_FONT_FAMILY));
    QVERIFY(showsCaptions(font));
    QCOMPARE(QFontInfo(captionFont(18, true)).family(), QStringLiteral(SHISOKU_FONT_FAMILY));
}

// Where the face is installed (here under the English name Windows gives it outside a Japanese
// locale), nothing is registered and the captions ask for it and get it.
void JapaneseFontTest::facePresent()
{
    QVERIFY(!hasRequestedFace());
    QFile latin(LatinFontFile);
    QVERIFY(latin.open(QIODevice::ReadOnly));
    const QString english = QString::fromUtf8(Layout::FaceEnglishName);
    const int id = QFontDatabase::addApplicationFontFromData(renamedFont(latin.readAll(), english));
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{english});
    QVERIFY(hasRequestedFace());

    QCOMPARE(useFontIfFaceMissing(QStringLiteral(SHISOKU_FONT_FILE)), QStringList());
    QCOMPARE(QFontInfo(captionFont(20.4, false)).family(), english);
}

QTEST_MAIN(JapaneseFontTest)
#include "tst_japanesefont.moc"
