// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up on Windows. A program started from Explorer has no console, so what the user must
// know is also said in a message box, in Japanese and English (where no Japanese font exists,
// the English half is the readable one), in terms of the program's folder.

#include "startup.h"
#include "startupplatform.h"

#include "japanesefont.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <cstdio>
#include <cwchar>

#include <windows.h>

namespace {

Q_LOGGING_CATEGORY(lcFonts, "shisoku.fonts", QtWarningMsg)

// IPAPGothic cut down to the program's characters, under a name of its own (SHISOKU_SHIPPED_FONT_NAME,
// given by packaging/windows/CMakeLists.txt), beside the program.
constexpr char ShippedFont[] = "fonts/" SHISOKU_SHIPPED_FONT_NAME;

// Qt shows a box of its own when no platform plugin starts, before it ends the program through
// the message handler; while Qt starts its platform no dialog may open on this thread.
HHOOK dialogVeto = nullptr;

LRESULT CALLBACK vetoDialogs(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const wchar_t *kind = reinterpret_cast<const CBT_CREATEWNDW *>(lParam)->lpcs->lpszClass;
        const bool dialog = IS_INTRESOURCE(kind) ? LOWORD(reinterpret_cast<quintptr>(kind)) == 32770
                                                 : std::wcscmp(kind, L"#32770") == 0;
        if (dialog)
            return 1; // the window is not created
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void messageBox(const QString &text, UINT icon)
{
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.utf16()), L"四則計算", MB_OK | icon);
}

} // namespace

const char Startup::Platform::DefaultPlugin[] = "windows";

QString Startup::Platform::describeOwnCause(const QStringList &, const QString &)
{
    return {};
}

void Startup::Platform::beginConnecting()
{
    dialogVeto = SetWindowsHookExW(WH_CBT, vetoDialogs, nullptr, GetCurrentThreadId());
}

void Startup::Platform::endConnecting()
{
    if (dialogVeto)
        UnhookWindowsHookEx(dialogVeto);
    dialogVeto = nullptr;
}

void Startup::Platform::showCannotStart(const QString &cause, const QStringList &qtLines)
{
    // The usual cause is a program file copied away from its folder's platforms\qwindows.dll.
    QString text = QString::fromUtf8("ウィンドウを開けません。Qt のプラットフォームプラグインを読み込めませんでした。"
                                     "shisoku-keisan.exe は、shisoku-keisan フォルダーのほかのファイル"
                                     "（platforms フォルダーなど）といっしょに置いて起動してください。\n\n");
    text += QStringLiteral("The window cannot be opened: %1. Start shisoku-keisan.exe from its shisoku-keisan "
                           "folder, together with the other files there (the platforms folder among them).")
                .arg(cause);
    if (!qtLines.isEmpty())
        text += QStringLiteral("\n\nQt: ") + qtLines.join(QStringLiteral("\nQt: "));
    messageBox(text, MB_ICONERROR);
}

void Startup::Platform::addShippedFont()
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(ShippedFont));
    if (hasRequestedFace()) {
        qCInfo(lcFonts, "the requested face is installed; %s is not used", ShippedFont);
        return;
    }
    const QStringList added = useFontIfFaceMissing(path);
    if (added.isEmpty())
        qCWarning(lcFonts, "the requested face is missing and %s could not be used", ShippedFont);
    else
        qCInfo(lcFonts, "the requested face is missing; %s stands in for it as %s", ShippedFont,
               qPrintable(added.join(QStringLiteral(", "))));
}

void Startup::Platform::tellNoJapaneseFont()
{
    std::fputs("shisoku-keisan: no installed font can show Japanese, so the captions show as boxes; "
               "keep the fonts folder (" SHISOKU_SHIPPED_FONT_NAME ") beside shisoku-keisan.exe.\n",
               stderr);
    std::fflush(stderr);
    messageBox(QString::fromUtf8("日本語を表示できるフォントがないため、文字が四角で表示されます。"
                                 "shisoku-keisan フォルダーの中の fonts フォルダー（" SHISOKU_SHIPPED_FONT_NAME "）を、"
                                 "shisoku-keisan.exe と同じ場所に置いてください。\n\n"
                                 "No installed font can show Japanese, so the captions show as boxes. "
                                 "Keep the fonts folder (" SHISOKU_SHIPPED_FONT_NAME ") of the shisoku-keisan folder next to "
                                 "shisoku-keisan.exe."),
               MB_ICONWARNING);
}
