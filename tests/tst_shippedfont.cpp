// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The font the Windows program ships holds only the characters the program can show: every one
// of them must be in it, or a caption on a Windows without the requested face would show a box.
// The characters are taken from the real window (its title, every caption, the selector's
// captions as presses bring them) and from the rank titles, and looked up in the built font
// file itself. The font also names itself apart from the font it was cut from.

#include "testsupport.h"
#include "timedtest.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QRawFont>
#include <QtTest>

namespace {

// The characters of `text` that the font has no glyph for, each once, with its code point (a
// console under Wine may not show the character itself).
QString missingFrom(const QRawFont &font, const QString &text)
{
    QString missing;
    for (const uint c : text.toUcs4()) {
        const QString character = QStringLiteral("%1 (U+%2) ")
                                      .arg(QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1))
                                      .arg(QString::number(c, 16).toUpper().rightJustified(4, u'0'));
        if (!font.supportsCharacter(c) && !missing.contains(character))
            missing += character;
    }
    return missing.trimmed();
}

// Every caption the window holds at this moment, shown or not.
QString captions(QWidget *window)
{
    QString text;
    for (const QLabel *label : window->findChildren<QLabel *>())
        text += label->text();
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        text += button->text();
    return text;
}

} // namespace

class ShippedFontTest : public QObject
{
    Q_OBJECT

private slots:
    void namedApart();
    void holdsEveryCharacterShown_data();
    void holdsEveryCharacterShown();
};

// The IPA Font License lets a modified font be passed on only under a name of its own.
void ShippedFontTest::namedApart()
{
    const QRawFont font(QStringLiteral(SHISOKU_FONT_FILE), 20);
    QVERIFY2(font.isValid(), SHISOKU_FONT_FILE);
    QCOMPARE(font.familyName(), QStringLiteral(SHISOKU_FONT_FAMILY));
    QVERIFY(!font.familyName().contains(QStringLiteral("IPA"), Qt::CaseInsensitive));
    QVERIFY(!QFileInfo(QStringLiteral(SHISOKU_FONT_FILE)).fileName().contains(QStringLiteral("ipa"), Qt::CaseInsensitive));
    // Cut down: it lacks what the program never shows.
    QVERIFY(!font.supportsCharacter(U'漢'));
}

void ShippedFontTest::holdsEveryCharacterShown_data()
{
    QTest::addColumn<QString>("text");

    ScriptedWindow w;
    QTest::newRow("the window's title") << w.window->windowTitle();
    QTest::newRow("the captions") << captions(w.window.get());

    // The operand selector, pressed round from R through 9 and back.
    QAbstractButton *selector = nullptr;
    for (QAbstractButton *button : w.window->findChildren<QAbstractButton *>()) {
        if (button->text() == QStringLiteral("R"))
            selector = button;
    }
    QVERIFY(selector);
    QString selectorCaptions = selector->text();
    for (int i = 0; i < 10; ++i) {
        QTest::mouseClick(selector, Qt::LeftButton);
        selectorCaptions += selector->text();
    }
    QCOMPARE(selectorCaptions, QStringLiteral("R123456789R"));
    QTest::newRow("the selector's captions") << selectorCaptions;

    QString titles;
    for (int correct = 0; correct <= 40; ++correct)
        titles += QString::fromStdString(TimedTest::rankTitle(correct));
    QTest::newRow("the rank titles") << titles;

    // The counts, the score and the countdown, as numbers of any sign.
    QTest::newRow("numbers") << QString::number(-1234567890) + QString::number(100);
}

void ShippedFontTest::holdsEveryCharacterShown()
{
    QFETCH(QString, text);
    QVERIFY(!text.isEmpty());
    const QRawFont font(QStringLiteral(SHISOKU_FONT_FILE), 20);
    QVERIFY2(font.isValid(), SHISOKU_FONT_FILE);
    const QString missing = missingFrom(font, text);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the font: ") + missing));
}

QTEST_MAIN(ShippedFontTest)
#include "tst_shippedfont.moc"
