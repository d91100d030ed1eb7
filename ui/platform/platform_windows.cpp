// Windows 10 and 11, through the Win32 API.
#include "platform.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QWidget>

#include <windows.h>

namespace tessivar::platform {

namespace {

// The system commands a user could otherwise move, resize, minimise or
// maximise the window with (Alt+Space, a drag, a double-click); closing stays.
[[nodiscard]] bool isRefusedCommand(WPARAM command)
{
    switch (command & 0xFFF0) { // the low four bits are the system's own
    case SC_MOVE:
    case SC_SIZE:
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
        return true;
    default:
        return false;
    }
}

// Refuses those commands for the windows it was given, whatever sends them.
class FixedWindowFilter final : public QAbstractNativeEventFilter
{
public:
    void add(HWND window) { m_windows.append(window); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const auto *msg = static_cast<const MSG *>(message);
        if (!m_windows.contains(msg->hwnd))
            return false;
        if (msg->message == WM_SYSCOMMAND && isRefusedCommand(msg->wParam)) {
            *result = 0;
            return true;
        }
        if (msg->message == WM_NCLBUTTONDBLCLK) { // no maximising from the frame either
            *result = 0;
            return true;
        }
        return false;
    }

private:
    QList<HWND> m_windows;
};

} // namespace

// A desktop application always has its window system.
bool prepareWindowSystem(QString *whyNot)
{
    Q_UNUSED(whyNot);
    return true;
}

void keepInPlaceOutOfTaskbar(QWidget *window)
{
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    // A tool window has no task-bar button and no Alt+Tab entry.
    const LONG_PTR extended = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, (extended | WS_EX_TOOLWINDOW) & ~WS_EX_APPWINDOW);
    if (HMENU menu = GetSystemMenu(hwnd, FALSE)) {
        for (const UINT command : {SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
            DeleteMenu(menu, command, MF_BYCOMMAND);
    }
    static FixedWindowFilter filter;
    static const bool installed = (QCoreApplication::instance()->installNativeEventFilter(&filter),
                                   true);
    Q_UNUSED(installed);
    filter.add(hwnd);
}

namespace {

// Holds the running Tessivar's window handle for a later start in the same
// session. The system drops it when the program ends, however it ends.
constexpr wchar_t runningWindowName[] = L"Local\\Tessivar.RunningWindow";

} // namespace

bool bringRunningWindowForward()
{
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, runningWindowName);
    if (!mapping)
        return false;
    quint64 handle = 0;
    if (const void *view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof handle)) {
        handle = *static_cast<const quint64 *>(view);
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    // A handle of 0: the other start has not shown its window yet, and will.
    const auto window = reinterpret_cast<HWND>(handle);
    if (window && IsWindow(window)) {
        if (IsIconic(window))
            ShowWindow(window, SW_RESTORE);
        // Allowed: this process was just started by the user, in front.
        SetForegroundWindow(window);
    }
    return true;
}

bool claimRunningWindow(QWidget *window)
{
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(quint64), runningWindowName);
    if (!mapping)
        return true; // nothing to share the window through; run alone
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mapping);
        return false;
    }
    if (void *view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(quint64))) {
        *static_cast<quint64 *>(view) = quint64(window->winId());
        UnmapViewOfFile(view);
    }
    // The handle stays open for as long as the program runs.
    return true;
}

// The size of the system's standard cursor, in device pixels.
int desktopPointerSize()
{
    return GetSystemMetrics(SM_CYCURSOR);
}

// The Windows heap hands large blocks back by itself; this merges what is
// left so that the next long text finds it in one piece.
void returnFreedMemory()
{
    HeapCompact(GetProcessHeap(), 0);
}

namespace {

} // namespace

// The system's message font first (Qt's general font on Windows), then the
// Chinese faces for a system font without Chinese glyphs.
QStringList dialogFamilies()
{
    QStringList families{QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()};
    for (const char *family : {"Microsoft YaHei UI", "Microsoft YaHei", "SimHei",
                               "Noto Sans CJK SC", "Source Han Sans SC"}) {
        if (!families.contains(QLatin1String(family)))
            families.append(QLatin1String(family));
    }
    return families;
}

} // namespace tessivar::platform
