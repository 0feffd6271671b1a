// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program file as Windows shows it: a GUI program (no console window opens), the icon at every
// size Explorer and the taskbar ask for, and the version resource that names it in Explorer's
// properties and in Task Manager. Read through the same Windows calls Explorer makes.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtEndian>
#include <QtTest>

#include <windows.h>

namespace {

const QString Program = QStringLiteral(SHISOKU_PROGRAM);

// The program file's full Windows path, as the calls below take it.
const wchar_t *programPath()
{
    static const QString path = QDir::toNativeSeparators(QFileInfo(Program).absoluteFilePath());
    return reinterpret_cast<const wchar_t *>(path.utf16());
}

QString assetPath(const QString &name)
{
    return QStringLiteral(SHISOKU_ASSETS_DIR "/") + name;
}

// The program file loaded as data, as Explorer reads it, not run.
struct ProgramResources {
    HMODULE module = LoadLibraryExW(programPath(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ~ProgramResources()
    {
        if (module)
            FreeLibrary(module);
    }
    QByteArray resource(const wchar_t *type, const wchar_t *name) const
    {
        HRSRC found = FindResourceW(module, name, type);
        if (!found)
            return {};
        HGLOBAL loaded = LoadResource(module, found);
        return QByteArray(static_cast<const char *>(LockResource(loaded)), SizeofResource(module, found));
    }
};

// The name of the first resource of a type: a number, or a text that lives only during the call.
BOOL CALLBACK firstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR result)
{
    *reinterpret_cast<QString *>(result) = IS_INTRESOURCE(name)
        ? QStringLiteral("#%1").arg(quintptr(name))
        : QString::fromWCharArray(name);
    return FALSE;
}

// The versions resource's string `name` in the Japanese, Unicode block.
QString versionString(const QByteArray &info, const QString &name)
{
    void *value = nullptr;
    UINT length = 0;
    const QString path = QStringLiteral("\\StringFileInfo\\041104b0\\") + name;
    if (!VerQueryValueW(info.constData(), reinterpret_cast<const wchar_t *>(path.utf16()), &value, &length))
        return {};
    return QString::fromWCharArray(static_cast<const wchar_t *>(value)).left(int(length)).section(QChar(0), 0, 0);
}

QByteArray versionInfo()
{
    const wchar_t *file = programPath();
    DWORD handle = 0;
    QByteArray info(int(GetFileVersionInfoSizeW(file, &handle)), '\0');
    if (info.isEmpty() || !GetFileVersionInfoW(file, 0, DWORD(info.size()), info.data()))
        return {};
    return info;
}

} // namespace

class WindowsProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void guiSubsystem();
    void iconSizes();
    void iconAsExplorerDrawsIt_data();
    void iconAsExplorerDrawsIt();
    void versionStrings_data();
    void versionStrings();
    void fixedVersion();
};

// The PE optional header names the subsystem: 2 is a GUI program, 3 a console one.
void WindowsProgramTest::guiSubsystem()
{
    QFile file(Program);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray b = file.readAll();
    QVERIFY(b.startsWith("MZ"));
    const quint32 pe = qFromLittleEndian<quint32>(b.constData() + 0x3c);
    QCOMPARE(b.mid(pe, 4), QByteArray("PE\0\0", 4));
    const qsizetype optional = pe + 24;
    QCOMPARE(qFromLittleEndian<quint16>(b.constData() + optional), quint16(0x20b)); // 64-bit
    QCOMPARE(qFromLittleEndian<quint16>(b.constData() + optional + 68), quint16(IMAGE_SUBSYSTEM_WINDOWS_GUI));
}

