/*
 * Keeps the terminal messages in a constant table, one row per message with its English and
 * Chinese wording, and picks a wording from environment variables at each call. text() uses the
 * enumerator's value as the row index, so compile-time checks tie the table to the enum. A caller
 * fills any %1 in what text() returns, then passes the line to complain(), which adds the prefix
 * and newline and hands it to print(). Nothing is cached between calls.
 */
#include "messages.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <cstddef>

namespace tessivar::messages {

namespace {

struct Texts
{
    Message message;
    // Both wordings of a row need the same %1 places, since callers apply arg() without knowing
    // the language. A wording that begins with a semicolon is appended to an earlier reason, so it
    // carries its own separator.
    const char *english;
    const char *chinese;
};

// In the order of Message, which text() checks once.
constexpr std::array table{
    Texts{Message::Usage, "Usage: %1 [options]", "用法：%1 [选项]"},
    Texts{Message::Description,
          "诉讼费用计算器: the fees a party pays to a people's court of the PRC under\n"
          "诉讼费用交纳办法, from an amount or back from a fee. Opens one window on an\n"
          "X server (XWayland in a Wayland session). See tessivar(1).",
          "诉讼费用计算器：按《诉讼费用交纳办法》计算当事人向人民法院交纳的诉讼费用，\n"
          "可由标的额计算费用，也可由费用反算标的额。在 X 服务器上打开一个窗口\n"
          "（Wayland 会话中经由 XWayland）。详见 tessivar(1)。"},
    Texts{Message::OptionsHeading, "Options:", "选项："},
    Texts{Message::HelpOption, "Show this help and exit.", "显示本帮助并退出。"},
    Texts{Message::VersionOption, "Show the version and exit.", "显示版本号并退出。"},
    Texts{Message::UnknownOption, "Unknown option '%1'.", "未知选项“%1”。"},
    Texts{Message::OptionTakesNoValue, "Option '%1' takes no value.", "选项“%1”不允许带参数。"},
    Texts{Message::UnexpectedArgument, "unexpected argument '%1'; the program takes none.",
          "多余的参数“%1”；本程序不接受任何参数。"},
    Texts{Message::CannotOpenWindow, "cannot open its window: %1.", "无法打开窗口：%1。"},
    Texts{Message::DisplayNotSet, "DISPLAY is not set", "未设置 DISPLAY"},
    Texts{Message::NoXServerAt, "no X server answers at DISPLAY=%1",
          "DISPLAY=%1 处没有 X 服务器应答"},
    Texts{Message::NeedsXServer, "; it needs an X server, or XWayland in a Wayland session",
          "；本程序需要 X 服务器，在 Wayland 会话中则需要 XWayland"},
    Texts{Message::NoRuntimeFolder, "XDG_RUNTIME_DIR is not set, so no Wayland compositor is found",
          "未设置 XDG_RUNTIME_DIR，因此找不到 Wayland 合成器"},
    Texts{Message::NoCompositorAtDefault,
          "WAYLAND_DISPLAY is not set and no Wayland compositor answers at %1",
          "未设置 WAYLAND_DISPLAY，且 %1 处没有 Wayland 合成器应答"},
    Texts{Message::NoCompositorAt, "no Wayland compositor answers at WAYLAND_DISPLAY=%1",
          "WAYLAND_DISPLAY=%1 处没有 Wayland 合成器应答"},
    Texts{Message::WaylandPlatformNeedsCompositor,
          "; QT_QPA_PLATFORM=%1 needs one, or unset it to use X11",
          "；QT_QPA_PLATFORM=%1 需要 Wayland 合成器，或取消该设置以使用 X11"},
    Texts{Message::CompositorPlacesWindow,
          "on Wayland the compositor decides where the window goes and whether it moves; "
          "start with QT_QPA_PLATFORM=xcb to have it centred and kept in place.",
          "在 Wayland 下，窗口的位置及能否移动由合成器决定；"
          "以 QT_QPA_PLATFORM=xcb 启动可使窗口居中并固定不动。"},
    Texts{Message::RunningWindowDoesNotAnswer,
          "a Tessivar already runs on this desktop, but does not answer.",
          "此桌面上已有一个 Tessivar 在运行，但它没有应答。"},
    Texts{Message::WindowAlreadyOpen,
          "Tessivar already runs and its window is open; without an activation token "
          "the compositor may not bring it to the front.",
          "Tessivar 已在运行，窗口已打开；没有激活令牌时，合成器可能不会把它提到最前。"},
};

// Compares each row's enumerator with its position: row 0 must hold Usage, row 1 Description. A
// swapped, repeated or skipped row stops the build, where text() would otherwise return another
// message's wording.
constexpr bool inOrder()
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::size_t>(table[i].message) != i)
            return false;
    }
    return true;
}
static_assert(inOrder(), "the table lists every message once, in the order of Message");
// inOrder() looks only at rows that exist, so rows missing at the end are caught here:
// WindowAlreadyOpen is 18, hence 19 rows. An enumerator added after it must take its place in this
// line.
static_assert(table.size() == static_cast<std::size_t>(Message::WindowAlreadyOpen) + 1);

// The locale that decides the messages' category, as POSIX orders them.
QByteArray messagesLocale()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable set to nothing counts as unset: with LC_ALL empty and LANG=zh_CN.UTF-8, the
        // search goes on to LANG.
        if (QByteArray value = qgetenv(name); !value.isEmpty())
            return value;
    }
    return {};
}

} // namespace

bool inChinese()
{
    const QByteArray locale = messagesLocale();
    // Under C or POSIX gettext ignores LANGUAGE: the user asked for no translation.
    if (locale.isEmpty() || locale == "C" || locale == "POSIX" || locale.startsWith("C."))
        return false;
    // Splitting an empty value still gives one empty entry, so constFirst() has something to
    // return when LANGUAGE is unset.
    const QByteArray language = qgetenv("LANGUAGE").split(':').constFirst();
    // LANGUAGE=en:zh_CN under zh_CN.UTF-8 gives English, as only the first entry counts;
    // LANGUAGE=zh_CN under en_US.UTF-8 gives Chinese.
    return (language.isEmpty() ? locale : language).startsWith("zh");
}

QString text(Message message)
{
    const Texts &texts = table[static_cast<std::size_t>(message)];
    // The table's bytes are read as UTF-8 whatever the locale; print() converts to the local
    // encoding on output.
    return QString::fromUtf8(inChinese() ? texts.chinese : texts.english);
}

void print(std::FILE *stream, const QString &text)
{
    // fprintf rather than fputs: fortified, it is glibc's checked
    // __fprintf_chk, by which lintian sees that the program was built with
    // _FORTIFY_SOURCE (nothing else in it need be).
    std::fprintf(stream, "%s", text.toLocal8Bit().constData());
}

void complain(const QString &line)
{
    // The newline is added here, so LINE comes without one.
    print(stderr, QStringLiteral("tessivar: ") + line + QLatin1Char('\n'));
}

} // namespace tessivar::messages