// One icon group holding the pictures of assets/appIcon.ico, byte for byte: 16 to 64 pixels as
// bitmaps, 256 as PNG.
void WindowsProgramTest::iconSizes()
{
    const ProgramResources program;
    QVERIFY(program.module);
    QString group;
    EnumResourceNamesW(program.module, RT_GROUP_ICON, firstName, LONG_PTR(&group));
    QVERIFY2(!group.isEmpty(), "no icon in the program file");
    const QByteArray dir = program.resource(RT_GROUP_ICON, reinterpret_cast<const wchar_t *>(group.utf16()));
    QVERIFY(dir.size() >= 6);
    const int count = qFromLittleEndian<quint16>(dir.constData() + 4);
    QCOMPARE(dir.size(), 6 + 14 * count);

    QFile icoFile(assetPath(QStringLiteral("appIcon.ico")));
    QVERIFY(icoFile.open(QIODevice::ReadOnly));
    const QByteArray ico = icoFile.readAll();
    QCOMPARE(count, int(qFromLittleEndian<quint16>(ico.constData() + 4)));

    QList<int> sizes;
    for (int i = 0; i < count; ++i) {
        const char *entry = dir.constData() + 6 + 14 * i;
        const int size = quint8(entry[0]) ? quint8(entry[0]) : 256;
        sizes << size;
        const quint16 id = qFromLittleEndian<quint16>(entry + 12);
        const QByteArray picture = program.resource(RT_ICON, MAKEINTRESOURCEW(id));
        const char *icoEntry = ico.constData() + 6 + 16 * i;
        QCOMPARE(picture, ico.mid(qFromLittleEndian<quint32>(icoEntry + 12), qFromLittleEndian<quint32>(icoEntry + 8)));
        QCOMPARE(picture.startsWith("\x89PNG"), size == 256);
    }
    QCOMPARE(sizes, (QList<int>{16, 24, 32, 48, 64, 256}));
}

void WindowsProgramTest::iconAsExplorerDrawsIt_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 256})
        QTest::addRow("%d", size) << size;
}

// The shell's own extraction gives an icon of exactly the size asked for, drawn, not scaled.
void WindowsProgramTest::iconAsExplorerDrawsIt()
{
    QFETCH(int, size);
    HICON icon = nullptr;
    UINT id = 0;
    const UINT found = PrivateExtractIconsW(programPath(), 0, size, size, &icon, &id, 1, 0);
    QCOMPARE(found, 1u);
    QVERIFY(icon);
    const auto destroy = qScopeGuard([icon] { DestroyIcon(icon); });
    ICONINFO info;
    QVERIFY(GetIconInfo(icon, &info));
    BITMAP bitmap;
    QVERIFY(GetObjectW(info.hbmColor, sizeof bitmap, &bitmap));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    QCOMPARE(int(bitmap.bmWidth), size);
    QCOMPARE(int(bitmap.bmHeight), size);
}

void WindowsProgramTest::versionStrings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("ProductName") << "ProductName" << QString::fromUtf8("四則計算");
    // Task Manager and the taskbar's jump list name the program by its description.
    QTest::newRow("FileDescription") << "FileDescription" << QString::fromUtf8("四則計算");
    QTest::newRow("ProductVersion") << "ProductVersion" << QStringLiteral(SHISOKU_VERSION);
    QTest::newRow("FileVersion") << "FileVersion" << QStringLiteral(SHISOKU_VERSION);
    QTest::newRow("LegalCopyright") << "LegalCopyright" << QString::fromUtf8("Copyright © 2026 shisoku-keisan developers");
    QTest::newRow("OriginalFilename") << "OriginalFilename" << QStringLiteral("shisoku-keisan.exe");
}

void WindowsProgramTest::versionStrings()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    const QByteArray info = versionInfo();
    QVERIFY2(!info.isEmpty(), "no version resource");
    QCOMPARE(versionString(info, name), value);
}

// The numeric version Explorer shows as "File version", and the language it says the strings are in.
void WindowsProgramTest::fixedVersion()
{
    const QByteArray info = versionInfo();
    QVERIFY(!info.isEmpty());
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    QVERIFY(VerQueryValueW(info.constData(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    QCOMPARE(fixed->dwSignature, DWORD(0xFEEF04BD));
    const QStringList parts = QStringLiteral(SHISOKU_VERSION).split(u'.');
    QCOMPARE(HIWORD(fixed->dwProductVersionMS), WORD(parts.value(0).toUInt()));
    QCOMPARE(LOWORD(fixed->dwProductVersionMS), WORD(parts.value(1).toUInt()));
    QCOMPARE(fixed->dwFileType, DWORD(VFT_APP));

    WORD *translation = nullptr;
    QVERIFY(VerQueryValueW(info.constData(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translation), &length));
    QCOMPARE(length, 4u);
    QCOMPARE(translation[0], WORD(0x0411)); // Japanese
    QCOMPARE(translation[1], WORD(1200));   // Unicode
}

QTEST_GUILESS_MAIN(WindowsProgramTest)
#include "tst_windowsprogram.moc"
